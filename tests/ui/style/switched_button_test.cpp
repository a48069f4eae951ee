/*
 * Shows real buttons, switches them on and off, and counts their paints to see that each one
 * appears in its new state. The buttons first go through switchQuietlyWhileUnheard, and events are
 * processed until the first paints are done, so that later counts come from the switching. The
 * second test does the switching while a RepaintedWhole for their common parent is alive.
 */
#include "support/ui/paints.h"
#include "ui/style/style.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quendral {
namespace {

TEST(SwitchedButton, WhileNoToolListensIsRepaintedInItsNewStateAndOneHeldDownIsLetGo)
{
    // The behaviour tested holds while no accessibility tool listens. With one active the test
    // would say nothing about it, so it stops here.
    ASSERT_FALSE(QAccessible::isActive());
    QWidget window;
    auto* push = new QPushButton("OK");
    auto* tool = new QToolButton;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(push);
    layout->addWidget(tool);
    // The list names the base class because push and tool are pointers of different types, from
    // which no common type is deduced.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, tool})
        switchQuietlyWhileUnheard(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, tool}) {
        const Paints paints(*button);
        // The button starts enabled, so each round is a real change. Setting the state it already
        // has would ask for no repaint.
        for (const bool enabled : {false, true}) {
            const int before = paints.count;
            button->setEnabled(enabled);
            // A repaint that was asked for waits as an event. Without this the count could not
            // have grown yet.
            QCoreApplication::processEvents();
            EXPECT_EQ(button->isEnabled(), enabled);
            EXPECT_GT(paints.count, before) << "switched to " << enabled;
        }
        int released = 0;
        const QMetaObject::Connection heard =
            QObject::connect(button, &QAbstractButton::released, [&released] { ++released; });
        // Setting a button down from code emits no released signal, so the one counted below comes
        // from disabling it.
        button->setDown(true);
        button->setEnabled(false);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(released, 1);
        // The connection writes to released, which ends with this round while the button lives on.
        QObject::disconnect(heard);
        button->setEnabled(true);
    }
}

TEST(SwitchedButton, ThatLeavesItsRepaintToWhatHoldsItIsRepaintedInItsNewStateAsAreTheOthers)
{
    ASSERT_FALSE(QAccessible::isActive());
    QWidget window;
    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    std::vector<QToolButton*> inBar;
    for (int i = 0; i < 3; ++i) {
        inBar.push_back(new QToolButton);
        barLayout->addWidget(inBar.back());
    }
    // Lies outside bar, so a repaint of bar does not reach it. It must still be repainted when
    // switched during the same time.
    auto* beside = new QToolButton;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bar);
    layout->addWidget(beside);
    std::vector<QToolButton*> all = inBar;
    all.push_back(beside);
    for (QToolButton* button : all)
        switchQuietlyWhileUnheard(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    std::vector<std::unique_ptr<Paints>> paints;
    for (QToolButton* button : all)
        paints.push_back(std::make_unique<Paints>(*button));
    // Also where what holds them has asked for its own repaint before, as a line edit does that turns read-only.
    for (const bool asked : {false, true}) {
        for (const bool enabled : {false, true}) {
            std::vector<int> before;
            for (const auto& each : paints)
                before.push_back(each->count);
            if (asked)
                bar->update();
            {
                // The block bounds the life of once: the buttons are switched within it, and it
                // has ended before the events are processed.
                const RepaintedWhole once(bar, asked);
                for (QToolButton* button : all)
                    button->setEnabled(enabled);
            }
            QCoreApplication::processEvents();
            // In the message, buttons 0 to 2 are those in bar and 3 is the one beside it.
            for (size_t at = 0; at < all.size(); ++at) {
                EXPECT_EQ(all[at]->isEnabled(), enabled);
                EXPECT_GT(paints[at]->count, before[at])
                    << "button " << at << " switched to " << enabled << ", repaint asked before: " << asked;
            }
        }
    }
    // Outside such a time each button asks for its own repaint again.
    const int before = paints.front()->count;
    // The loops above end with every button enabled, so this is again a real change.
    inBar.front()->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.front()->count, before);
}

} // namespace
} // namespace quendral
