/*
 * Sends the queued commands of the touch displays over one line and files their replies. Each tick
 * offers the displays a turn while no reply is awaited; serve takes one command, and the line then
 * waits for that display. m_awaited holds its number, or 0 for none, and returns to 0 when its
 * reply is filed or the retries run out.
 */
#include "devices/lines/touch_line.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"

namespace quendral {

void TouchLine::start()
{
    m_send.start(intervalSetting(sysvar.sendts));
}

void TouchLine::tick()
{
    if (appl.stoptimers)
        m_send.stop();
    else if (m_awaited == 0)
        m_turns.offer([this](int t) { return serve(t); });
}

bool TouchLine::serve(int t)
{
    const QByteArray frame = gse.touch[t].takeExclusiveOrQueued();
    // In simulation the command leaves the queue without being sent, and still counts as a turn.
    if (!frame.isEmpty() && !appl.sim) {
        m_awaited = t;
        tsLastCommand = frame;
        tsretrys = 0;
        m_view.sent = RTU2Hex(frame).left(200);
        m_view.status = "Sending";
        transmit();
    }
    return !frame.isEmpty();
}

void TouchLine::transmit()
{
    m_timeOut.startOnce(intervalSetting(sysvar.tstimeout));
    m_reader.clear();
    write(tsLastCommand);
}

void TouchLine::receive(const QByteArray& bytes)
{
    if (m_awaited == 0) {
        gse.messageadd("ONCOMM WHILE NOT WAIT TS");
        return;
    }
    const QString soFar = RTU2Hex(m_reader.pending() + bytes).left(200);
    gse.messageadd("comm event : " + soFar);
    m_view.received = soFar;
    for (const QByteArray& reply : m_reader.feed(bytes)) {
        // Tested for each reply, since the one before may have ended the wait.
        if (m_awaited != 0)
            receivedts(reply);
    }
}

void TouchLine::receivedts(const QByteArray& reply)
{
    const int t = GetTS(reply[0]);
    if (!checkDeviceNumber(t, "Foutieve TouchDisplay - ontvangst TS")) {
        gse.messageadd(QString("RETRY TS AFTER DECODE (R%1) : %2").arg(tsretrys).arg(RTU2Hex(reply)));
        retry();
        return;
    }
    gse.touch[t].file(reply);
    gse.messageadd("received command : " + RTU2Hex(reply));
    // A reply from another display is filed too, but the wait goes on.
    if (t == m_awaited)
        endWait();
}

void TouchLine::retry()
{
    // Must come before transmit, which empties the reader.
    traceBadRtu(m_reader.pending());
    // With rturetrys at 3 a command goes out four times before its display is set off-line.
    if (tsretrys >= sysvar.rturetrys) {
        gse.touch.tssetoffline(m_awaited);
        endWait();
        return;
    }
    m_view.status = "Retry " + QString::number(++tsretrys);
    transmit();
}

void TouchLine::endWait()
{
    m_awaited = 0;
    m_timeOut.stop();
}

bool TouchLine::isSuspect() const
{
    for (int t = 1; t <= lastDevice; ++t) {
        if (gse.touch[t].OffLine)
            return m_awaited == 0;
    }
    return false;
}

} // namespace quendral
