#include "ui/widgets/painted_aside.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace quendral {
namespace {

/// A paint that fills its picture with one colour, and notes where and how often it ran.
struct Fill {
    QColor colour;
    std::atomic<int>* made = nullptr;
    std::thread::id* paintedOn = nullptr;
    std::promise<void>* begun = nullptr;
    std::shared_future<void> holdUntil = {};

    void operator()(QPainter& painter) const
    {
        if (begun)
            begun->set_value();
        if (holdUntil.valid())
            holdUntil.wait();
        if (made)
            ++*made;
        if (paintedOn)
            *paintedOn = std::this_thread::get_id();
        painter.fillRect(QRect(0, 0, 1000, 1000), colour);
    }
};

TEST(PaintedAside, MakesThePictureOnAnotherThreadAtTheSizeAndRatioAsked)
{
    PaintedAside aside;
    EXPECT_EQ(aside.picture(), nullptr) << "nothing was asked";
    std::thread::id paintedOn;
    ASSERT_TRUE(aside.ask({40, 12}, 2, Fill{.colour = Qt::red, .paintedOn = &paintedOn}));
    const QImage* picture = aside.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(paintedOn, std::this_thread::get_id());
    EXPECT_EQ(picture->size(), QSize(80, 24));
    EXPECT_EQ(picture->devicePixelRatio(), 2);
    EXPECT_EQ(picture->pixelColor(79, 23), QColor(Qt::red));
}

/// On a coloured ground in the format asked, over an area of the paint's plane that need not begin at its origin, and
/// with the fonts sized for the dots per inch asked.
TEST(PaintedAside, MakesThePictureOnTheGroundAndInTheFormatAsked)
{
    PaintedAside aside;
    const auto paint = [](QPainter& painter) {
        painter.fillRect(QRect(0, 0, 2, 2), Qt::red);
        QFont font;
        font.setPointSize(12);
        painter.fillRect(QRect(-10, 3, 1, QFontMetrics(font, painter.device()).height()), Qt::blue);
    };
    ASSERT_TRUE(aside.ask([] { return QRect(-10, -5, 20, 60); }, 1, paint,
                          {.colour = QColor(0x20, 0x40, 0x60), .format = QImage::Format_RGB32, .dpi = 144}));
    const QImage* picture = aside.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->format(), QImage::Format_RGB32);
    EXPECT_EQ(picture->size(), QSize(20, 60));
    EXPECT_EQ(picture->offset(), QPoint(-10, -5));
    EXPECT_EQ(picture->logicalDpiY(), 144);
    EXPECT_EQ(picture->pixelColor(19, 0), QColor(0x20, 0x40, 0x60)) << "the ground";
    EXPECT_EQ(picture->pixelColor(10, 5), QColor(Qt::red)) << "the plane's origin";
    // 12 points at 144 dots per inch are 24 pixels, and a line of them more.
    EXPECT_EQ(picture->pixelColor(0, 8 + 24), QColor(Qt::blue));
}

/// Taken without waiting, the picture is there only once the worker has made it.
TEST(PaintedAside, APictureTakenWithoutWaitingIsThereOnlyOnceMade)
{
    PaintedAside aside;
    EXPECT_EQ(aside.pictureIfMade(), nullptr) << "nothing was asked";
    std::promise<void> begun;
    std::promise<void> release;
    ASSERT_TRUE(
        aside.ask({8, 8}, 1, Fill{.colour = Qt::black, .begun = &begun, .holdUntil = release.get_future().share()}));
    begun.get_future().wait();
    EXPECT_EQ(aside.pictureIfMade(), nullptr) << "the worker is still painting";
    release.set_value();
    ASSERT_NE(aside.picture(), nullptr);
    const QImage* taken = aside.pictureIfMade();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->pixelColor(0, 0), QColor(Qt::black));

    // Asked anew, the picture made before is not shown any more.
    std::promise<void> begunAgain;
    std::promise<void> releaseAgain;
    aside.ask({8, 8}, 1,
              Fill{.colour = Qt::white, .begun = &begunAgain, .holdUntil = releaseAgain.get_future().share()});
    begunAgain.get_future().wait();
    EXPECT_EQ(aside.pictureIfMade(), nullptr);
    releaseAgain.set_value();
    ASSERT_NE(aside.picture(), nullptr);
    EXPECT_EQ(aside.pictureIfMade()->pixelColor(0, 0), QColor(Qt::white));
}

/// Of the pictures asked while the worker is busy, it makes the last one only, and that is the one taken.
TEST(PaintedAside, MakesOnlyTheLastOfTheAsksThatCameWhileItWasBusy)
{
    PaintedAside aside;
    std::promise<void> begun;
    std::promise<void> release;
    std::atomic<int> made = 0;
    ASSERT_TRUE(aside.ask(
        {8, 8}, 1,
        Fill{.colour = Qt::black, .made = &made, .begun = &begun, .holdUntil = release.get_future().share()}));
    begun.get_future().wait();
    for (int shade = 1; shade <= 10; ++shade)
        aside.ask({8, 8}, 1, Fill{.colour = QColor(shade, 0, 0), .made = &made});
    release.set_value();
    const QImage* picture = aside.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelColor(0, 0), QColor(10, 0, 0));
    EXPECT_EQ(made, 2);
}

/// A widget that goes while its picture is made takes nothing with it, and the worker serves the others on.
TEST(PaintedAside, AWidgetMayGoWhileItsPictureIsMade)
{
    PaintedAside other;
    std::promise<void> begun;
    std::promise<void> release;
    {
        PaintedAside going;
        ASSERT_TRUE(going.ask({8, 8}, 1,
                              Fill{.colour = Qt::black, .begun = &begun, .holdUntil = release.get_future().share()}));
        begun.get_future().wait();
        going.ask({8, 8}, 1, Fill{.colour = Qt::white});
    }
    release.set_value();
    ASSERT_TRUE(other.ask({8, 8}, 1, Fill{.colour = Qt::blue}));
    const QImage* picture = other.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelColor(0, 0), QColor(Qt::blue));
}

/// Once the event loop has ended, the program's threads are waited for: the worker has ended, and the widgets paint
/// themselves.
TEST(PaintedAside, NothingIsMadeAsideOnceTheEventLoopHasEnded)
{
    PaintedAside aside;
    ASSERT_TRUE(aside.ask({8, 8}, 1, Fill{.colour = Qt::black}));
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    EXPECT_FALSE(aside.ask({8, 8}, 1, Fill{.colour = Qt::white}));
    EXPECT_EQ(aside.picture(), nullptr);
}

} // namespace
} // namespace quendral
