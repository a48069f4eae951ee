#include "ui/style/flat_style.h"

#include <QStyleFactory>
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

} // namespace
} // namespace quendral
