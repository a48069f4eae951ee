#include "ui/data/tmqnavbar.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "ui/data/tmqdataform.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"
#include "ui/style/theme_icon.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QStyle>

namespace quendral {
namespace {

using Data = tmqdataform;

struct Button {
    const char* name;
    const char* icon;
    const char* toolTip;
    /// The key that does the same, for the tool tip.
    QKeyCombination key;
    /// Both are null for the exit button, which serves every kind of form.
    bool (*isEnabled)(const Data&);
    void (*run)(Data&);
    bool endsGroup = false;
};

bool browses(const Data& form)
{
    return form.status() == FormStatus::Browse;
}

bool showsRecord(const Data& form)
{
    return browses(form) && !form.nvtableempty();
}

bool canGoBack(const Data& form)
{
    return browses(form) && form.actions.allownavigate && !form.nvbof();
}

bool canGoOn(const Data& form)
{
    return browses(form) && form.actions.allownavigate && !form.nveof();
}

bool canExit(const tmqform& form)
{
    return form.windowing.closable && (form.status() == FormStatus::Plain || form.status() == FormStatus::Browse);
}

// clang-format off
const Button buttons[] = {
    {"btGoFirst", "go-first", "Eerste Record", Qt::CTRL | Qt::Key_Home, canGoBack, [](Data& f) { f.nvgofirst(); }},
    {"btGoPrev", "go-previous", "Vorige Record", Qt::CTRL | Qt::Key_Left, canGoBack, [](Data& f) { f.nvgoprev(); }},
    {"btGoNext", "go-next", "Volgende Record", Qt::CTRL | Qt::Key_Right, canGoOn, [](Data& f) { f.nvgonext(); }},
    {"btGoLast", "go-last", "Laatste Record", Qt::CTRL | Qt::Key_End, canGoOn, [](Data& f) { f.nvgolast(); }, true},
    {"btNew", "document-new", "Nieuw Record", Qt::Key_F5,
     [](const Data& f) { return browses(f) && f.rights.allowadd; }, [](Data& f) { f.nvnew(); }},
    {"btSave", "document-save", "Wijzigingen bewaren", Qt::Key_PageDown,
     [](const Data& f) { return f.status() == FormStatus::Edit; }, [](Data& f) { f.nvsave(); }},
    {"btUndo", "edit-undo", "Wijzigingen ongedaan maken", Qt::Key_Escape,
     [](const Data& f) { return f.status() == FormStatus::Edit || f.status() == FormStatus::KeyEntry; },
     [](Data& f) { f.nvundo(); }, true},
    {"btEdit", "document-edit", "Wijzig Record", Qt::Key_F6,
     [](const Data& f) { return showsRecord(f) && f.rights.allowedit; }, [](Data& f) { f.nvedit(); }},
    {"btFind", "edit-find", "Opzoeken", Qt::Key_F2, showsRecord, [](Data& f) { f.nvlocate(); }},
    {"btSearch", "view-filter", "Zoeken via filter", {},
     [](const Data& f) { return showsRecord(f) && f.numbering.formfield; }, [](Data& f) { f.nvsearch(); }},
    {"btdelete", "edit-delete", "Record schrappen", {}, showsRecord, [](Data& f) { f.nvdelete(); }, true},
    {"btPrint", "document-print", "Lijst afdrukken", {},
     [](const Data& f) { return showsRecord(f) && isFormRegistered(f.printing.afdform); }, [](Data& f) { f.nvprint(); }, true},
    {"btExit", "window-close", "Sluit dit scherm af", {}, nullptr, nullptr},
};
// clang-format on

/// A form that lies minimised or hidden is no screen that the main toolbar can close: with the communication centre
/// alone so, the button would stop every device without a word.
bool isInSight(const tmqform& form)
{
    const QWidget* outer = form.outerWindow();
    return !outer->isMinimized() && !outer->isHidden();
}

bool isEnabled(const Button& button, const tmqform* form, const Data* data, bool ownForm)
{
    if (!button.isEnabled)
        return form && canExit(*form) && (ownForm || isInSight(*form));
    return data && button.isEnabled(*data);
}

void press(const Button& button, tmqform* form, bool ownForm)
{
    if (isEnabled(button, form, dynamic_cast<const Data*>(form), ownForm))
        form->perform([&] { button.run ? button.run(static_cast<Data&>(*form)) : form->nvexit(); });
}

QString toolTipOf(const Button& button)
{
    const QString text = translated(button.toolTip);
    return button.key == QKeyCombination() ? text : text + " (" + QKeySequence(button.key).toString() + ')';
}

/// Values 1 and 2 of the setting announce a message in the toolbar; 3 does so in the system tray.
bool showsMessageIcon()
{
    return appl.messageserver && (sysvar._messagetype == 1 || sysvar._messagetype == 2);
}

tmqnavbar* mainToolbar = nullptr;
/// The main window's toolbar that a later one stands in front of, such as a test's window over the program's.
QPointer<tmqnavbar> previousMainToolbar;
/// What the message icon of the main window's says: that messages wait unread.
bool unreadMessages = false;

} // namespace

tmqnavbar::tmqnavbar() : QToolBar(translated("Navigatie"))
{
    previousMainToolbar = std::exchange(mainToolbar, this);
    setObjectName("Toolbar");
    toggleViewAction()->setVisible(false);
    addButtons();
    addSeparator();
    m_picEmail = addAction(translated("Berichten"), showMessageServer);
    m_picEmail->setObjectName("picEmail");
    watchActiveForm(this, [this] { Refresh(); });
    Refresh();
}

tmqnavbar::tmqnavbar(tmqform& form) : m_form(&form)
{
    // On a narrow desk the buttons that do not fit wait behind its extension button, as on the main window's.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    addButtons();
}

tmqnavbar::~tmqnavbar()
{
    if (mainToolbar == this)
        mainToolbar = std::exchange(previousMainToolbar, nullptr);
}

bool tmqnavbar::isInMainWindow()
{
    return mainToolbar && mainToolbar->isVisible();
}

void tmqnavbar::showUnreadMessages(bool unread)
{
    unreadMessages = unread;
    if (mainToolbar)
        mainToolbar->Refresh();
}

void tmqnavbar::drawIconsAhead()
{
    QList<std::pair<QString, int>> icons;
    for (const Button& button : buttons)
        icons.append({button.icon, buttonIconSize.height()});
    readThemeIconsAhead(icons, AlsoDisabled::Yes);
}

void tmqnavbar::addButtons()
{
    setIconSize(buttonIconSize);
    for (const Button& button : buttons) {
        QAction* action =
            addAction(themeIcon(button.icon), {}, [this, &button] { press(button, form(), m_form != nullptr); });
        action->setObjectName(button.name);
        QWidget* widget = widgetForAction(action);
        widget->setObjectName(button.name);
        widget->setAccessibleName(translated(button.toolTip));
        widget->setFocusPolicy(Qt::NoFocus);
        followEnabledOnly(action, widget);
        if (appl.tooltips)
            action->setToolTip(toolTipOf(button));
        m_buttons << action;
        if (button.endsGroup)
            addSeparator();
    }
}

tmqform* tmqnavbar::form() const
{
    return m_form ? m_form : activeForm();
}

void tmqnavbar::Refresh()
{
    // Each refresh of the form comes here; an action that stays as it is is left alone.
    const tmqform* shown = form();
    const auto* data = dynamic_cast<const Data*>(shown);
    const RepaintedWhole once(this);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (const bool enabled = quendral::isEnabled(buttons[i], shown, data, m_form != nullptr);
            enabled != m_buttons[i]->isEnabled())
            m_buttons[i]->setEnabled(enabled);
    }
    if (m_picEmail) {
        m_picEmail->setVisible(showsMessageIcon());
        // Another icon makes its button take everything from the action again.
        if (std::exchange(m_showsUnread, unreadMessages) != unreadMessages)
            m_picEmail->setIcon(themeIcon(unreadMessages ? "mail-unread-new" : "mail-read"));
    }
}

} // namespace quendral
