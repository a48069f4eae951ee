#include "ui/style/flat_style.h"

#include <QDockWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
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

TEST(FlatStyle, TheIconsOfAWindowsTitleBarAreReadOnceAndLookAsFusions)
{
    const FlatStyle flat;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const auto icon :
         {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_ToolBarHorizontalExtensionButton}) {
        const QIcon first = flat.standardIcon(icon, nullptr, nullptr);
        EXPECT_EQ(flat.standardIcon(icon, nullptr, nullptr).cacheKey(), first.cacheKey()) << icon;
        const QIcon fusions = fusion->standardIcon(icon);
        EXPECT_EQ(first.availableSizes(), fusions.availableSizes()) << icon;
        for (const int size : {16, 32})
            EXPECT_EQ(first.pixmap(size).toImage(), fusions.pixmap(size).toImage()) << icon << ' ' << size;
    }
}

TEST(FlatStyle, AWindowMenusIconReadOnceItShowsLooksAsFusionsAtEveryScaleAndInEveryMode)
{
    const FlatStyle flat;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const auto painted = [](const QIcon& icon, QIcon::Mode mode) {
        QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        icon.paint(&painter, QRect(2, 2, 16, 16), Qt::AlignCenter, mode);
        return picture;
    };
    for (const auto icon : {QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarMaxButton,
                            QStyle::SP_TitleBarCloseButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon ours = flat.standardIcon(icon, nullptr, nullptr);
        const QIcon fusions = fusion->standardIcon(icon);
        EXPECT_FALSE(ours.isNull()) << icon;
        EXPECT_EQ(ours.actualSize(QSize(64, 64)), fusions.actualSize(QSize(64, 64))) << icon;
        for (const qreal scale : {1.0, 2.0})
            EXPECT_EQ(ours.pixmap(QSize(16, 16), scale).toImage(), fusions.pixmap(QSize(16, 16), scale).toImage())
                << icon << ' ' << scale;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            EXPECT_EQ(painted(ours, mode), painted(fusions, mode)) << icon << ' ' << mode;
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

TEST(FlatStyle, APartOfAFrameThatIsPaintedAgainLooksAsTheWholeFramePaintedAtOnce)
{
    const FlatStyle flat;
    QStyleOptionTabWidgetFrame frame;
    frame.rect = QRect(10, 20, 300, 200);
    const QPoint moved(5, 7);
    // Painted as a widget paints it, moved within the window and clipped to what it repaints.
    const auto painted = [&](const QRegion& repainted) {
        QImage picture(330, 240, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        painter.paintEngine()->setSystemClip(repainted.translated(moved));
        painter.translate(moved);
        flat.drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, nullptr);
        return picture;
    };
    const QImage whole = painted(QRect(QPoint(), QSize(330, 240)).translated(-moved));
    // Inside the outline, across it, at a corner, and both at once.
    const QRect inside(100, 100, 20, 10);
    for (const QRegion& part :
         {QRegion(inside), QRegion(7, 100, 12, 6), QRegion(304, 214, 8, 8), QRegion(inside) + QRect(10, 20, 6, 6)}) {
        const QImage picture = painted(part);
        for (const QRect& rect : part)
            EXPECT_EQ(picture.copy(rect.translated(moved)), whole.copy(rect.translated(moved)))
                << rect.x() << ',' << rect.y();
    }
}

} // namespace
} // namespace quendral
