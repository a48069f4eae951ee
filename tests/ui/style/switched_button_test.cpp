#include "ui/style/style.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace quendral {
namespace {

/// Counts the paints of a widget.
class Paints final : public QObject {
public:
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }

    int count = 0;
};

TEST(SwitchedButton, WhileNoToolListensIsRepaintedInItsNewStateAndOneHeldDownIsLetGo)
{
    ASSERT_FALSE(QAccessible::isActive());
    QWidget window;
    auto* push = new QPushButton("OK");
    auto* tool = new QToolButton;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(push);
    layout->addWidget(tool);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, tool})
        switchQuietlyWhileUnheard(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, tool}) {
        const Paints paints(*button);
        for (const bool enabled : {false, true}) {
            const int before = paints.count;
            button->setEnabled(enabled);
            QCoreApplication::processEvents();
            EXPECT_EQ(button->isEnabled(), enabled);
            EXPECT_GT(paints.count, before) << "switched to " << enabled;
        }
        int released = 0;
        const QMetaObject::Connection heard =
            QObject::connect(button, &QAbstractButton::released, [&released] { ++released; });
        button->setDown(true);
        button->setEnabled(false);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(released, 1);
        QObject::disconnect(heard);
        button->setEnabled(true);
    }
}

} // namespace
} // namespace quendral
