/*
 * Animates and draws the side view of a bridge. present() copies the last picture, moves the truck
 * and the barriers one step towards the state of the indicator, and asks for a repaint only if the
 * copy differs. paintEvent() draws from that stored picture and asks the indicator only whether it
 * is a Modbus one, which alone has lights and barriers. The helpers work in scene units, which the
 * painter scales to the widget.
 */
#include "sim/window/bridge_scene.h"

#include "lib/translation/translation.h"
#include "sim/devices/modbus_indicator.h"
#include "ui/style/tone.h"

#include <QPainter>

namespace quendral::sim {
namespace {

// The scene is drawn in these units, and scaled to fit.
constexpr QSize scene(640, 210);
// The height of the road's surface. As y grows downwards, what stands on the road is drawn at road
// minus its height.
constexpr int road = 160;
constexpr int middle = scene.width() / 2;

const QColor steel(0x5b, 0x66, 0x72);
const QColor asphalt(0x39, 0x41, 0x4a);

double towards(double from, double to, double step)
{
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

void box(QPainter& painter, QRectF place, const QColor& colour, double radius = 3)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(place, radius, radius);
}

void write(QPainter& painter, QRect place, const QString& text, const QColor& colour, int pixels)
{
    QFont font = painter.font();
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(place, Qt::AlignCenter, text);
}

void caption(QPainter& painter, int x, const QString& name, const QString& state)
{
    write(painter, {x - 40, road + 10, 80, 36}, name + '\n' + state, Qt::white, 11);
}

// The truck reaches from x - 100 to x + 100, with the cab on the right, the way it drives. The
// distance in paintEvent() counts on that half length of 100.
void paintTruck(QPainter& painter, double x)
{
    box(painter, {x - 100, road - 78, 146, 54}, colourOf(Tone::Accent));
    box(painter, {x - 100, road - 25, 196, 9}, asphalt);
    box(painter, {x + 52, road - 68, 48, 50}, QColor(0xe8, 0x9c, 0x1c), 7);
    box(painter, {x + 72, road - 61, 24, 19}, QColor(0xdd, 0xee, 0xfa));
    for (const int axle : {-76, -50, 20, 76}) {
        box(painter, {x + axle - 11, road - 24, 22, 22}, Qt::black, 11);
        box(painter, {x + axle - 4, road - 17, 8, 8}, Qt::lightGray, 4);
    }
}

// One of the two lamps is always lit: red on top whenever green is false. The other is drawn in
// the colour of the post.
void paintLight(QPainter& painter, int x, bool green, const QString& name)
{
    box(painter, QRectF(x - 2, road - 70, 4, 70), steel, 0);
    box(painter, QRectF(x - 12, road - 114, 24, 46), asphalt, 6);
    box(painter, QRectF(x - 8, road - 109, 16, 16), green ? steel : QColor(0xff, 0x45, 0x3a), 8);
    box(painter, QRectF(x - 8, road - 89, 16, 16), green ? QColor(0x3d, 0xe0, 0x5a) : steel, 8);
    caption(painter, x, name, green ? translated("Groen") : translated("Rood"));
}

void paintBarrier(QPainter& painter, int x, double raised, int number)
{
    // The origin moves to the hinge, so that the arm of five stripes of 13 units turns about its
    // end. A negative angle lifts it: raised 0.5 gives 42.5 degrees. Without the restore the post
    // and the caption would turn as well.
    painter.save();
    painter.translate(x - 22, road - 32);
    painter.rotate(-85 * raised);
    for (int stripe = 0; stripe < 5; ++stripe)
        box(painter, QRectF(stripe * 13, -3, 13, 6), stripe % 2 ? QColor(Qt::white) : colourOf(Tone::Bad), 0);
    painter.restore();
    box(painter, QRectF(x - 29, road - 40, 14, 40), steel);
    caption(painter, x, translated("Slagb. %1").arg(number), raised > 0.5 ? translated("Open") : translated("Dicht"));
}

} // namespace

BridgeScene::BridgeScene(const Indicator& indicator) : m_indicator(indicator)
{
    setMinimumSize(scene);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BridgeScene::present()
{
    Picture next = m_picture;
    const bool isLoaded = !m_indicator.scale.load().isZero();
    // An empty bridge with the truck at -1 is at rest; without this test a truck would drive by
    // without end. With a load the truck goes to 0, in about 25 frames from -1. Once the load is
    // gone it drives on to 1, also if it had not reached the middle yet.
    if (isLoaded || next.truck > -1)
        next.truck = towards(next.truck, isLoaded ? 0 : 1, 0.04);
    // Out of sight on the right, it goes back to wait on the left, ready for the next load.
    if (next.truck == 1)
        next.truck = -1;
    next.weight = m_indicator.scale.reading().toString() + " kg";
    if (const auto* modbus = dynamic_cast<const ModbusIndicator*>(&m_indicator)) {
        const Aanduid& wiring = modbus->wiring;
        // The order is that of the lights from left to right, and paintEvent() takes them by the
        // same index.
        next.green = {modbus->coil(wiring.ad_ilichtiv), modbus->coil(wiring.ad_ilichtua),
                      modbus->coil(wiring.ad_ilichtia), modbus->coil(wiring.ad_ilichtuv)};
        // Open or closed counts as 1 or 0, so a barrier takes about ten frames for its whole way,
        // and turns back halfway if the device changes its mind.
        for (const int n : {1, 2})
            next.barriers[n - 1] = towards(next.barriers[n - 1], modbus->barrierIsOpen(n), 0.1);
    }
    // Stores the new picture and compares the old one with it. next is copied, not moved, so it is
    // still whole for the comparison.
    if (std::exchange(m_picture, next) != next)
        update();
}

void BridgeScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0xdc, 0xea, 0xf6));
    // The smaller of the two ratios keeps the proportions and lets all of the scene fit. A widget
    // of 1280 by 630 gives min(2, 3) = 2; the scene then fills the width and stands at the bottom,
    // with 210 pixels of sky above it.
    const double zoom = std::min(double(width()) / scene.width(), double(height()) / scene.height());
    painter.translate((width() - zoom * scene.width()) / 2, height() - zoom * scene.height());
    painter.scale(zoom, zoom);

    // Much wider than the scene, so that the road also runs through the margins beside it.
    box(painter, QRectF(-width(), road, 3 * width(), scene.height()), asphalt, 0);
    box(painter, QRectF(middle - 115, road - 3, 230, 11), QColor(0xa9, 0xb4, 0xbf));
    box(painter, QRectF(middle - 85, 14, 170, 44), Qt::black, 6);
    write(painter, {middle - 85, 14, 170, 44}, m_picture.weight, QColor(0xff, 0xb0, 0x20), 28);

    if (dynamic_cast<const ModbusIndicator*>(&m_indicator)) {
        paintLight(painter, 36, m_picture.green[0], translated("In voor"));
        paintBarrier(painter, 104, m_picture.barriers[0], 1);
        paintLight(painter, 178, m_picture.green[1], translated("Uit achter"));
        paintLight(painter, 462, m_picture.green[2], translated("In achter"));
        paintBarrier(painter, 532, m_picture.barriers[1], 2);
        paintLight(painter, 604, m_picture.green[3], translated("Uit voor"));
    }
    // Painted last, so that the truck passes in front of the lights and barriers. Its middle goes
    // from 320 - 420 = -100 to 320 + 420 = 740, where its 200 units lie just outside the scene.
    if (m_picture.truck > -1)
        paintTruck(painter, middle + m_picture.truck * (middle + 100));
}

} // namespace quendral::sim
