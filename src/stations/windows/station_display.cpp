/*
 * Works out what a station's display has to show as one plain value, and paints the panel from
 * that value alone. present() derives the weight text, the state word with its tone and the lane's
 * signals, compares the result with what the display holds, and sets the height and asks for a
 * repaint only when they differ. paintEvent() then draws the weight panel and one cell for each
 * signal below it. Painting reads nothing from the station, so a change becomes visible only
 * through the next present().
 */
#include "stations/windows/station_display.h"

#include "devices/lines/stream_line.h"
#include "lib/translation/translation.h"
#include "stations/indicator/lane.h"
#include "stations/indicator/station.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QPainter>

#include <array>

namespace quendral {
namespace {

// Heights in pixels of the two strips. A full display is 78 high, or 78 + 38 = 116 with a lane; a
// compact one is 66, or 100 with a lane.
constexpr int fullWeightHeight = 78;
constexpr int compactWeightHeight = 66;
constexpr int fullLaneHeight = 38;
constexpr int compactLaneHeight = 34;
constexpr int padding = 10;

// The first condition that holds decides, so the order is a ranking: a station served elsewhere is
// shown as that even when it is off-line too, and an overload hides whether the weight is stable.
std::pair<QString, Tone> stateOf(const Station& station)
{
    const StationView& view = station.view;
    if (!view.servedBy.isEmpty())
        return {translated("Andere werkpost"), Tone::Muted};
    if (gse[station.link.n].isOffLine())
        return {translated("Off-line"), Tone::Muted};
    if (!view.weight)
        return {translated("Geen gewicht"), Tone::Muted};
    if (view.isOverloaded())
        return {translated("Overbelast"), Tone::Bad};
    // No word here, but the weight is still shown. An overload has been reported before this
    // point.
    if (station.link.map.ad_volgdisplay)
        return {{}, Tone::Normal};
    return view.isStable() ? std::pair{translated("Stabiel"), Tone::Good}
                           : std::pair{translated("Onstabiel"), Tone::Bad};
}

/// In the order in which they stand along the lane, from the entry side on.
std::vector<StationDisplay::Signal> laneOf(const Station& station)
{
    const IndicatorLink& link = station.link;
    std::vector<StationDisplay::Signal> lane;
    // The wiring holds pointers to members of the map, so this one function finds the coil and the
    // presence setting of whichever light it is given.
    const auto light = [&](TrafficLight which, const QString& name) {
        const LightWiring& wiring = lightWirings[static_cast<size_t>(which)];
        const bool green = gse.get_coil(link.n, link.map.*wiring.coil);
        if (link.map.*wiring.present)
            lane.push_back({name, green ? translated("Groen") : translated("Rood"), false, green});
    };
    // A status coil of 0 or less means that there is no such barrier, and what was read for it is
    // dropped.
    const auto barrier = [&](const GateWiring& gate) {
        const bool open = gse.get_coil(link.n, link.map.*gate.statusCoil);
        if (link.map.*gate.statusCoil > 0)
            lane.push_back({translated("Slagb. %1").arg(gate.number), open ? translated("Open") : translated("Dicht"),
                            true, open});
    };
    // An empty lane makes present() leave out the strip below the weight.
    if (isStreamProtocol(tSlave[link.n].prot) || link.map.ad_volgdisplay)
        return lane;
    light(TrafficLight::IV, translated("In voor"));
    barrier(gateWirings[0]);
    light(TrafficLight::UA, translated("Uit achter"));
    light(TrafficLight::IA, translated("In achter"));
    barrier(gateWirings[1]);
    light(TrafficLight::UV, translated("Uit voor"));
    // What was last heard of them says nothing any more, nor does this program hear of them while another serves them.
    if (gse[link.n].isOffLine() || !station.view.servedBy.isEmpty()) {
        // The signals stay in the list, so the display keeps its height; paintSignal() shows an
        // empty state as a grey "?".
        for (auto& signal : lane)
            signal.state.clear();
    }
    return lane;
}

/// The faces of the display's texts. Qt loads a font anew for each size and weight.
enum class Face { Weight, CompactWeight, Unit, Name, State, Status, SignalName, SignalState };

// Indexed by the value of Face, so the table must keep the order of the enumerators: Face::Unit is
// 2 and gets 22 pixels, bold.
struct FaceSize {
    int pixels;
    bool bold;
};

constexpr std::array<FaceSize, 8> faceSizes{
    {{60, true}, {54, true}, {22, true}, {11, true}, {16, true}, {12, false}, {11, false}, {12, true}}};

/// Without hinting: fitting each glyph's outline to the pixel grid is most of the time that the display's first paint
/// takes in the font library, glyph by glyph, while its digits and words, bright on a dark panel or grey on a light
/// one, look the same without it.
QFont fontOf(QFont font, Face face)
{
    const FaceSize size = faceSizes[static_cast<size_t>(face)];
    font.setPixelSize(size.pixels);
    font.setBold(size.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Starts from the painter's own font, so the family stays that of the widget.
void useFont(QPainter& painter, Face face)
{
    painter.setFont(fontOf(painter.font(), face));
}

} // namespace

QString weightText(Decimal weight, Decimal scale)
{
    // A scale of 20 gives no decimals, 0.5 gives one, and 0.25 gives two because rounding it to
    // one decimal changes it. Two is the most, also for 0.005.
    return weight.toString(scale == scale.truncated() ? 0 : scale == scale.rounded(1) ? 1 : 2);
}

std::vector<QFont> StationDisplay::compactFonts()
{
    std::vector<QFont> fonts;
    for (const Face face :
         {Face::CompactWeight, Face::Unit, Face::Name, Face::State, Face::SignalName, Face::SignalState})
        fonts.push_back(fontOf(QApplication::font(), face));
    return fonts;
}

StationDisplay::StationDisplay(bool compact) : m_compact(compact)
{
    setObjectName("weight");
    setMinimumWidth(380);
    // There is no lane before the first present(), which sets the height again.
    setFixedHeight(weightHeight());
}

int StationDisplay::weightHeight() const
{
    return m_compact ? compactWeightHeight : fullWeightHeight;
}

int StationDisplay::laneHeight() const
{
    return m_compact ? compactLaneHeight : fullLaneHeight;
}

void StationDisplay::present(const Station& station, const QString& name)
{
    const StationView& view = station.view;
    // A stream indicator counts as scale 1, so its weight has no decimals.
    const Decimal scale = isStreamProtocol(tSlave[station.link.n].prot) ? 1 : station.link.map.ad_schaal;
    const auto [state, tone] = stateOf(station);
    const Content content{
        view.weight ? weightText(*view.weight, scale) : "-", state, view.weegstatus, tone, laneOf(station), name};
    // Stores the new content and compares the one it replaces, so the new value is held on both
    // paths.
    if (std::exchange(m_content, content) == content)
        return;
    setFixedHeight(weightHeight() + (content.lane.empty() ? 0 : laneHeight()));
    // The texts are painted rather than held by labels, so assistive software can get them only
    // from this name.
    setAccessibleName(QStringList{content.weight, "kg", content.state, content.weegstatus}.join(u' '));
    update();
}

void StationDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().base());
    // Half a pixel inwards, the middle of the one-pixel border falls on pixel centres and the
    // border stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    paintWeight(painter);

    // At least four cells, so that a short lane is not stretched: at a width of 380 each is 370 /
    // 4 = 92 wide, and with six signals 61. It also keeps an empty lane from dividing by zero.
    const int each = (width() - padding) / std::max<int>(4, m_content.lane.size());
    QRect place(padding - 2, weightHeight() + 3, each, laneHeight() - 7);
    for (const Signal& signal : m_content.lane) {
        paintSignal(painter, signal, place);
        place.translate(each, 0);
    }
}

void StationDisplay::paintWeight(QPainter& painter) const
{
    const Tone tone = m_content.tone;
    const QRect panel(0, 0, width(), weightHeight());
    painter.setPen(Qt::NoPen);
    // Normal and Good share the black panel; the colour of the digits tells them apart.
    painter.setBrush(tone == Tone::Bad ? QColor(128, 0, 0) : tone == Tone::Muted ? colourOf(tone) : QColor(Qt::black));
    painter.drawRoundedRect(panel, 6, 6);

    constexpr int unitWidth = 34;
    const QRect inner = panel.adjusted(padding, 0, -padding, -4);
    // Leaves room for "kg" on the right and the status line below. In a compact panel 66 - 4 - 8 =
    // 54 pixels remain, exactly the size of its digits.
    const QRect digits = inner.adjusted(0, 0, -unitWidth, -8);
    painter.setPen(tone == Tone::Good ? QColor(128, 255, 0) : QColor(Qt::white));
    useFont(painter, m_compact ? Face::CompactWeight : Face::Weight);
    painter.drawText(digits, Qt::AlignRight | Qt::AlignVCenter, m_content.weight);
    useFont(painter, Face::Unit);
    painter.drawText(inner.adjusted(0, 0, 0, m_compact ? -12 : -16), Qt::AlignRight | Qt::AlignBottom, "kg");
    int stateTop = 8;
    // A name takes the top line, so the state moves down from 8 to 17, and the pen must be set
    // back from the name's paler colour.
    if (!m_content.name.isEmpty()) {
        painter.setPen(pale(colourOf(Tone::Muted)));
        useFont(painter, Face::Name);
        painter.drawText(inner.adjusted(0, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_content.name);
        painter.setPen(tone == Tone::Good ? QColor(128, 255, 0) : QColor(Qt::white));
        stateTop = 17;
    }
    useFont(painter, Face::State);
    painter.drawText(inner.adjusted(0, stateTop, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_content.state);
    painter.setPen(Qt::white);
    useFont(painter, Face::Status);
    // Measured with the font set just before, so useFont() has to come first.
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                     painter.fontMetrics().elidedText(m_content.weegstatus, Qt::ElideRight, inner.width()));
}

void StationDisplay::paintSignal(QPainter& painter, const Signal& signal, QRect place) const
{
    // An empty state goes before letsPass, which may still hold an old value.
    const QColor colour = colourOf(signal.state.isEmpty() ? Tone::Muted : signal.letsPass ? Tone::Good : Tone::Bad);
    const QRectF symbol(place.left() + 1, place.bottom() - 13, 12, 12);
    if (signal.isBarrier) {
        const QPointF hinge = symbol.topLeft() + QPointF(1, 6);
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(hinge, hinge + QPointF(0, 6));
        // From the hinge the arm points up when open and lies level when shut.
        painter.drawLine(hinge, hinge + (signal.letsPass ? QPointF(8, -6) : QPointF(11, 0)));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(symbol);
    }
    painter.setPen(colourOf(Tone::Muted));
    useFont(painter, Face::SignalName);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop, signal.name);
    painter.setPen(colour);
    useFont(painter, Face::SignalState);
    // Starts 18 pixels in, clear of the symbol.
    painter.drawText(place.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom,
                     signal.state.isEmpty() ? "?" : signal.state);
}

} // namespace quendral
