#include "devices/lines/badge_line.h"

#include "devices/hubs/badge.h"
#include "devices/lines/comm_log.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"

namespace quendral {

void BadgeLine::start()
{
    // The line before this one may have been closed with a frame under way.
    for (int reader = 1; reader <= lastDevice; ++reader)
        badge[reader].Busy = false;
    CheckTimer.start(intervalSetting(sysvar.sendbadge));
}

void BadgeLine::tick()
{
    if (appl.stoptimers)
        CheckTimer.stop();
    if (appl.stoptimers || m_awaited != 0)
        return;
    for (int reader = 1; reader <= lastDevice; ++reader) {
        if (badge[reader].Idle && m_held.contains(reader))
            badge[reader].file(m_held.extract(reader).mapped());
    }
    m_turns.offer([this](int reader) { return serve(reader); });
}

bool BadgeLine::serve(int reader)
{
    const QByteArray frame = badge[reader].Idle ? badge[reader].takeExclusiveOrQueued() : QByteArray();
    if (frame.isEmpty() || appl.sim)
        return !frame.isEmpty();

    m_awaited = reader;
    badge[reader].Busy = true;
    BadgeLastCommand = frame;
    badgeretrys = 0;
    m_view = {.sent = shownFrame(frame), .received = {}, .status = "Sending"};
    transmit("BDS");
    return true;
}

void BadgeLine::transmit(const QByteArray& logType)
{
    BadgeTimeOut.startOnce(intervalSetting(sysvar.timeout));
    m_reader.clear();
    write(BadgeLastCommand);
    m_log.logcomm(logType, BadgeLastCommand);
}

void BadgeLine::receive(const QByteArray& bytes)
{
    bool failed = false;
    for (const QByteArray& frame : m_reader.feed(bytes))
        failed |= !take({frame});
    if (failed && m_awaited != 0)
        retry("BDS - Retry");
}

/// False for a refusal and for a reply that is of no use.
bool BadgeLine::take(const terminal::Reply& reply)
{
    m_log.logcomm("BDR", reply.masked());
    m_view.received = shownFrame(reply.masked());
    return (reply.isClean() || sysvar.noinputcheck) && reply.event() != terminal::Event::Refused && file(reply);
}

bool BadgeLine::file(const terminal::Reply& reply)
{
    const int reader = GetBadge(reply.address().toLatin1());
    if (!checkDeviceNumber(reader, "Foutieve badge : " + shownFrame(reply.masked()))) {
        m_log.logcomm("BDR - Error", reply.masked());
        // It is answered by a resend, but says nothing of the terminal that was asked, which stays on-line.
        badgeretrys = 0;
        return false;
    }
    if (badge[reader].Idle)
        badge[reader].file(reply.frame);
    else
        m_held[reader] = reply.frame;
    // A late reply of another terminal is worth keeping, but says nothing about the frame on the line.
    if (reader == m_awaited)
        endWait();
    return true;
}

void BadgeLine::retry(const QByteArray& logType)
{
    if (badgeretrys >= sysvar.badgeretrys && !sysvar.badgenotimeout) {
        badge.setoffline(m_awaited);
        endWait();
        return;
    }
    m_view.status = "Retry " + QString::number(++badgeretrys);
    if (isSending())
        BadgeTimeOut.startOnce(BadgeTimeOut.interval());
    else
        transmit(logType);
}

void BadgeLine::endWait()
{
    badge[std::exchange(m_awaited, 0)].Busy = false;
    BadgeTimeOut.stop();
}

bool BadgeLine::isSuspect() const
{
    for (int reader = 1; reader <= lastDevice; ++reader) {
        if (badge[reader].OffLine && tBadge[reader].prot == BadgeProtocol::Serial)
            return m_awaited == 0;
    }
    return false;
}

} // namespace quendral
