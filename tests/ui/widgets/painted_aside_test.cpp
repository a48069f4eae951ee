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
