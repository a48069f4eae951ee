#include "sim/devices/indicator.h"

#include "devices/frames/control_characters.h"
#include "devices/lines/stream_line.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "sim/devices/modbus_indicator.h"

namespace quendral::sim {
namespace {

constexpr Milliseconds betweenFrames = 100ms;

} // namespace

StreamIndicator::StreamIndicator(BytePort& port, IndicatorProtocol protocol) : Indicator(port), m_protocol(protocol)
{
    if (protocol != IndicatorProtocol::Orbisant)
        m_stream.start(betweenFrames);
}

void StreamIndicator::receive(const QByteArray& bytes)
{
    m_heard = m_heard.right(1) + bytes;
    if (m_protocol == IndicatorProtocol::Orbisant && m_heard.contains("SX"))
        m_stream.start(betweenFrames);
    if (m_protocol == IndicatorProtocol::Korvalen && bytes.contains('Z'))
        scale.zero();
}

QByteArray StreamIndicator::frame() const
{
    const auto weight = [this](int width) { return scale.reading().toString(0).toLatin1().rightJustified(width); };
    // These protocols cannot say "overload"; they just never say "stable" then.
    const bool stable = scale.isStable() && !scale.isOverloaded();
    if (m_protocol == IndicatorProtocol::Vanst)
        return ascii::STX + QByteArray(stable ? " 0   " : " 4   ") + weight(8) + ascii::ETX;
    if (m_protocol == IndicatorProtocol::Orbisant)
        return ascii::STX + weight(9) + " kg       " + (stable ? "30" : "31") + ascii::CR;
    const char status = !stable ? 'b' : scale.reading().isZero() ? 'h' : '`';
    return ascii::STX + weight(6) + " kg   " + status + ascii::ETX;
}

Aanduid standardWiring()
{
    static const QRegularExpression dataLine("^[^#]");
    const QStringList lines = readLines(shippedData("starter/aanduid.tsv")).filter(dataLine);
    const QStringList names = lines.value(0).split(u'\t');
    const QStringList cells = lines.value(1).split(u'\t');
    Aanduid wiring;
    for (qsizetype at = 0; at < names.size(); ++at)
        wiring.set(names[at], Value::parse(wiring.get(names[at]).type(), cells.value(at)).value());
    return wiring;
}

Indicator& addIndicator(Bus& bus, IndicatorProtocol protocol, int slave, const Aanduid& wiring)
{
    if (isStreamProtocol(protocol))
        return bus.add<StreamIndicator>(protocol);
    return bus.add<ModbusIndicator>(protocol, slave, wiring);
}

} // namespace quendral::sim
