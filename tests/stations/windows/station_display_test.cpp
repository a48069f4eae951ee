#include "stations/windows/station_display.h"

#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

namespace quendral {
namespace {

using Content = StationDisplay::Content;
using Signal = StationDisplay::Signal;

/// Paints nothing, and counts the pictures and the texts painted on it.
class PaintsSeen final : public QPaintDevice {
public:
    explicit PaintsSeen(QSize size) : m_size(size) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    int pictures() const { return m_engine.pictures; }
    int texts() const { return m_engine.texts; }

private:
    struct Engine final : QPaintEngine {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
        Type type() const override { return User; }

        int pictures = 0;
        int texts = 0;
    };

    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return devicePixelRatioFScale();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        default: return QPaintDevice::metric(metric);
        }
    }

    QSize m_size;
    mutable Engine m_engine;
};

/// A display on a window of the colour that a station in manual mode has, which its corners let through.
struct Shown {
    explicit Shown(bool compact, int width = 420) : display(new StationDisplay(compact))
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(128, 0, 0));
        window.setPalette(palette);
        display->setParent(&window);
        display->move(5, 5);
        display->resize(width, display->height());
        window.resize(width + 10, 150);
        window.show();
    }

    /// The window as it is on screen, its display from its picture where it has one.
    QImage onScreen()
    {
        QImage image(window.size(), QImage::Format_RGB32);
        window.render(&image);
        return image;
    }

    /// The same window, with its display painted on this thread.
    QImage paintedHere()
    {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(QColor(128, 0, 0));
        QPainter painter(&image);
        painter.translate(display->pos());
        display->paint(painter);
        return image;
    }

    /// Whether its display was shown from its picture.
    bool showsPicture()
    {
        PaintsSeen seen(display->size());
        display->render(&seen);
        return seen.pictures() == 1 && seen.texts() == 0;
    }

    QWidget window;
    StationDisplay* display;
};

const std::vector<Signal> lane{{"In voor", "Groen", false, true},
                               {"Slagb. 1", "Dicht", true, false},
                               {"Uit achter", "Rood", false, false},
                               {"Slagb. 2", "Open", true, true}};

std::vector<Signal> offLine(std::vector<Signal> signals)
{
    for (Signal& signal : signals)
        signal.state.clear();
    return signals;
}

/// Its picture is made on a worker, and is to the pixel what it paints itself on the main thread, in every look.
TEST(StationDisplay, ItsPictureIsWhatItPaintsItself)
{
    const QString longStatus = "Wacht op de chauffeur: badge 000123 voor klant Bouwbedrijf Van den Broeck en Zonen, "
                               "product 101 Betonpuin, herkomst Werf Kortrijk-Noord";
    const Content contents[] = {
        {"12 340", "Stabiel", "", Tone::Good, {}},
        {"12 345", "Onstabiel", "Wachten op weging", Tone::Bad, lane, "Weegbrug 1"},
        {"-", "Off-line", "", Tone::Muted, offLine(lane), "Weegbrug 2"},
        {"8 020", "", "Volgdisplay", Tone::Normal, {}, "Paneel 3"},
        {"60 000", "Overbelast", longStatus, Tone::Bad, {lane[0], lane[1]}},
        {"-", "Geen gewicht", longStatus, Tone::Muted, lane, "Weegbrug 4"},
        {"1 234,5", "Andere werkpost", "Weegbrug 1 wordt bediend door werkpost POST1", Tone::Muted, offLine(lane)},
    };
    for (const bool compact : {false, true}) {
        for (const Content& content : contents) {
            SCOPED_TRACE(testing::Message() << (compact ? "compact " : "full ") << content.state.toStdString() << " "
                                            << content.name.toStdString());
            Shown shown(compact);
            shown.display->present(content);
            ASSERT_TRUE(shown.showsPicture());
            EXPECT_EQ(shown.onScreen(), shown.paintedHere());
        }
    }
}

/// However quickly the weights come, the display shows the last one presented, at its size and in its palette now.
TEST(StationDisplay, ShowsTheLastWeightPresentedAtItsSizeAndInItsPaletteNow)
{
    Shown shown(true);
    for (int weight = 1000; weight <= 1200; weight += 20)
        shown.display->present({QString::number(weight), "Onstabiel", "", Tone::Bad, lane, "Weegbrug 1"});
    EXPECT_EQ(shown.display->content().weight, "1200");
    ASSERT_TRUE(shown.showsPicture());
    EXPECT_EQ(shown.onScreen(), shown.paintedHere());

    const QImage narrow = shown.onScreen();
    shown.window.resize(560, 150);
    shown.display->resize(540, shown.display->height());
    ASSERT_TRUE(shown.showsPicture());
    const QImage wide = shown.onScreen();
    EXPECT_EQ(wide, shown.paintedHere());
    EXPECT_NE(wide.copy(QRect(QPoint(), narrow.size())), narrow) << "the weight moved along to the right";

    // A new palette is a new picture too: the lights and barriers stand on its base.
    QPalette palette = shown.window.palette();
    palette.setColor(QPalette::Base, QColor(255, 250, 205));
    shown.window.setPalette(palette);
    ASSERT_TRUE(shown.showsPicture());
    EXPECT_EQ(shown.onScreen(), shown.paintedHere());
    EXPECT_NE(shown.onScreen(), wide);
}

/// A display that is not to be seen asks for no picture: once shown it asks, and meanwhile it paints itself.
TEST(StationDisplay, AHiddenDisplayPaintsItselfUntilItIsShown)
{
    Shown shown(false);
    shown.display->present({"500", "Stabiel", "", Tone::Good, {}});
    shown.window.hide();
    shown.display->present({"520", "Stabiel", "", Tone::Good, {}});
    EXPECT_FALSE(shown.showsPicture());
    EXPECT_EQ(shown.onScreen(), shown.paintedHere());
    shown.window.show();
    ASSERT_TRUE(shown.showsPicture());
    EXPECT_EQ(shown.onScreen(), shown.paintedHere());
}

} // namespace
} // namespace quendral
