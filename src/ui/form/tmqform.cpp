#include "ui/form/tmqform.h"

#include "app/form_names.h"
#include "lib/access/rights.h"
#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"
#include "ui/controls/button.h"
#include "ui/data/update_conflict.h"
#include "ui/form/folded_part.h"
#include "ui/form/form_manager.h"
#include "ui/form/form_registry.h"
#include "ui/form/keys.h"
#include "ui/layout/containers.h"
#include "ui/layout/form_window.h"
#include "ui/layout/layout_builder.h"
#include "ui/style/style.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

#include <stdexcept>

namespace quendral {
tmqform::tmqform(QString caption, FormOptions options)
    : ControlFactory(*this),
      windowing(std::move(options.windowing)),
      rights(options.rights),
      m_caption(std::move(caption)),
      m_window(std::make_unique<FormWindow>(*this))
{
}

tmqform::~tmqform()
{
    FormManager::instance().forget(*this);
    m_open = false;
    // The widgets go first, since they may still refer to their controls.
    if (QWidget* outer = m_window->outerWindow(); outer != m_window.get()) {
        m_window->setParent(nullptr);
        delete outer;
    }
    m_window.reset();
}

// Starting and closing

bool tmqform::start(FormArguments arguments)
{
    m_parameters = std::move(arguments);
    m_open = true;
    bool started = false;
    attempt([&] {
        if (Init() && m_open) {
            refreshform();
            started = true;
        }
    });
    m_open = started;
    if (!started)
        m_timers.clear();
    return started;
}

bool tmqform::Init()
{
    if (!applyRights())
        return false;
    // A firm that the office added or changed meanwhile, here or elsewhere, is offered by the forms opened since.
    readFirms();
    build();
    return initvar();
}

bool tmqform::applyRights()
{
    if (!rights.permissions || !appl.permissions || appl.tmq)
        return true;
    const std::optional<FormRights> group = rightsOf(path(), appl.usergrp);
    if (!group || !group->open) {
        Dsp_Message(group ? KiesTaal("_SYSTEEM.Geen rechten")
                          : translated("Gebruikersrechten niet of verkeerd ingesteld !"));
        return false;
    }
    if (status() == FormStatus::Browse) {
        rights.allowedit &= group->edit;
        rights.allowdelete &= group->remove;
        rights.allowadd &= group->add;
    }
    return true;
}

void tmqform::build()
{
    const Layout content = frame(layout());
    requirePlaces(content);
    LayoutBuilder(*this, nullptr).fill(window(), content, spacing::margin);
    m_window->setObjectName(name());
    loadprop();
    setCaption(m_caption);
}

void tmqform::fill(PlaceName place, Layout content)
{
    m_places[place.name] = std::move(content);
}

/// What fills a place that the layout lacks, such as one of another form or one that it leaves out, would be lost
/// without a word.
void tmqform::requirePlaces(const Layout& content) const
{
    QSet<QString> places;
    LayoutBuilder::addPlaces(content, places);
    for (const auto& [place, filling] : m_places)
        LayoutBuilder::addPlaces(filling, places);
    for (const auto& [place, filling] : m_places) {
        if (!places.contains(place))
            throw std::logic_error("The form " + name().toStdString() + " fills the place '" + place.toStdString() +
                                   "', which its layout lacks");
    }
}

/// "Max. bruto kg" gives "Maxbrutokg", and "$_term.weeg" gives "weeg".
QString tmqform::nameFromCaption(QString caption)
{
    constexpr int longest = 40;
    // Taken apart by hand: a form's first regular expression on a thread takes the dynamic loader's lock, which a
    // library being loaded beside the opening forms holds.
    if (caption.startsWith(u'$')) {
        if (const qsizetype dot = caption.indexOf(u'.'); dot >= 0)
            caption.remove(0, dot + 1);
    }
    caption.removeIf([](QChar c) {
        const char16_t code = c.unicode();
        return !((code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9') ||
                 code == u'_');
    });
    return caption.isEmpty() ? "control" : caption.left(longest);
}

QString tmqform::stemOf(const Control& control) const
{
    if (control.m_captionDeclared && control.m_caption.isEmpty())
        throw Error(QString("Een veld van %1 heeft geen opschrift, en zijn plaats ook niet.").arg(name()));
    if (!control.m_name.isEmpty())
        return control.m_name;
    const QString& declared = control.m_source.declared().name;
    return declared.isEmpty() ? nameFromCaption(control.m_caption) : declared;
}

QString tmqform::uniqueName(const QString& stem) const
{
    QString unique = stem;
    for (int number = 2; m_byName.contains(unique.toLower()); ++number)
        unique = stem + '_' + QString::number(number);
    return unique;
}

/// Enters a control in the form, under a name that no other has; in a folded-away part, under the name that it took
/// for it.
void tmqform::place(Control& control, Control* container)
{
    describe(control);
    const QString reserved = m_building ? m_building->nextName() : QString();
    control.m_name = reserved.isEmpty() ? uniqueName(stemOf(control)) : reserved;
    m_byName.insert(control.m_name.toLower(), &control);
    control.m_container = container;
    if (container) {
        container->m_holds = true;
        control.m_counted = true;
        container->m_visibleInside += control.m_visible;
    }
    const auto status = control.m_options.status;
    const bool editableInBrowse = status == FormStatus::Plain || status == FormStatus::Browse;
    control.m_editableWhileWaiting = editableInBrowse && control.editableOnlyInSight();
    control.m_waits =
        !container || control.m_options.captionFrom || (editableInBrowse && !control.m_editableWhileWaiting)
            ? Control::ShowsLater::Never
            : control.showsLater();
    if (m_building)
        m_placed.insert(m_placed.begin() + std::ptrdiff_t(m_building->nextPlace()), &control);
    else
        m_placed.push_back(&control);
}

void tmqform::bind(Record& record)
{
    m_records.push_back(&record);
}

void tmqform::describe(Binding& source) const
{
    if (std::ranges::none_of(m_records, [&](Record* record) { return source.describeFrom(*record); }))
        source.describeFromSettings();
}

void tmqform::describe(Control& control) const
{
    // The record of detail lines is bound only after their fields were made.
    if (control.m_source.declared().name.isEmpty())
        describe(control.m_source);
    if (control.m_captionDeclared && control.m_caption.isEmpty())
        control.m_caption = control.m_source.declared().caption;
}

void tmqform::nvexit()
{
    if (!std::exchange(m_open, false))
        return;
    m_status = FormStatus::Closing;
    m_timers.clear();
    attempt([this] { unload(); });
    FormManager::instance().closed(*this);
}

void tmqform::accept(const Value& answer)
{
    m_result = answer;
    accept();
}

void tmqform::accept()
{
    m_accepted = true;
    nvexit();
}

bool tmqform::saveAndClose()
{
    if (status() != FormStatus::Edit)
        nvexit();
    return !isOpen();
}

void tmqform::closeRequested()
{
    if (tmqbutton* cancel = buttonFor(*this, &tmqbutton::isCancel))
        cancel->click();
    else
        nvexit();
}

void tmqform::activate()
{
    FormManager::instance().activate(*this);
}

// What it is and holds

QString tmqform::path() const
{
    if (m_pathOf.isNull() || m_pathOf != m_name) {
        m_pathOf = m_name;
        m_path = m_name.toUpper();
    }
    return m_path;
}

Value tmqform::parameter(int number) const
{
    return parameters().value(number - 1);
}

QWidget* tmqform::window() const
{
    return m_window.get();
}

QWidget* tmqform::outerWindow() const
{
    return m_window->outerWindow();
}

void tmqform::placeAt(QPoint at)
{
    QWidget* outer = outerWindow();
    const QRect screen = outer->screen()->availableGeometry();
    const QSize size = outer->frameGeometry().size();
    outer->move(std::max(screen.left(), std::min(at.x(), screen.x() + screen.width() - size.width())),
                std::max(screen.top(), std::min(at.y(), screen.y() + screen.height() - size.height())));
}

QString tmqform::title() const
{
    return m_window->windowTitle();
}

void tmqform::setTitle(const QString& title)
{
    m_window->setWindowTitle(title);
}

void tmqform::setBackground(const QColor& colour)
{
    fillWithColour(window(), colour);
}

void tmqform::setCaption(const QString& caption)
{
    m_caption = caption;
    m_oldcaption = captionText(caption, path() + ".Caption");
    setTitle(m_oldcaption);
}

Control* tmqform::control(const QString& controlName) const
{
    const QString key = controlName.toLower();
    const auto found = m_byName.constFind(key);
    if (found == m_byName.cend())
        return nullptr;
    if (*found && (*found)->m_widget)
        return *found;
    // One of a folded-away part is built with it.
    for (const auto& part : m_folded) {
        if (!part->isBuilt() && part->holds(key))
            part->build();
    }
    return m_byName.value(key);
}

const std::vector<Control*>& tmqform::controls() const
{
    unfoldAll();
    return m_placed;
}

void tmqform::unfoldDue()
{
    for (std::size_t index = 0; index < m_folded.size(); ++index) {
        if (FoldedPart& part = *m_folded[index]; !part.isBuilt() && part.isDue())
            part.build();
    }
}

void tmqform::unfoldAll() const
{
    for (std::size_t index = 0; index < m_folded.size(); ++index)
        m_folded[index]->build();
}

bool tmqform::isFormField(const Control& control) const
{
    return control.source().record() != nullptr;
}

Control* tmqform::firstEmptyMandatory() const
{
    // One that is hidden could never be filled in.
    const auto unfilled = [](const Control* control) {
        if (!control->_verplicht)
            return false;
        for (const Control* outer = control; outer; outer = outer->container()) {
            if (!outer->isVisible())
                return false;
        }
        return control->isEmpty();
    };
    const auto found = std::ranges::find_if(m_placed, unfilled);
    return found == m_placed.end() ? nullptr : *found;
}

// Refreshing

void tmqform::setStatus(FormStatus newStatus)
{
    m_status = newStatus;
    refreshform();
}

void tmqform::refreshform()
{
    if (!m_open || m_placed.empty())
        return;
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    try {
        const QScopedValueRollback refreshing(m_refreshing, true);
        m_refreshAgain = false;
        refreshControls();
        // A hook that ran meanwhile, such as that of a page that came to the front, may have changed
        // values.
        if (m_refreshAgain)
            refreshControls();
        refreshed();
    } catch (...) {
        // A value that could not be read, as when the server went away, leaves the toolbar showing the form's status.
        FormManager::instance().refreshed(*this);
        throw;
    }
    FormManager::instance().refreshed(*this);
}

void tmqform::refreshControls()
{
    // Once a value cannot be read, as when the server went away, the others are not read either (each would wait for
    // the server again), but every control is still made as editable as the form's status has it.
    std::exception_ptr unread;
    // 0 stands for no refresh of the whole form.
    m_refreshPass = ++m_refreshes == 0 ? ++m_refreshes : m_refreshes;
    const auto passEnds = qScopeGuard([this] { m_refreshPass = 0; });
    // While a record is only looked at, most controls lie behind pages and nothing of theirs is shown or asked before
    // their page comes to the front; a save ends on such a refresh.
    const bool browsing = m_status == FormStatus::Browse && !m_setfilter;
    // A folded-away part that now shows is built first. A control reached meanwhile builds its part too, so the
    // controls are counted, not walked by iterator.
    unfoldDue();
    for (std::size_t index = 0; index < m_placed.size(); ++index) {
        Control* control = m_placed[index];
        // One that waits to be built shows nothing yet.
        if (!control->m_widget)
            continue;
        if (browsing && control->waitsBehindPage(m_refreshPass)) {
            control->waitForPage();
            if (control->m_holds)
                control->workOutInside();
            continue;
        }
        // Most captions are fixed, and shown again only once they have changed, as in another language.
        if (control->m_options.captionFrom || control->m_captionStale)
            control->refreshCaption();
        control->refreshEditable();
        try {
            if (!unread)
                control->refreshValue();
        } catch (const ConnectionLostError&) {
            unread = std::current_exception();
        }
        if (control->m_holds)
            control->workOutInside();
    }
    // Backwards, since a group shows only when something in it does. Most controls have no condition of their own,
    // and keep the visibility that the same inputs gave at the last refresh.
    const bool inKeyEntry = m_status == FormStatus::KeyEntry;
    for (std::size_t index = m_placed.size(); index-- > 0;) {
        if (Control* control = m_placed[index]; control->m_widget && !control->sightStands(inKeyEntry))
            control->refreshVisibility();
    }
    m_window->alignLabels();
    // What came into sight, or a text that grew longer, such as a hint that the status brings, may need more room.
    FormManager::instance().grewInside(*this);
    if (unread)
        std::rethrow_exception(unread);
}

// Focus and keys

void tmqform::enter(Control* control, LeftBy how)
{
    const bool isNew = std::exchange(m_active, control) != control;
    const QWidget* focused = m_window->focusWidget();
    if (!focused || m_window->ownerOf(focused) != control)
        control->focusWidget()->setFocus();
    if (!isNew)
        return;
    m_enteredBy = how;
    control->entered();
    if (control->m_options.onEnter)
        perform(control->m_options.onEnter);
}

void tmqform::focusFirst()
{
    refreshform();
    const auto first = std::ranges::find_if(m_placed, &Control::isTabStop);
    if (first != m_placed.end())
        (*first)->takeFocus();
}

void tmqform::focusOn(const Field& field)
{
    refreshform();
    const auto bound =
        std::ranges::find(m_placed, &field, [](const Control* control) { return control->source().field(); });
    if (bound == m_placed.end())
        throw std::logic_error("The form " + m_name.toStdString() + " has no control for " + field.name.toStdString());
    (*bound)->setFocus();
}

bool tmqform::moveFocus(LeftBy how)
{
    Control* from = m_active;
    if (from && !from->leave(how))
        return false;
    refreshform();
    if (!m_open || (m_active && m_active != from))
        return true; // A hook has chosen where to go.

    const auto count = std::ssize(m_placed);
    const int direction = how == LeftBy::Backtab ? -1 : 1;
    auto position = from ? std::ranges::find(m_placed, from) - m_placed.begin() : direction > 0 ? -1 : 0;
    for (auto tries = count; tries > 0; --tries) {
        position = (position + direction + count) % count;
        if (m_placed[position]->isTabStop()) {
            m_active = nullptr;
            enter(m_placed[position], how);
            break;
        }
    }
    return true;
}

bool tmqform::writebuffer()
{
    // Text can also have been put in a control that does not have the focus.
    return std::ranges::all_of(m_placed, [this](Control* control) {
        return (control != m_active && !control->m_hasInput) || control->leave(LeftBy::Action);
    });
}

void tmqform::discardInput()
{
    for (Control* control : m_placed)
        control->m_hasInput = false;
}

void tmqform::onKey(QKeyCombination key, Action action)
{
    m_keys.emplace_back(key, std::move(action));
}

bool tmqform::keyPressed(const QKeyEvent& key)
{
    if (isKey(key, Qt::CTRL | Qt::Key_F11) && isFormRegistered(forms::permis)) {
        runForm(forms::permis, {path(), static_cast<int>(status())});
        return true;
    }
    return runKeyAction(m_keys, key);
}

// Actions and failures

bool tmqform::attempt(const Action& action)
{
    ++m_busy;
    const auto done = qScopeGuard([this] {
        if (--m_busy == 0 && !m_open)
            FormManager::instance().releaseClosedSoon();
    });
    try {
        if (action)
            action();
        return true;
    } catch (const std::exception& error) {
        if (inTransaction())
            throw; // It must roll back first; the action that began it reports the failure.
        reportingErrors([&] { handleError(error); });
        return false;
    }
}

auto tmqform::userAction()
{
    if (m_userActions++ == 0)
        m_lostConnectionTold = false;
    return qScopeGuard([this] {
        if (--m_userActions == 0)
            m_lostConnectionTold = false;
    });
}

bool tmqform::perform(const Action& action)
{
    const auto acting = userAction();
    bool succeeded = false;
    {
        const QScopedValueRollback showing(m_actionsShowing, m_actionsShowing + 1);
        succeeded = attempt(action);
    }
    return attempt([this] { showOutcome(); }) && succeeded;
}

bool tmqform::handle(const Predicate& handler)
{
    const auto acting = userAction();
    bool handled = true;
    bool succeeded = false;
    {
        const QScopedValueRollback showing(m_actionsShowing, m_actionsShowing + 1);
        succeeded = attempt([&] { handled = handler(); });
    }
    // What failed is not shown anew, unless the action had asked for something to be shown before it failed.
    if ((handled && succeeded) || m_whenDone)
        attempt([this] { showOutcome(); });
    return handled;
}

void tmqform::showWhenDone(Action show)
{
    if (m_actionsShowing > 0)
        m_whenDone = std::move(show);
    else
        show();
}

void tmqform::showOutcome()
{
    if (const Action show = std::exchange(m_whenDone, {}))
        show();
    else
        refreshform();
}

void tmqform::handleError(const std::exception& error)
{
    const bool lost = dynamic_cast<const ConnectionLostError*>(&error) != nullptr;
    if (lost && m_lostConnectionTold)
        logError(m_oldcaption + ": " + errorText(error));
    else if (lost) {
        logError(m_oldcaption + '\n' + QString::fromUtf8(error.what()));
        Dsp_Message(m_oldcaption + '\n' + lostServerText(error), MessageKind::Error);
        // The form then shows the record again, and that read meets the same absence: a second message would only
        // take the user's next key.
        if (m_userActions > 0)
            lostConnectionTold();
    } else if (dynamic_cast<const ConflictError*>(&error) && settleConflicts(editedRecords()) != Settled::NoneFound)
        Dsp_Message(translated("De gegevens zijn nog niet bewaard. Probeer opnieuw."));
    else if (dynamic_cast<const ReferencedError*>(&error))
        Dsp_Message(translated("Record heeft nog referentie's. Het kan niet worden geschrapt !"), MessageKind::Warning);
    else if (dynamic_cast<const RuleError*>(&error))
        Dsp_Message(errorText(error), MessageKind::Warning);
    else
        reportError(error, m_oldcaption);
}

void tmqform::every(std::chrono::milliseconds interval, Action action)
{
    // A tick that keeps failing must not keep opening message boxes.
    const auto tick = [this, action] {
        attempt([&] {
            guarded([&] {
                action();
                refreshform();
            });
        });
    };
    m_timers.emplace_back(std::make_unique<Timer>(tick))->start(interval);
}

} // namespace quendral
