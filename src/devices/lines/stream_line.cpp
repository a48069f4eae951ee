/*
 * Turns the frames that come in on a line into weight readings for indicator `m_n`, in one of
 * three protocols. `receive` strips and decodes each frame, and `take` files the reading and
 * starts the silence timer over; when that runs out, `silence` puts the indicator off-line. Queued
 * commands go out on a Korvalen line only, on a timer of their own.
 */
#include "devices/lines/stream_line.h"

#include "devices/frames/control_characters.h"
#include "devices/hubs/gse.h"
#include "devices/lines/comm_log.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"

namespace quendral {

using enum IndicatorProtocol;

bool isStreamProtocol(IndicatorProtocol protocol)
{
    return protocol == Korvalen || protocol == Vanst || protocol == Orbisant;
}

StreamLine::StreamLine(int n, IndicatorProtocol protocol, LineView& view, CommLog& log)
    : m_n(n),
      m_protocol(protocol),
      m_view(view),
      m_log(log),
      m_reader(ascii::STX, protocol == Orbisant ? ascii::CR : ascii::ETX)
{
    // Runs from construction on, so an indicator that never sends a readable frame goes off-line
    // too.
    m_silence.start(intervalSetting(sysvar.timeout));
    if (protocol == Korvalen)
        m_send.start(intervalSetting(sysvar.sendgse));
}

void StreamLine::opened()
{
    // Half a frame from before the port was closed must not join what comes in now.
    m_reader.clear();
    if (m_protocol == Orbisant) {
        write("SX\r\n");
        gse.messageadd("Start AE 44");
    }
}

void StreamLine::receive(const QByteArray& bytes)
{
    for (const QByteArray& framed : m_reader.feed(bytes)) {
        // Takes off the start and end characters: a frame of 12 bytes leaves 10.
        const QByteArray frame = framed.mid(1, framed.size() - 2);
        m_view.received = shownFrame(frame);
        if (m_protocol != Korvalen)
            m_log.logcomm("ADR", "R:0" + QByteArray::number(m_n) + "*->" + frame);
        if (const auto reading = decode(frame))
            take(*reading);
        else
            m_log.logcomm("ADE", "Ongeldig bericht : " + frame);
    }
}

std::optional<WeightReading> StreamLine::decode(const QByteArray& frame)
{
    if (m_protocol == Korvalen)
        return m_korvalen.decodekorvalen(frame, sysvar.korvalenreadstable);
    return m_protocol == Vanst ? decodevanst(frame) : decode_ae44(frame);
}

void StreamLine::take(const WeightReading& reading)
{
    gse[m_n].Weight = reading;
    // Only a frame that could be decoded starts the wait over; unreadable traffic lets the silence
    // run on.
    m_silence.start(m_silence.interval());
    if (m_protocol == Orbisant)
        gse.messageadd("Vanst 2 Reset");
    // A Korvalen frame speaks for all indicators.
    for (int n = 1; n <= lastDevice; ++n) {
        if (n == m_n || m_protocol == Korvalen)
            gse[n].OffLine = gse[n].Unheard = false;
    }
}

void StreamLine::silence()
{
    if (m_n == 2)
        gse.messageadd("Set offline vanst 2");
    gse.setoffline(m_n);
}

/// A Korvalen line carries queued commands as they are, and nobody answers them.
void StreamLine::sendCommand()
{
    if (appl.stoptimers || appl.sim)
        return;
    m_turns.offer([this](int n) {
        const IndicatorProtocol protocol = tSlave[n].prot;
        const bool isOnThisLine = protocol != Tcp && protocol != Vanst && protocol != Orbisant;
        // The idle and protocol tests come before the taking, so the commands of an indicator that
        // fails them stay queued.
        const QByteArray command = isOnThisLine && gse[n].Idle ? gse[n].takeExclusiveOrQueued() : QByteArray();
        if (command.isEmpty())
            return false;
        write(command);
        m_log.logcomm("ADS", command);
        return true;
    });
}

bool StreamLine::isSuspect() const
{
    // No reply is awaited on this line, so being off-line is reason enough for `recover` to close
    // the port.
    return gse[m_n].OffLine;
}

} // namespace quendral
