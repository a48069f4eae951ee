#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/form/dock.h"
#include "ui/form/dock_host.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QRubberBand>
#include <QScrollBar>
#include <QTest>

namespace quendral {
namespace {

/// A main window with the dock beside the desk, and windows for the dock that stand where they are told.
struct DockTest : FormTest {
    DockTest()
    {
        auto* room = new QWidget;
        auto* sides = new QHBoxLayout(room);
        // The places in the tests count on the height of 150: a window at y 200 starts below the
        // edge, and one at 140 sticks out over it.
        dock->setFixedSize(300, 150);
        sides->addWidget(dock);
        sides->addWidget(desk);
        main.setCentralWidget(room);
        main.resize(900, 400);
        main.show();
        // QApplication::focusWidget() is null while no window of the program is active, and
        // ctrlTab sends its keys there.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        setFormHost(desk);
        setDockHost(dock);
    }

    ~DockTest() override
    {
        // This body runs before main is destroyed with the dock and the desk inside it, so the
        // forms close and both hosts are let go while those widgets still exist.
        closeAllForms();
        setDockHost(nullptr);
        setFormHost(nullptr);
    }

    /// A window of the dock at `place`, with a button that counts its presses in `pressed`.
    static void dockWindow(const char* name, QPoint place, int* pressed = nullptr)
    {
        // This function runs later, when the form is opened by its name, so the counter behind
        // `pressed` must outlive the form's button.
        standIn(FormRef::fromData(name), [place, pressed] {
            auto form = adHoc([pressed](tmqform& f) {
                return Column{f.label("Weegbrug"), f.field("Tekst", text), f.button("&Commando", [pressed] {
                                  if (pressed)
                                      ++*pressed;
                              })};
            });
            keepInDock(*form);
            openAt(*form, place);
            return form;
        });
    }

    QWidget& outer(const QString& name) const { return *opened(name).form().outerWindow(); }

    /// Tab pressed `tabs` times with Ctrl held down, at once or once Ctrl has been held for a while: the form that is
    /// active then.
    QString ctrlTab(int tabs, bool held, Qt::Key tab = Qt::Key_Tab) const
    {
        const auto send = [](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent event(type, key, modifiers);
            // The focus widget is looked up for each event, since a Tab may already have moved the
            // focus.
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        };
        // Qt reports Shift+Tab as Key_Backtab with Shift still among the modifiers.
        const Qt::KeyboardModifiers modifiers =
            Qt::ControlModifier | (tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        // The extra 50 ms put the wait past the interval, so that Ctrl counts as held and not as
        // part of a quick Ctrl+Tab.
        if (held)
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
        for (int n = 0; n < tabs; ++n) {
            send(QEvent::KeyPress, tab, modifiers);
            send(QEvent::KeyRelease, tab, modifiers);
        }
        // The frame has to be looked at before Ctrl is released. A band that does not exist counts
        // as not visible, and with no Tab pressed none may show even while Ctrl is held.
        const auto* band = dock->widget()->findChild<QRubberBand*>();
        EXPECT_EQ(band && band->isVisible(), held && tabs > 0) << "the window that it comes to is framed while held";
        send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        return activeForm()->name();
    }

    inline static QString text;
    QMainWindow main;
    DockHost* dock = new DockHost;
    QMdiArea* desk = new QMdiArea;
};

TEST_F(DockTest, ItsWindowsKeepTheirPlacesAsItScrollsToThoseBelowItsEdgeAndMakeRoomForOneThatGrows)
{
    dockWindow("een", {0, 0});
    dockWindow("twee", {0, 100});
    dockWindow("drie", {0, 200});
    for (const char* name : {"een", "twee", "drie"})
        openForm(FormRef::fromData(name));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dock->isAncestorOf(&outer("een")));
    EXPECT_FALSE(desk->isAncestorOf(&outer("een")));
    EXPECT_EQ(dock->windows().size(), 3);
    EXPECT_EQ(outer("twee").pos(), QPoint(0, 100));

    // As the desk does, a page is what the windows cover and a step a twentieth of it.
    const auto bottom = [this] { return outer("drie").geometry().bottom() + 1; };
    QScrollBar& bar = *dock->verticalScrollBar();
    EXPECT_TRUE(bar.isVisible());
    // The bar ends where the lower edge of the last window meets that of the viewport.
    // QRect::bottom() is top + height - 1, hence the 1 that the lambda adds.
    EXPECT_EQ(bar.maximum(), bottom() - dock->viewport()->height());
    EXPECT_EQ(bar.pageStep(), bottom());
    EXPECT_EQ(bar.singleStep(), bottom() / 20);
    bar.setValue(bar.maximum());
    EXPECT_EQ(outer("drie").y(), 200) << "where they lie does not change as the dock scrolls";
    EXPECT_EQ(outer("drie").mapTo(dock->viewport(), QPoint()).y(), 200 - bar.maximum());

    // What lies below een moves down by 30: twee from 100 to 130 and drie from 200 to 230, with
    // the scroll range following.
    shiftBelowInDock(outer("een").geometry(), 30);
    EXPECT_EQ(outer("een").y(), 0);
    EXPECT_EQ(outer("twee").y(), 130);
    EXPECT_EQ(outer("drie").y(), 230);
    EXPECT_EQ(bar.maximum(), bottom() - dock->viewport()->height());

    // One that closes gives its room back.
    opened("drie").close();
    QCoreApplication::processEvents();
    EXPECT_EQ(dock->windows().size(), 2);
    // The range stops at zero when twee fits in the viewport.
    EXPECT_EQ(bar.maximum(), std::max(0, outer("twee").geometry().bottom() + 1 - dock->viewport()->height()));
}

TEST_F(DockTest, AClickOnAWindowOfTheDockOrTheFocusInItMakesItsFormTheActiveOne)
{
    dockWindow("een", {0, 0});
    dockWindow("twee", {0, 100});
    openForm(FormRef::fromData("een"));
    openForm(FormRef::fromData("twee"));
    ASSERT_EQ(activeForm()->name(), "twee");

    // Where none of its controls is.
    QWidget& een = *opened("een").form().window();
    QTest::mouseClick(&een, Qt::LeftButton, {}, QPoint(een.width() - 2, een.height() - 2));
    EXPECT_EQ(activeForm()->name(), "een");
    EXPECT_TRUE(een.isAncestorOf(QApplication::focusWidget()));

    opened("twee").form().window()->findChild<QAbstractButton*>()->setFocus();
    EXPECT_EQ(activeForm()->name(), "twee");
}

TEST_F(DockTest, AnAccessKeyPressesTheButtonOfTheWindowThatHoldsTheFocusAlone)
{
    int een = 0;
    int twee = 0;
    dockWindow("een", {0, 0}, &een);
    dockWindow("twee", {0, 100}, &twee);
    openForm(FormRef::fromData("een"));
    openForm(FormRef::fromData("twee"));
    // A button that its key presses shows itself pressed for a moment first.
    const auto pressAccessKey = [this](const QString& name, const int& presses) {
        auto* button = opened(name).form().window()->findChild<QAbstractButton*>();
        opened(name).form().activate();
        // Both buttons are labelled &Commando and so share Alt+C; the counts of (1, 0) and then
        // (1, 1) show that the other window's button stays out of it.
        opened(name).press(QKeySequence::mnemonic(button->text())[0]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return presses > 0 && !button->isDown(); }, 1000)) << qPrintable(name);
    };
    pressAccessKey("een", een);
    EXPECT_EQ(std::pair(een, twee), std::pair(1, 0));
    pressAccessKey("twee", twee);
    EXPECT_EQ(std::pair(een, twee), std::pair(1, 1));
}

TEST_F(DockTest, CtrlTabGoesBackToTheWindowBeforeOrWithCtrlHeldThroughTheWindowsInTheOrderThatTheyCame)
{
    for (const auto& [name, place] : {std::pair("een", QPoint(0, 0)), {"twee", {0, 50}}, {"drie", {0, 100}}})
        dockWindow(name, place);
    for (const char* name : {"een", "twee", "drie"})
        openForm(FormRef::fromData(name));
    // Leaves drie active with een as the one before it. That differs from the opening order een,
    // twee, drie, so the quick and the held way of going round can be told apart.
    for (const char* name : {"twee", "een", "drie"})
        opened(name).form().activate();
    // Quickly, back to the one before, however often Tab is pressed.
    EXPECT_EQ(ctrlTab(1, false), "een");
    EXPECT_EQ(ctrlTab(2, false), "drie");
    EXPECT_EQ(ctrlTab(1, false, Qt::Key_Backtab), "een");
    EXPECT_EQ(ctrlTab(0, false), "een");
    // Held, on from een in the order that they came; backwards with Shift.
    EXPECT_EQ(ctrlTab(1, true), "twee");
    // From twee, two steps pass drie and wrap round to een; one step back from een then wraps to
    // drie.
    EXPECT_EQ(ctrlTab(2, true), "een");
    EXPECT_EQ(ctrlTab(1, true, Qt::Key_Backtab), "drie");
    EXPECT_TRUE(opened("drie").form().window()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(DockTest, CtrlTabGoesToAMinimisedWindowAsToAnyOtherAndLeavesItMinimised)
{
    for (const auto& [name, place] : {std::pair("een", QPoint(0, 0)), {"twee", {0, 50}}, {"drie", {0, 100}}})
        dockWindow(name, place);
    for (const char* name : {"een", "twee", "drie"})
        openForm(FormRef::fromData(name));
    for (const char* name : {"twee", "een", "drie"})
        opened(name).form().activate();
    outer("een").showMinimized();
    // Een held the focus before drie, and the order that they came starts with it.
    EXPECT_EQ(ctrlTab(1, false), "een");
    EXPECT_TRUE(outer("een").isMinimized());
    opened("drie").form().activate();
    EXPECT_EQ(ctrlTab(1, true), "een");
    EXPECT_TRUE(outer("een").isMinimized());
    opened("drie").form().activate();
    EXPECT_EQ(ctrlTab(2, true), "twee");
}

TEST_F(DockTest, AssistiveToolsFindEachWindowOfTheDockAsAWindowNamedByItsTitle)
{
    dockWindow("een", {0, 0});
    openForm(FormRef::fromData("een"));
    opened("een").form().setTitle("Weegbrug 1 : (OQ 0)");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&outer("een"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Weegbrug 1 : (OQ 0)");
    EXPECT_EQ(window->child(0)->object(), opened("een").form().window());
}

TEST_F(DockTest, AMinimisedWindowOfTheDockTakesNoRoomAndComesBackWhereItWas)
{
    dockWindow("een", {0, 0});
    dockWindow("twee", {0, 140});
    openForm(FormRef::fromData("een"));
    openForm(FormRef::fromData("twee"));
    QCoreApplication::processEvents();
    const QRect was = outer("twee").geometry();
    ASSERT_TRUE(dock->verticalScrollBar()->isVisible());

    outer("twee").showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(outer("twee").isMinimized());
    EXPECT_FALSE(opened("twee").form().window()->isVisible());
    // Without twee, een alone fits in the height of the dock, so nothing is left to scroll.
    EXPECT_EQ(dock->verticalScrollBar()->maximum(), 0);

    // Activating restores a minimised window, unlike Ctrl+Tab, which leaves it minimised.
    opened("twee").form().activate();
    QCoreApplication::processEvents();
    EXPECT_FALSE(outer("twee").isMinimized());
    EXPECT_EQ(outer("twee").geometry(), was);
    EXPECT_TRUE(opened("twee").form().window()->isVisible());
    EXPECT_GT(dock->verticalScrollBar()->maximum(), 0);
}

} // namespace
} // namespace quendral
