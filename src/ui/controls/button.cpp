/*
 * Creates push buttons and sends mouse clicks, Enter and shortcuts through the same click(), so
 * that one set of checks guards the action. The menu button builds on this: its action opens a
 * popup with the items collected beforehand.
 */
#include "ui/controls/button.h"

#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/style/style.h"

#include <QPushButton>

namespace quendral {

tmqbutton::tmqbutton(QString caption, Action action) : FluentControl(std::move(caption)), m_action(std::move(action)) {}

QWidget* tmqbutton::createWidget()
{
    m_button = new QPushButton(themeIcon(m_icon), {});
    m_button->setAutoDefault(false);
    switchQuietlyWhileUnheard(m_button);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click on a cancel button leaves the focus, and what is being typed, where it is.
    m_button->setFocusPolicy(!m_options.tabStop ? Qt::NoFocus : m_cancels ? Qt::TabFocus : Qt::StrongFocus);
    // The look is settled here, so primary(), large() and compact() must be called before the
    // widget is created.
    if (m_primary)
        paintAsPrimary(m_button);
    if (m_large) {
        setBold(m_button, 13);
        m_button->setIconSize({24, 24});
        m_button->setMinimumHeight(48);
    }
    if (m_compact)
        m_button->setFixedWidth(42);
    if (m_shortcut)
        form().onKey(*m_shortcut, [this] { click(); });
    connect(m_button, &QPushButton::clicked, this, [this] { click(); });
    return m_button;
}

void tmqbutton::showCaption()
{
    m_button->setText(caption());
    if (m_shortcut) {
        const QString tip = m_options.toolTip.isEmpty() ? QString(caption()).remove('&') : m_button->toolTip();
        m_button->setToolTip(tip + " (" + QKeySequence(*m_shortcut).toString() + ')');
    }
}

bool tmqbutton::canBePressed() const
{
    // m_button is null until createWidget() has run. isVisibleTo() looks at hiding below the
    // form's window, so a button in a hidden panel cannot be pressed.
    return m_button && form().isOpen() && m_button->isEnabled() && m_button->isVisibleTo(form().window());
}

void tmqbutton::click()
{
    if (!canBePressed())
        return;
    form().perform([this] {
        // writebuffer() may refuse the input, and the form may be closed by the time it returns,
        // so isOpen() is asked again after it. A button that skips validation goes straight to its
        // action.
        if (m_skipsValidation || (form().writebuffer() && form().isOpen()))
            m_action();
    });
}

bool tmqbutton::keyPressed(const QKeyEvent& key)
{
    if (isEnter(key))
        click();
    // Enter counts as handled even when click() refuses to act.
    return isEnter(key);
}

// The first match in the order of the form's controls wins; a disabled or hidden button is passed
// over in favour of a later one.
tmqbutton* buttonFor(const tmqform& form, bool (tmqbutton::*role)() const)
{
    for (Control* control : form.controls()) {
        if (auto* button = dynamic_cast<tmqbutton*>(control); button && (button->*role)() && button->canBePressed())
            return button;
    }
    return nullptr;
}

// open() is passed as the button's action, so the menu appears only after the checks in click().
tmqbuttonmenu::tmqbuttonmenu(QString caption) : FluentControl(std::move(caption), [this] { open(); })
{
    icon("application-menu");
    always();
}

tmqbuttonmenu& tmqbuttonmenu::item(const QString& caption, Action action, Predicate offeredWhen)
{
    return append(m_items, MenuItem{caption, std::move(action), std::move(offeredWhen)});
}

tmqbuttonmenu& tmqbuttonmenu::submenu(const QString& caption, std::vector<MenuItem> items)
{
    return append(m_items, MenuItem{.caption = caption, .items = std::move(items)});
}

tmqbuttonmenu& tmqbuttonmenu::separator()
{
    // An item without caption, action or submenu stands for the separator.
    return append(m_items, MenuItem{});
}

void tmqbuttonmenu::open()
{
    // Global coordinates of the lower left corner, so that the menu is placed against the button's
    // underside.
    popupMenu(form(), m_items, m_button->mapToGlobal(m_button->rect().bottomLeft()));
}

} // namespace quendral
