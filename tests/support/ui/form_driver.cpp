/*
 * Turns the name of a control into key and mouse events at the form's window. A click by name
 * finds the control, lets turnTo click through to its page, maps the spot to a point of the window
 * and checks that this point reaches the widget before the event goes out. Keys from type and
 * press go to the window, and so to whatever has the focus. Both kinds start with activeWindow,
 * which raises when the form is closed, and end with settle, so that the next call finds the
 * result in place.
 */
#include "support/ui/form_driver.h"

#include "platform/base/error.h"
#include "ui/layout/containers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace quendral {
namespace {

void settle()
{
    QCoreApplication::processEvents();
}

// A drop-down list is a popup too, but no QMenu: the cast gives null for it, and it counts as no
// menu.
QMenu& openMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        throw Error("No menu is open");
    return *menu;
}

// Takes the mnemonic marks out, so that a test can write "Save" for a caption "&Save".
QString plain(QString caption)
{
    return caption.remove('&');
}

/// Where a click on the widget lands in its window, once the contents that scroll around it show that spot, as
/// the user would scroll them.
QPoint inWindow(QWidget* widget, QPoint at)
{
    // The middle of a check box may lie beside its text, where a click does nothing.
    const bool isBox = widget->inherits("QCheckBox") || widget->inherits("QRadioButton");
    // A null point stands for the default, so (0, 0) cannot be asked for. In a widget of 200 by 20
    // the default is (100, 10), in a check box of that size (6, 10).
    const QPoint spot = at.isNull() ? QPoint(isBox ? 6 : widget->width() / 2, widget->height() / 2) : at;
    // Scroll areas may be nested, so each one on the way up to the window has to show the spot.
    for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(outer);
        if (area && area->widget() && area->widget()->isAncestorOf(widget)) {
            const QPoint inArea = widget->mapTo(area->widget(), spot);
            area->ensureVisible(inArea.x(), inArea.y(), 8, 8);
        }
    }
    // Mapped only now, because the scrolling above moves the widget within its window.
    return widget->mapTo(widget->window(), spot);
}

/// Throws unless a click at this point of the window reaches the widget, and not one that covers it.
void landsOn(const QWidget* widget, QPoint point)
{
    const QWidget* hit = widget->window()->childAt(point);
    // childAt finds children only, so a click on the window itself passes unchecked. A hit on a
    // child of the widget counts as the widget; a null hit does not, and is reported as "nothing".
    if (widget == widget->window() || hit == widget || widget->isAncestorOf(hit))
        return;
    const auto nameOf = [](const QWidget* w) {
        return w ? QString("%1 \"%2\"").arg(w->metaObject()->className(), w->objectName()) : QString("nothing");
    };
    throw Error(QString("A click on %1 lands on %2").arg(nameOf(widget), nameOf(hit)));
}

} // namespace

tmqform& FormDriver::form() const
{
    // The QPointer turns null when the window is destroyed, while m_form would dangle, so the
    // window is tested before m_form is used. It is null in a default-made driver as well.
    if (!m_window)
        throw Error("The form is not there");
    return *m_form;
}

Control& FormDriver::control(const QString& name) const
{
    // A name goes before a caption: the captions are searched only when no control has that name,
    // and the first one that matches wins.
    if (Control* named = form().control(name))
        return *named;
    QStringList names;
    for (Control* candidate : form().controls()) {
        if (plain(candidate->caption()) == name)
            return *candidate;
        names << candidate->name();
    }
    throw Error(QString("%1 has no control %2, only %3").arg(form().name(), name, names.join(", ")));
}

/// Brings the form forward, as the user would before working in it.
QWindow* FormDriver::activeWindow() const
{
    if (!isOpen())
        throw Error("The form is not open");
    // Events still waiting may change which form is active, so they are handled before the check.
    settle();
    if (activeForm() != m_form || !m_window->isActiveWindow()) {
        m_form->activate();
        settle();
    }
    return m_window->window()->windowHandle();
}

const FormDriver& FormDriver::type(const QString& text) const
{
    // The window is asked for again at each character, since the one before may have closed the
    // form or opened another. The last character may close it without an error.
    for (const QChar character : text) {
        if (character == u'\n' || character == u'\t') {
            press(character == u'\n' ? Qt::Key_Return : Qt::Key_Tab);
        } else {
            // Letter keys have the code of their capital: "a" goes out as Key_A with the text "a".
            const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, activeWindow(), key, QString(character), Qt::NoModifier);
        }
    }
    settle();
    return *this;
}

const FormDriver& FormDriver::press(QKeyCombination key) const
{
    QWindow* window = activeWindow();
    const bool printable = key.key() >= Qt::Key_Space && key.key() <= Qt::Key_AsciiTilde &&
                           !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Key_A alone carries the text "a"; Ctrl+A carries none and acts as a shortcut.
    const QString text = printable ? QString(QChar(key.key())).toLower() : key.key() == Qt::Key_Tab ? "\t" : "";
    // The key press may close the form and destroy its window; the release is then left out.
    const QPointer<QWindow> alive(window);
    QTest::simulateEvent(window, true, key.key(), key.keyboardModifiers(), text, false);
    if (alive)
        QTest::simulateEvent(window, false, key.key(), key.keyboardModifiers(), text, false);
    settle();
    return *this;
}

const FormDriver& FormDriver::enter(const QString& name, const QString& text) const
{
    Control& target = control(name);
    if (form().activeControl() != &target)
        click(turnTo(target), Qt::LeftButton, QPoint(4, 8));
    // Without this check the text would go into whichever field does have the focus.
    if (form().activeControl() != &target)
        throw Error(QString("%1 does not take the focus, which is on \"%2\"").arg(name, focus()));
    // With everything selected, the first character typed replaces the old text. An empty text
    // types nothing but the Tab, so Delete has to clear the field.
    press(Qt::CTRL | Qt::Key_A);
    if (text.isEmpty())
        press(Qt::Key_Delete);
    return type(text + '\t');
}

/// Clicks the tabs that bring a control on screen, and gives the widget to click on.
QWidget* FormDriver::turnTo(Control& target) const
{
    activeWindow();
    // This is about controls that are hidden themselves or through a container, not about those on
    // a page that is turned away.
    if (!isVisible(target.name()))
        throw Error(target.name() + " is hidden");
    // Outermost page first: for a field on page B, within page A, the list is A, B, as the tab of
    // B can be clicked only once A shows. A page that is itself the target is in the list too.
    std::vector<Control*> pages;
    for (Control* outer = &target; outer; outer = outer->container()) {
        if (dynamic_cast<tmqframepage*>(outer))
            pages.insert(pages.begin(), outer);
    }
    for (const Control* page : pages) {
        const auto* tabs = static_cast<QTabWidget*>(page->container()->widget());
        if (tabs->currentWidget() == page->widget())
            continue;
        QTabBar* bar = tabs->tabBar();
        if (bar->isHidden())
            throw Error(target.name() + " lies on a page that the form has not turned to, and has no tab to turn it");
        const int index = tabs->indexOf(page->widget());
        // Tabs that scroll: the arrows beside them bring the tab into sight first, as the user would.
        for (int step = 0; step < bar->count(); ++step) {
            // The arrows cover the right end of the bar. In a bar 300 wide with arrows at 260 and
            // 280, the part in sight ends at 259, in whatever order the arrows come.
            QRect inSight = bar->rect();
            QToolButton* towards = nullptr;
            for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
                if (!arrow->isVisible())
                    continue;
                inSight.setRight(std::min(inSight.right(), arrow->geometry().left() - 1));
                const bool right = bar->tabRect(index).center().x() > bar->rect().center().x();
                if (arrow->arrowType() == (right ? Qt::RightArrow : Qt::LeftArrow))
                    towards = arrow;
            }
            // Measured anew at each step, since a click on an arrow shifts the tabs. Without a
            // visible arrow for that side there is nothing to scroll, and the loop ends.
            if (inSight.contains(bar->tabRect(index)) || !towards)
                break;
            click(towards);
        }
        click(bar, Qt::LeftButton, bar->tabRect(index).center());
    }
    return target.focusWidget() ? target.focusWidget() : target.widget();
}

const FormDriver& FormDriver::click(const QString& name, Qt::MouseButton button) const
{
    Control& target = control(name);
    QWidget* widget = turnTo(target);
    // For a page, turnTo has already clicked the tab, or found the page in front, so no click is
    // left to do.
    return dynamic_cast<tmqframepage*>(&target) || !widget->isVisible() ? *this : click(widget, button);
}

const FormDriver& FormDriver::doubleClick(const QString& name) const
{
    return doubleClick(turnTo(control(name)));
}

const FormDriver& FormDriver::click(QWidget* widget, Qt::MouseButton button, QPoint at) const
{
    // Comes before the point is worked out, as the events it handles may still move the widget.
    QWindow* window = activeWindow();
    const QPoint point = inWindow(widget, at);
    landsOn(widget, point);
    QTestPrivate::qtestMouseButtons = {}; // A press that opened this form has not been released yet.
    QTest::mouseClick(window, button, {}, point);
    settle();
    return *this;
}

const FormDriver& FormDriver::doubleClick(QWidget* widget, QPoint at) const
{
    QWindow* window = activeWindow();
    const QPoint point = inWindow(widget, at);
    landsOn(widget, point);
    QTest::mouseDClick(window, Qt::LeftButton, {}, point);
    settle();
    return *this;
}

const FormDriver& FormDriver::choose(const QString& name, const QString& text) const
{
    Control& target = control(name);
    // This index serves for the list row, the drop-down row and the option button alike, so all of
    // them must keep the order of choices(). Of equal texts the first is taken.
    const auto index = static_cast<int>(choices(name).indexOf(text));
    if (index < 0)
        throw Error(QString("%1 has no choice %2, only %3").arg(name, text, choices(name).join(", ")));
    turnTo(target);
    if (auto* list = qobject_cast<QListWidget*>(target.widget())) {
        // The item's rectangle depends on the scroll position, so the list scrolls before it is
        // read.
        list->scrollToItem(list->item(index));
        return click(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(index)).center());
    }
    auto* combo = qobject_cast<QComboBox*>(target.widget());
    if (!combo)
        return click(target.widget()->findChildren<QAbstractButton*>().at(index));
    // Eight pixels from the right edge lies the arrow, which also opens a list whose text can be
    // edited.
    click(combo, Qt::LeftButton, QPoint(combo->width() - 8, combo->height() / 2));
    if (!combo->view()->isVisible())
        throw Error(name + " does not drop down");
    // The list drops down in a window of its own, so the key goes to its view and not through
    // press().
    combo->view()->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    settle();
    return *this;
}

QStringList FormDriver::menuLines() const
{
    QStringList lines;
    for (const QAction* line : openMenu().actions()) {
        if (!line->isSeparator())
            lines << plain(line->text());
    }
    return lines;
}

const FormDriver& FormDriver::pickFromMenu(const QString& line) const
{
    QMenu& menu = openMenu();
    for (QAction* action : menu.actions()) {
        if (plain(action->text()) == line) {
            menu.setActiveAction(action);
            // A line with a submenu gets no Return; the next call works in whichever menu is then
            // the active popup.
            if (!action->menu())
                QTest::keyClick(&menu, Qt::Key_Return);
            settle();
            return *this;
        }
    }
    throw Error(QString("The menu has no line %1, only %2").arg(line, menuLines().join(", ")));
}

void FormDriver::close() const
{
    // The form may refuse to close, which is not checked here; isOpen() tells.
    form().window()->close();
    settle();
}

QString FormDriver::text(const QString& name) const
{
    const Control& target = control(name);
    const QWidget* widget = target.widget();
    if (const auto* input = dynamic_cast<const TextInput*>(&target))
        return input->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    // Reached by choice controls that are no drop-down list. With no current choice the index is
    // out of range, and value() gives an empty string.
    if (const auto* list = dynamic_cast<const ChoiceControl*>(&target))
        return choices(name).value(list->currentIndex());
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (widget->inherits("QCheckBox"))
        return widget->property("checked").toBool() ? "1" : "0";
    return widget->inherits("QLabel") ? widget->property("text").toString() : plain(target.caption());
}

QStringList FormDriver::choices(const QString& name) const
{
    QStringList texts;
    // The cast to a reference throws std::bad_cast for a control that has no choices.
    for (const Choice& choice : dynamic_cast<const ChoiceControl&>(control(name)).choices())
        texts << choice.text;
    return texts;
}

bool FormDriver::isVisible(const QString& name) const
{
    for (const Control* outer = &control(name); outer; outer = outer->container()) {
        if (!outer->isVisible())
            return false;
    }
    return true;
}

QString FormDriver::focus() const
{
    return form().activeControl() ? form().activeControl()->name() : QString();
}

void FormDriver::snapshot(const QString& fileName) const
{
    const QString folder = qEnvironmentVariable("QUENDRAL_GALLERY");
    if (folder.isEmpty())
        return;
    // Lets changes that are still pending reach the screen before the picture is taken.
    settle();
    if (!QDir().mkpath(folder) || !form().window()->grab().save(folder + '/' + fileName + ".png"))
        throw Error("Cannot save a picture in " + folder);
}

} // namespace quendral
