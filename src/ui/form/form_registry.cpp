/*
 * Keeps a map from case-blind names to makers of forms, and turns a name into a form on screen.
 * The map must be filled first: `createForm` looks the name up, makes the form and names it, after
 * which `showForm` or `runModal` hands it to the `FormManager`, whose list of open forms
 * `findOpenForm` searches. A second table remembers which names were asked for and whether they
 * are registered. The remaining functions forward to the one `FormManager`, or work out room from
 * its host and dock.
 */
#include "ui/form/form_registry.h"

#include "ui/form/dock.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "ui/form/form_manager.h"
#include "ui/form/unknown_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <stdexcept>

namespace quendral {
namespace {

std::map<QString, FormEntry>& registry()
{
    // Made at the first call, so forms can be registered during static initialisation too. The
    // map's order by key is what `registeredForms` returns.
    static std::map<QString, FormEntry> entries;
    return entries;
}

QString keyOf(const FormRef& name)
{
    // " Orders " and "orders" give the same key, so they cannot be registered side by side.
    return name.name().trimmed().toLower();
}

/// Whether a name, as it was asked for, is registered. Controls ask it for the same few names at each refresh, so the
/// answers are kept until the registry changes, instead of lowercasing the name and searching the map each time.
QHash<QString, bool>& answers()
{
    static QHash<QString, bool> known;
    return known;
}

class RegistryOpener final : public FormOpener {
    void open(const FormRef& name, const FormArguments& arguments) override { showForm(createForm(name), arguments); }

    Value run(const FormRef& name, const FormArguments& arguments) override
    {
        // The form stays owned here, because its result is read after `runModal` has returned,
        // whether it was accepted or not.
        const auto form = createForm(name);
        runModal(*form, arguments);
        return form->result();
    }

    bool activate(const FormRef& name) override
    {
        tmqform* form = findOpenForm(name);
        if (form)
            form->activate();
        return form;
    }

    bool closeIfBrowsing(const FormRef& name) override
    {
        tmqform* form = findOpenForm(name);
        // A form in any other status, such as one with a record being changed, stays open, and the
        // caller gets false.
        if (!form || form->status() != FormStatus::Browse)
            return false;
        form->nvexit();
        return true;
    }

    void goTo(const FormRef& name, const QString& code, bool edit) override
    {
        if (tmqform* form = findOpenForm(name))
            form->perform([&] { form->goTo(code, edit); });
    }

    void focus(const FormRef& name, const QString& code, const Field& field, bool edit) override
    {
        tmqform* form = findOpenForm(name);
        if (!form)
            return;
        // Only a browsing form is sent to the record. One that is already in another status keeps
        // what it shows, and just the focus moves.
        if (edit && form->status() == FormStatus::Browse)
            form->perform([&] { form->goTo(code, true); });
        form->focusOn(field);
    }
};

} // namespace

void registerForm(const FormRef& name, FormMaker make, FormArguments sampleArguments)
{
    const QString key = keyOf(name);
    if (key.isEmpty() || registry().contains(key))
        throw std::logic_error("The form '" + key.toStdString() + "' is registered twice, or has no name");
    registry()[key] = {key, std::move(make), std::move(sampleArguments)};
    answers().clear();
}

void shareName(const FormRef& name, const FormRef& with)
{
    const auto entry = registry().find(keyOf(name));
    if (entry == registry().end())
        throw std::logic_error("The form '" + keyOf(name).toStdString() + "' shares a name, but is not registered");
    entry->second.objectName = keyOf(with);
}

void EditionForms::replaceForm(const FormRef& name, FormMaker make, FormArguments sampleArguments)
{
    const QString key = keyOf(name);
    if (!registry().contains(key))
        throw std::logic_error("The edition replaces the form '" + key.toStdString() + "', which is not registered");
    // The set of names stays the same, so the remembered answers still hold. The whole entry is
    // new, though: a name given earlier through `shareName` is gone and must be given again after
    // this.
    registry()[key] = {key, std::move(make), std::move(sampleArguments)};
}

bool isFormRegistered(const FormRef& name)
{
    const auto known = answers().constFind(name.name());
    if (known != answers().cend())
        return *known;
    const bool registered = registry().contains(keyOf(name));
    // Kept under the spelling that was asked, and a "no" is kept as well, which is why
    // `registerForm` must empty the table.
    answers().insert(name.name(), registered);
    return registered;
}

std::vector<FormEntry> registeredForms()
{
    std::vector<FormEntry> entries;
    for (const auto& [name, entry] : registry())
        entries.push_back(entry);
    return entries;
}

void clearFormRegistry()
{
    registry().clear();
    answers().clear();
}

std::unique_ptr<tmqform> createForm(const FormRef& name)
{
    const auto entry = registry().find(keyOf(name));
    if (entry == registry().end())
        throw UnknownFormError(translated("Het scherm %1 bestaat niet.").arg(name.name()));
    auto form = entry->second.make();
    const QString& shared = entry->second.objectName;
    nameForm(*form, shared.isEmpty() ? entry->second.name : shared);
    // With "b" sharing the name of "a", the form is called "a" and its window "b", so
    // `findOpenForm` still finds it by "b". A window name that the form chose itself is left
    // alone.
    if (!shared.isEmpty() && form->windowing.windowName.isEmpty())
        form->windowing.windowName = entry->second.name;
    return form;
}

void nameForm(tmqform& form, const QString& name)
{
    form.m_name = name;
}

FormOpener& registryOpener()
{
    static RegistryOpener opener;
    return opener;
}

bool runModal(tmqform& form, FormArguments arguments)
{
    return FormManager::instance().runModal(form, std::move(arguments));
}

tmqform* showForm(std::unique_ptr<tmqform> form, FormArguments arguments)
{
    return FormManager::instance().show(std::move(form), std::move(arguments));
}

bool showWithoutWaiting(tmqform& form, FormArguments arguments)
{
    return FormManager::instance().showWithoutWaiting(form, std::move(arguments));
}

std::vector<tmqform*> openForms()
{
    return FormManager::instance().forms();
}

tmqform* findOpenForm(const FormRef& name)
{
    const auto open = openForms();
    // The list runs from oldest to newest, so of several matches the one opened first is returned.
    // An empty name is not compared with window names, which may be empty themselves.
    const auto found = std::ranges::find_if(open, [&](const tmqform* form) {
        return sameName(form->name(), name.name()) ||
               (!name.isEmpty() && sameName(form->windowing.windowName, name.name()));
    });
    return found == open.end() ? nullptr : *found;
}

tmqform* activeForm()
{
    return FormManager::instance().active();
}

void closeAllForms()
{
    FormManager::instance().closeAll();
}

void restoreMainWindow(bool maximized)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Without `maximized` just the minimised flag is cleared; the window's other state flags
        // stay as they were.
        if (qobject_cast<QMainWindow*>(window) && window->isMinimized())
            maximized ? window->showMaximized() : window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
}

void watchActiveForm(QObject* owner, Action notify)
{
    FormManager::instance().watch(owner, std::move(notify));
}

void setFormHost(QMdiArea* host)
{
    FormManager::instance().setHost(host);
}

void setDockHost(DockHost* host)
{
    FormManager::instance().setDockHost(host);
}

QSize roomInDock()
{
    const DockHost* dock = FormManager::instance().dockHost();
    // A dock that is still hidden will stand beside the forms, as high as their room.
    if (!dock || !dock->isVisible())
        return roomForForms();
    return dock->size();
}

int columnsInDock(int width)
{
    constexpr int smallestScreen = 1366;
    const DockHost* dock = FormManager::instance().dockHost();
    const int screen = dock && dock->window()->isVisible() ? dock->window()->width()
                                                           : QGuiApplication::primaryScreen()->availableSize().width();
    // What a column of `width` leaves on the smallest screen is reserved for the forms. With a
    // width of 250 that is 1116, so a screen of 1920 has 804 over and gets 3 columns, and one of
    // 1366 gets 1. A narrower screen still gets 1.
    const int forForms = smallestScreen - width;
    return std::max(1, (screen - forForms) / std::max(1, width));
}

void shiftBelowInDock(const QRect& place, int shift)
{
    const DockHost* dock = FormManager::instance().dockHost();
    if (!dock || shift == 0)
        return;
    for (QWidget* other : dock->windows()) {
        // Only windows with the same left edge move, so other columns stay put. `bottom()` is the
        // last row inside the rectangle: below a place at 0 that is 100 high, a window at 100
        // moves. A negative shift closes a gap.
        if (other->x() == place.x() && other->y() > place.bottom())
            other->move(other->x(), other->y() + shift);
    }
}

bool hasDock()
{
    return FormManager::instance().dockHost() != nullptr;
}

void keepInDock(tmqform& form)
{
    FormManager::instance().keepInDock(form);
}

bool isKeptInDock(const tmqform& form)
{
    return FormManager::instance().isKeptInDock(form);
}

void openAt(tmqform& form, QPoint place)
{
    // A fixed point becomes a function that keeps its own copy. A later call for the same form
    // replaces the earlier place.
    FormManager::instance().openAt(form, [place] { return place; });
}

void openAt(tmqform& form, std::function<QPoint()> place)
{
    FormManager::instance().openAt(form, std::move(place));
}

QSize roomForForms()
{
    const QMdiArea* host = FormManager::instance().host();
    // The manager's pointer to the host becomes null when the host is destroyed, and the screen's
    // room counts again.
    return host ? host->size() : QGuiApplication::primaryScreen()->availableSize();
}

void setModalStandIn(std::function<void(tmqform&)> standIn)
{
    FormManager::instance().modalStandIn = std::move(standIn);
}

} // namespace quendral
