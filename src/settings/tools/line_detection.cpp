#include "settings/tools/line_detection.h"

#include "devices/frames/modbus.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"

namespace quendral {
namespace {

constexpr int slavesPerPort = 9;
constexpr int ports = 4;
constexpr std::array lineSettings{"9600,n,8,1", "9600,e,7,1"};
static_assert(slavesPerPort * ports * lineSettings.size() == LineDetection::probeCount);

/// Rows of an indicator on TCP belong to no serial port: the search leaves them as they are.
bool isOnSerialLine(int row)
{
    return sysvar.gseNprot[row] != int(IndicatorProtocol::Tcp);
}

/// A register reply of that slave with at least one byte. An echo of the probe has "00" where the count is.
bool answers(const QByteArray& frame, int slave)
{
    return frame.mid(1, 2).toInt() == slave && frame.mid(3, 2) == "03" && frame.mid(5, 2).toInt() > 0;
}

} // namespace

void LineDetection::start()
{
    stop();
    m_found.clear();
    m_rows.clear();
    for (int row = 1; ms_slaveN.has(row); ++row) {
        if (!isOnSerialLine(row))
            continue;
        m_rows.push_back(row);
        sysvar.aanduiderN[row] = false;
        ms_slaveN[row] = 0;
    }
    ms_comportgse = 0;
    ms_compar.clear();
    sendNextProbe();
}

void LineDetection::stop()
{
    m_timeout.stop();
    m_port.reset();
    DetectIndex = 0;
}

LineDetection::Probe LineDetection::probe() const
{
    const int before = DetectIndex - 1;
    return {.settings = lineSettings.at(before / (slavesPerPort * ports)),
            .port = before / slavesPerPort % ports + 1,
            .slave = before % slavesPerPort + 1};
}

void LineDetection::sendNextProbe()
{
    if (DetectIndex == probeCount) {
        stop();
        return onDone();
    }
    ++DetectIndex;
    m_timeout.startOnce(patience);
    m_reader.clear();
    const Probe next = probe();
    m_port = makeComPort(next.port, next.settings);
    m_port->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
    try {
        m_port->open();
        m_port->write(modbus::Message::read(next.slave, modbus::Function::ReadRegisters, 0, 1).toAscii());
    } catch (const PortError&) {
        // A port that is missing or in use has no indicator to offer.
    }
    onProgress();
}

void LineDetection::receive(const QByteArray& bytes)
{
    for (const QByteArray& frame : m_reader.feed(bytes)) {
        if (answers(frame, probe().slave)) {
            record(probe());
            return m_timeout.startOnce(0ms); // The port cannot be replaced inside its own handler.
        }
        showNotice(translated("rejected : %1").arg(QString::fromLatin1(frame.trimmed())));
    }
}

void LineDetection::record(const Probe& answered)
{
    // Some adapters get through at both line settings; two stations on one indicator would weigh every load twice.
    const bool isKnown = std::ranges::any_of(
        m_found, [&](const Probe& found) { return found.port == answered.port && found.slave == answered.slave; });
    if (!isKnown) {
        if (m_found.size() == m_rows.size())
            return;
        const int row = m_rows[m_found.size()];
        m_found.push_back(answered);
        sysvar.aanduiderN[row] = true;
        ms_slaveN[row] = answered.slave;
    }
    ms_comportgse = answered.port;
    ms_compar = answered.settings;
}

} // namespace quendral
