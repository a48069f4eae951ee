/*
 * Compares what FlatStyle answers and paints with Qt's Fusion style. Metrics, hints and icons are
 * asked of both styles with the same arguments, while frames and scroll bars are painted into
 * images and compared by pixel. The icon tests ask repeatedly, or pass a DrawingStore from one
 * style object to the next, because kept answers must equal fresh ones. The scroll bar test also
 * measures time, with Qt's shared thread pool kept busy meanwhile.
 */
#include "ui/style/flat_style.h"

#include "platform/base/background.h"
#include "ui/style/drawing_store.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolBar>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace quendral {
namespace {

TEST(FlatStyle, TheIconsOfALineEditAreAsFusionSizesThemEachTimeTheyAreAskedFor)
{
    const FlatStyle flat;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const auto metric : {QStyle::PM_LineEditIconMargin, QStyle::PM_LineEditIconSize, QStyle::PM_SmallIconSize}) {
        // The first round fills whatever the style keeps and the second reads it, so a value that
        // is kept wrongly fails in the second round.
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
        // QIcon copies that share their data have the same cache key. Two icons built separately
        // would differ here even if they looked alike.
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
        // The icon is painted at 16 by 16 in a picture of 20 by 20, so a margin of two pixels
        // shows anything painted outside its place.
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
        // At scale 2 the pixmap may have up to 32 by 32 device pixels, so an icon that was kept
        // just at its small size would come out blurred or smaller than Fusion's.
        for (const qreal scale : {1.0, 2.0})
            EXPECT_EQ(ours.pixmap(QSize(16, 16), scale).toImage(), fusions.pixmap(QSize(16, 16), scale).toImage())
                << icon << ' ' << scale;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            EXPECT_EQ(painted(ours, mode), painted(fusions, mode)) << icon << ' ' << mode;
    }
}

TEST(FlatStyle, AStandardIconMadeOfThePicturesThatAStoreKeepsAnswersAsQtsAtEverySizeScaleModeAndDirection)
{
    const QTemporaryDir folder;
    const QString cache = folder.filePath("cache"), install = folder.filePath("install");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const QList<QStyle::StandardPixmap> icons{QStyle::SP_ToolBarHorizontalExtensionButton,
                                              QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarCloseButton,
                                              QStyle::SP_TitleBarMenuButton, QStyle::SP_DockWidgetCloseButton};
    // The direction reaches the style through the option. An arrow such as that of the tool bar
    // extension may be mirrored for right to left, so both directions are compared.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const auto painted = [](const QIcon& icon, const QRect& place, QIcon::Mode mode, qreal scale) {
        QImage picture(QSize(40, 40) * scale, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set before painting starts, the painter works in logical units: at scale
        // 1.5 the picture has 60 by 60 pixels, but the icon's place is still given within 40 by
        // 40.
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        icon.paint(&painter, place, Qt::AlignCenter, mode);
        return picture;
    };
    const auto answersAsFusions = [&](const QStyle& style, const QStyleOption* option) {
        for (const QStyle::StandardPixmap which : icons) {
            const QIcon ours = style.standardIcon(which, option, nullptr);
            const QIcon fusions = fusion->standardIcon(which, option);
            EXPECT_FALSE(ours.isNull()) << which;
            EXPECT_EQ(ours.availableSizes(), fusions.availableSizes()) << which;
            // The sides include small, odd and large ones, so the choice of a picture between two
            // available sizes, and beyond the largest, is compared too.
            for (const int side : {5, 10, 11, 13, 16, 20, 22, 32, 64, 100}) {
                const QSize size(side, side);
                EXPECT_EQ(ours.actualSize(size), fusions.actualSize(size)) << which << ' ' << side;
                for (const qreal scale : {1.0, 1.5, 2.0}) {
                    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                            const QPixmap mine = ours.pixmap(size, scale, mode, state);
                            const QPixmap theirs = fusions.pixmap(size, scale, mode, state);
                            EXPECT_EQ(mine.devicePixelRatio(), theirs.devicePixelRatio());
                            // Both sides are brought to one format first, as images that differ in
                            // format compare as unequal even with the same pixels.
                            EXPECT_EQ(mine.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                      theirs.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied))
                                << which << ' ' << side << ' ' << scale << ' ' << mode << ' ' << state;
                        }
                        // The place is mostly not square and differs from the side: 5 gives 9 by
                        // 10, and 100 gives 41 by 34, which runs over the picture's right edge.
                        // This tests how the icon is fitted and centred.
                        const QRect place(3, 2, side / 3 + 8, side / 4 + 9);
                        EXPECT_EQ(painted(ours, place, mode, scale), painted(fusions, place, mode, scale))
                            << which << ' ' << side << ' ' << scale << ' ' << mode;
                    }
                }
            }
        }
    };

    // The list needs its type spelled out, because nullptr and a pointer give no common type to
    // deduce.
    for (const QStyleOption* option : std::initializer_list<const QStyleOption*>{nullptr, &rightToLeft}) {
        const bool backwards = option != nullptr;
        // A store that lacks them: Qt makes them, and the store keeps them.
        DrawingStore empty(cache, install);
        // In the second round the folder already holds the pictures for left to right. They must
        // not count for the other direction, so the answer is still false.
        EXPECT_FALSE(FlatStyle::keepsPicturesOf(empty, icons, backwards));
        {
            SCOPED_TRACE("made by Qt");
            // The style is a temporary that lives until the end of this statement, and it borrows
            // the store, which has to outlive it. Waiting for the background work afterwards makes
            // sure that the file is written before the next store reads it.
            answersAsFusions(FlatStyle(&empty), option);
            // The style has the store written on a worker.
            finishBackgroundWork();
        }
        EXPECT_TRUE(FlatStyle::keepsPicturesOf(empty, icons, backwards));
        if (!backwards)
            EXPECT_FALSE(FlatStyle::keepsPicturesOf(empty, icons, true)) << "each direction has its own";

        // The next start makes them of the store's pictures.
        DrawingStore next(cache, install);
        EXPECT_TRUE(FlatStyle::keepsPicturesOf(next, icons, backwards));
        SCOPED_TRACE("made of the store's pictures");
        // The same comparison as before, now with a store that has the pictures from the
        // beginning. A picture that lost a size, its scale or its order on disk would differ from
        // Fusion's here.
        answersAsFusions(FlatStyle(&next), option);
    }
    // An icon that the style does not keep is not kept in the store either.
    DrawingStore store(cache, install);
    EXPECT_FALSE(FlatStyle::keepsPicturesOf(store, {QStyle::SP_DialogOkButton}, false));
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
    // If Fusion had no animation itself, the zero expected from the flat style would prove
    // nothing.
    ASSERT_GT(duration(*fusion, &fixed), 0);
    EXPECT_EQ(duration(flat, &fixed), 0);
    // A tool bar is movable by default, and a dock can be dragged. Without a widget the style
    // cannot tell, so Fusion's duration stands there as well.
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
        // The system clip is in device coordinates and does not follow the painter's translation,
        // so the region is moved by hand. A widget's repaint reaches the style in the same way.
        painter.paintEngine()->setSystemClip(repainted.translated(moved));
        painter.translate(moved);
        flat.drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, nullptr);
        return picture;
    };
    // Moving the rectangle back cancels the translation inside painted, so the clip covers exactly
    // the whole picture of 330 by 240.
    const QImage whole = painted(QRect(QPoint(), QSize(330, 240)).translated(-moved));
    // Inside the outline, across it, at a corner, and both at once.
    const QRect inside(100, 100, 20, 10);
    // The frame's left edge is at x 10 and its last pixel at 309, 219. The second part spans x 7
    // to 18, the third covers the lower right corner, and the last has two rectangles far apart,
    // so treating it as one bounding rectangle is tried too.
    for (const QRegion& part :
         {QRegion(inside), QRegion(7, 100, 12, 6), QRegion(304, 214, 8, 8), QRegion(inside) + QRect(10, 20, 6, 6)}) {
        const QImage picture = painted(part);
        // The rest of the picture stays red because of the clip, so the comparison is limited to
        // the rectangles that were repainted.
        for (const QRect& rect : part)
            EXPECT_EQ(picture.copy(rect.translated(moved)), whole.copy(rect.translated(moved)))
                << rect.x() << ',' << rect.y();
    }
}

TEST(FlatStyle, ATallScrollBarLooksAsFusionPaintsItWhileQtsThreadsAreBusy)
{
    using namespace std::chrono_literals;
    const FlatStyle flat;
    QScrollBar bar(Qt::Vertical);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.subControls = QStyle::SC_All;
    // Painted as the bar paints itself, at its own origin, moved within the window and clipped to its place.
    const auto painted = [&](bool asFusion, qreal scale, QPoint moved) {
        QImage picture(QSize(40, 760) * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        const QRect place = option.rect.translated(moved);
        // The clip counts device pixels, so place and size are both scaled: a bar of 14 by 698
        // moved to 5, 7 becomes 28 by 1396 at 10, 14 for scale 2.
        painter.paintEngine()->setSystemClip(QRect(place.topLeft() * scale, place.size() * scale));
        painter.translate(moved);
        // The qualified call goes past the flat style's own override to the base style. Both
        // paintings thus share one style object, option and widget, and differ just in the code
        // that paints.
        if (asFusion)
            flat.QProxyStyle::drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        else
            flat.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return picture;
    };
    // The dock's bar at the start, its slider almost as long; one in the middle of a long list; hovered, pressed, off.
    struct Case {
        QRect rect;
        int maximum, page, value;
        QStyle::State state;
        QStyle::SubControl active;
    };
    const QStyle::State on = QStyle::State_Enabled;
    // In the first case the slider covers 705 of 712 parts, about 99 percent of its groove. The
    // fourth is one step before the end, with the button for the next line pressed.
    const std::vector<Case> cases{
        {{0, 0, 14, 698}, 7, 705, 0, on, QStyle::SC_None},
        {{0, 0, 17, 733}, 1000, 100, 500, on, QStyle::SC_None},
        {{0, 0, 14, 400}, 1000, 100, 500, on | QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider},
        {{0, 0, 14, 400}, 1000, 100, 999, on | QStyle::State_Sunken, QStyle::SC_ScrollBarAddLine},
        {{0, 0, 14, 97}, 10, 5, 3, QStyle::State_None, QStyle::SC_None}};
    // This fills the option that painted reads by reference, so it must be set before the call to
    // paint. The fixed order of 5 cases, 2 scales and 2 places gives 20 pictures, and both passes
    // depend on that order.
    const auto each = [&](const std::function<void(qreal, QPoint)>& paint) {
        for (const Case& c : cases) {
            option.rect = c.rect;
            option.maximum = c.maximum;
            option.pageStep = c.page;
            option.sliderPosition = option.sliderValue = c.value;
            option.state = c.state;
            option.activeSubControls = c.active;
            for (const qreal scale : {1.0, 2.0}) {
                for (const QPoint moved : {QPoint(), QPoint(5, 7)})
                    paint(scale, moved);
            }
        }
    };
    // Qt's own threads are all at work: a fill that waited for them would wait for that work.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    // With a single thread allowed, one waiting task is enough to occupy the pool.
    pool.setMaxThreadCount(1);
    std::promise<void> done;
    // A task for the pool has to be copyable, which a shared future is and a plain one is not. The
    // limit of three seconds lets a painting that does wait finish late, so the test fails on time
    // instead of hanging.
    pool.start([finished = done.get_future().share()] { finished.wait_for(3s); });
    QElapsedTimer painting;
    painting.start();
    std::vector<QImage> ours;
    // The flat style's pictures are made now, while the pool is blocked. Those of the base style
    // follow after its release, as they may need the pool.
    each([&](qreal scale, QPoint moved) { ours.push_back(painted(false, scale, moved)); });
    const auto took = painting.elapsed();
    // The order counts: release the task, wait until it has ended, then restore the thread count.
    // The pool is global, so a limit of one thread would stay in force for later tests.
    done.set_value();
    pool.waitForDone();
    pool.setMaxThreadCount(threads);
    // A painting that waited would take about three seconds, far above this limit, while a slow
    // machine still has a full second for 20 pictures.
    EXPECT_LT(took, 1000) << "the bars waited for Qt's threads";
    // A gradient's colour may come out one step apart where its position is worked out in another order.
    const auto apart = [](const QImage& one, const QImage& other) {
        // Channels differ by 255 at most, so 256 stands for pictures of unequal size. It also
        // skips the loops, which would otherwise read pixels outside the smaller one.
        int most = one.size() == other.size() ? 0 : 256;
        for (int y = 0; most < 256 && y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y);
                const QRgb b = other.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        return most;
    };
    size_t n = 0;
    each([&](qreal scale, QPoint moved) {
        // The counter steps through the pictures in the order in which the first pass stored them.
        // A difference of one per channel is accepted, and a difference of two fails.
        EXPECT_LE(apart(ours[n++], painted(true, scale, moved)), 1)
            << option.rect.height() << ' ' << option.sliderValue << ' ' << scale << ' ' << moved.y();
    });
}

} // namespace
} // namespace quendral
