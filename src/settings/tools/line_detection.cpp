#include "settings/tools/line_detection.h"

#include "devices/frames/modbus.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/io/ports/port_map.h"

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

QString portName(int port)
{
    return "COM" + QString::number(port);
}

/// A port that ports.ini does not list leads nowhere: there is nothing to find on it.
bool isListed(int port)
{
    return lineOfPort(portName(port)).has_value();
}

/// A register reply of that slave with at least one byte. An echo of the probe has "00" where the count is.
bool answers(const QByteArray& frame, int slave)
{
    return frame.mid(1, 2).toInt() == slave && frame.mid(3, 2) == "03" && frame.mid(5, 2).toInt() > 0;
}

/// The same indicator: one port, one address.
bool isSamePlace(const LineDetection::Probe& one, const LineDetection::Probe& other)
{
    return one.port == other.port && one.slave == other.slave;
}

/// Some adapters get through at both line settings: an indicator is one, whatever settings it answered at.
std::vector<LineDetection::Probe> onePerPlace(const std::vector<LineDetection::Probe>& answers)
{
    std::vector<LineDetection::Probe> places;
    for (const LineDetection::Probe& answer : answers) {
        if (std::ranges::none_of(places, [&](const auto& place) { return isSamePlace(place, answer); }))
            places.push_back(answer);
    }
    return places;
}

/// "9600,E,7,1" is "9600,e,7,1"; a text that reads as no settings is like no other.
bool sameSettings(const QString& one, const QString& other)
{
    try {
        return LineSettings::parse(one) == LineSettings::parse(other);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

void LineDetection::start(PortLoan loan)
{
    stop();
    m_loan = std::move(loan);
    m_outcome = {};
    m_opened.clear();
    m_answers.clear();
    m_rows.clear();
    m_lineInUse = false;
    for (int row = 1; ms_slaveN.has(row); ++row) {
        if (!isOnSerialLine(row))
            continue;
        m_rows.push_back(row);
        m_lineInUse |= sysvar.aanduiderN[row];
    }
    m_linePort = ms_comportgse;
    m_lineSettings = ms_compar;
    sendNextProbe();
}

void LineDetection::stop()
{
    m_timeout.stop();
    m_port.reset();
    DetectIndex = 0;
    m_loan.giveBack();
}

bool LineDetection::searches(int port)
{
    return port >= 1 && port <= ports;
}

void LineDetection::finish()
{
    stop();
    for (int port = 1; port <= ports; ++port) {
        if (m_opened.contains(port))
            m_outcome.notSearched.erase(port);
    }
    // An indicator in use on a port that could not be searched may well be there and weighing: its row is no
    // proposal of ours to clear, and the indicators found elsewhere cannot share its line.
    const bool searchedTheLine =
        m_linePort <= 0 || m_opened.contains(m_linePort) || (searches(m_linePort) && !isListed(m_linePort));
    if (m_lineInUse && !searchedTheLine) {
        m_outcome.kept = m_linePort;
        m_outcome.elsewhere = onePerPlace(m_answers);
    } else {
        write(chosenLine());
    }
    onDone();
}

LineDetection::Probe LineDetection::chosenLine() const
{
    if (m_answers.empty())
        return {};
    const auto isOn = [](int port) { return [port](const Probe& answer) { return answer.port == port; }; };
    const int port = std::ranges::any_of(m_answers, isOn(m_linePort)) ? m_linePort : m_answers.front().port;
    // An indicator that gets through at both settings stays at those that the line had.
    if (port == m_linePort && std::ranges::any_of(m_answers, [&](const Probe& answer) {
            return answer.port == port && sameSettings(answer.settings, m_lineSettings);
        }))
        return {.settings = m_lineSettings, .port = port};
    const auto last = std::ranges::find_if(m_answers.rbegin(), m_answers.rend(), isOn(port));
    return {.settings = last->settings, .port = port};
}

void LineDetection::write(const Probe& line)
{
    std::vector<Probe>& found = m_outcome.found;
    std::vector<Probe> left;
    for (const Probe& answer : onePerPlace(m_answers)) {
        const bool onTheLine = answer.port == line.port && std::ranges::any_of(m_answers, [&](const Probe& heard) {
                                   return isSamePlace(heard, answer) && sameSettings(heard.settings, line.settings);
                               });
        (onTheLine && found.size() < m_rows.size() ? found : left).push_back(answer);
    }
    m_outcome.elsewhere = std::move(left);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const bool isFound = i < found.size();
        sysvar.aanduiderN[m_rows[i]] = isFound;
        ms_slaveN[m_rows[i]] = isFound ? found[i].slave : 0;
    }
    ms_comportgse = line.port;
    ms_compar = line.settings;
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
    if (DetectIndex == probeCount)
        return finish();
    ++DetectIndex;
    m_timeout.startOnce(patience);
    m_reader.clear();
    const Probe next = probe();
    m_port = makeComPort(next.port, next.settings);
    m_port->holder = translated("Detect");
    m_port->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
    try {
        m_port->open();
        m_opened.insert(next.port);
        m_port->write(modbus::Message::read(next.slave, modbus::Function::ReadRegisters, 0, 1).toAscii());
    } catch (const PortError& error) {
        // A port that is missing or in use has no indicator to offer now; one that ports.ini lists is told at the end.
        if (isListed(next.port))
            m_outcome.notSearched.try_emplace(next.port, error.message());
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
    m_answers.push_back(answered);
}

} // namespace quendral
