#include "ui/style/flat_style.h"

#include <QDockWidget>
#include <QStyleFactory>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace quendral {
namespace {

TEST(FlatStyle, TheIconsOfALineEditAreAsFusionSizesThemEachTimeTheyAreAskedFor)
{
    const FlatStyle flat;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const auto metric : {QStyle::PM_LineEditIconMargin, QStyle::PM_LineEditIconSize, QStyle::PM_SmallIconSize}) {
        for (int time = 0; time < 2; ++time) // worked out, then kept
            EXPECT_EQ(flat.pixelMetric(metric, nullptr, nullptr), fusion->pixelMetric(metric, nullptr, nullptr))
                << metric;
    }
}

TEST(FlatStyle, AMainWindowMovesOnlyWhatCanBeDraggedThroughAnAnimation)
{
    const FlatStyle flat;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QToolBar fixed;
    fixed.setMovable(false);
    QToolBar movable;
    QDockWidget dock;
    const auto duration = [](const QStyle& style, const QWidget* widget) {
        return style.styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, widget);
    };
    ASSERT_GT(duration(*fusion, &fixed), 0);
    EXPECT_EQ(duration(flat, &fixed), 0);
    for (const QWidget* widget : std::initializer_list<const QWidget*>{&movable, &dock, nullptr})
        EXPECT_EQ(duration(flat, widget), duration(*fusion, widget));
}

} // namespace
} // namespace quendral
