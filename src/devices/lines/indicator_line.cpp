/*
 * Runs one Modbus exchange at a time over a line that several indicators share. `tick`, on
 * `GSETimer` or straight after an exchange, files held replies and offers turns; `send` parses a
 * command into `m_current` and `transmit` puts it out. From there either `receive` leads through
 * `take` to `complete` and `drain`, or `GSETimeOut` leads to `timeOut`, which parks the command in
 * `m_retries`, reopens the port or gives the indicator up. `m_state` keeps these paths apart: a
 * new command leaves only in `Ready`.
 */
#include "devices/lines/indicator_line.h"

#include "devices/hubs/gse.h"
#include "devices/lines/comm_log.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace quendral {

using modbus::Function;
using modbus::Message;

namespace {

constexpr Milliseconds shortestPrinterDelay = 4s;
constexpr int mostOpenAttempts = 10;

bool speaksModbus(int n)
{
    return tSlave[n].prot == IndicatorProtocol::Ascii || tSlave[n].prot == IndicatorProtocol::Rtu;
}

} // namespace

QString IndicatorLine::Exchange::shown(const QByteArray& frame) const
{
    return rtu ? RTU2Hex(frame).left(200) : shownFrame(frame);
}

/// What a driver typed to identify himself stays out of logs and windows.
bool IndicatorLine::Exchange::readsIdentification() const
{
    return request.function == Function::ReadRegisters && prefix.isEmpty() &&
           modbus::firstRegister + request.address() == gse.Regs(n).ad_adipnr;
}

// A read reply begins with slave, function and byte count: 3 bytes in RTU, and in ASCII a colon
// and three pairs of hex digits, so 7 characters. All that follows is replaced, checksum included.
QByteArray IndicatorLine::Exchange::masked(const QByteArray& replyFrame) const
{
    return readsIdentification() ? replyFrame.left(rtu ? 3 : 7) + "********" : replyFrame;
}

void IndicatorLine::start()
{
    GSETimer.start(intervalSetting(sysvar.sendgse));
}

// Sending

void IndicatorLine::tick()
{
    if (appl.stoptimers) {
        GSETimer.stop();
        return;
    }
    if (m_state != State::Ready) {
        // Once a command is being retried, the status keeps its "Retry" text.
        if (m_state == State::AwaitingReply && GSERetrys == 0)
            m_view.status = "Waiting";
        return;
    }
    // Held replies are filed before any turn is given, so that an indicator has its last reply
    // before its next command is taken.
    for (int n = 1; n <= lastDevice; ++n) {
        if (gse[n].Idle && m_held.contains(n))
            file(m_held.extract(n).mapped());
    }
    // A holder that has gone off-line would otherwise keep the line from all the others.
    if (GSEExclusive != 0 && gse[GSEExclusive].OffLine)
        GSEExclusive = 0;

    m_turns.offer([this](int n) {
        if (retryInTurn(n))
            return true;
        const QByteArray command = takeCommand(n);
        if (!command.isEmpty())
            send(n, command);
        return !command.isEmpty();
    });
}

// True when a retry went out and so used the turn. The parked command of an indicator that went
// off-line meanwhile is dropped, and the turn goes on to `takeCommand`; while another indicator
// holds the line, it stays parked.
bool IndicatorLine::retryInTurn(int n)
{
    const auto retry = m_retries.find(n);
    if (retry == m_retries.end())
        return false;
    if (gse[n].OffLine) {
        m_retries.erase(retry);
        return false;
    }
    if (GSEExclusive != 0 && GSEExclusive != n)
        return false;
    std::tie(m_current, GSERetrys) = m_retries.extract(retry).mapped();
    m_view.status = "Retry " + QString::number(GSERetrys);
    transmit();
    return true;
}

// Empty when the indicator has nothing to send or may not send now. While a command waits in
// `m_retries` no newer one is taken, which keeps the commands in order and makes one slot per
// indicator enough.
QByteArray IndicatorLine::takeCommand(int n)
{
    if (m_retries.contains(n))
        return {};
    if (appl.sim || !gse[n].Idle || !speaksModbus(n))
        return {};
    if (GSEExclusive == 0)
        return gse[n].takeExclusiveOrQueued();
    const QByteArray command = n == GSEExclusive ? gse.readcommandexclusive(n) : QByteArray();
    if (!command.isEmpty())
        gse.messageadd("Exclusive : " + fromWindows1252(command));
    return command;
}

// Marks are looked for in a fixed order: printer text, enter exclusive, leave exclusive. Leaving
// takes effect at once, even if the command then proves unreadable; entering waits in
// `RequestExclusive` until the indicator has accepted. What stands before the colon is not sent,
// but is put in front of the reply when that is filed.
void IndicatorLine::send(int n, QByteArray command)
{
    if (dropMark(command, commandMark::printerText)) {
        sendTicket(command);
        return;
    }
    const bool entersExclusive = dropMark(command, commandMark::enterExclusive);
    if (dropMark(command, commandMark::leaveExclusive)) {
        GSEExclusive = 0;
        gse.messageadd("Exclusive Off");
    }
    const qsizetype colon = command.indexOf(':');
    const auto request = Message::fromAscii(command.mid(colon));
    if (!request) {
        gse.messageadd("Ongeldig commando : " + fromWindows1252(command));
        return;
    }
    m_current = {n, command.left(colon), *request, tSlave[n].prot == IndicatorProtocol::Rtu, entersExclusive};
    GSERetrys = 0;
    m_view.status = "Sending";
    m_view.sent = m_current.shown(m_current.frame());
    transmit();
}

void IndicatorLine::sendTicket(const QByteArray& text)
{
    m_state = State::Printing;
    // No reply ends a ticket, so a pause does: a `printerdelay` of 2500 gives 4 seconds, and 6000
    // gives 6.
    m_pause.startOnce(std::max(Milliseconds(sysvar.printerdelay), shortestPrinterDelay));
    m_view.status = "Ticket";
    gse.messageadd("Ticket");
    write(text);
    m_log.logcomm("ADS", text);
}

// Serves first sends and retries alike. Both readers are emptied so that the tail of an earlier
// reply cannot run into this one. The time-out runs even when the port is closed, so a write into
// the void ends as silence.
void IndicatorLine::transmit()
{
    m_state = State::AwaitingReply;
    GSETimeOut.startOnce(intervalSetting(sysvar.timeout));
    m_asciiReader.clear();
    m_rtuReader.clear();
    write(m_current.frame());
    m_log.logcomm("ADS", m_current.frame());
}

void IndicatorLine::becomeReady()
{
    m_state = State::Ready;
    tick();
}

// Receiving

void IndicatorLine::receive(const QByteArray& bytes)
{
    if (m_state != State::AwaitingReply && m_state != State::Draining)
        return;
    for (const QByteArray& frame : m_current.rtu ? m_rtuReader.feed(bytes) : m_asciiReader.feed(bytes)) {
        // What came in with it was on its way before the next command left.
        if (take(frame))
            return;
    }
}

/// True when the frame ends the wait for it.
bool IndicatorLine::take(const QByteArray& frame)
{
    const QByteArray masked = m_current.masked(frame);
    m_view.received = m_current.shown(masked);
    m_log.logcomm("ADR", masked);

    const auto reply = m_current.rtu ? Message::fromRtu(frame) : Message::fromAscii(frame);
    // An ASCII reply from an unknown slave counts as silence at once; an RTU one is passed over
    // and the wait goes on.
    if (reply && !comesFromKnownSlave(*reply, masked)) {
        if (!m_current.rtu && m_state == State::AwaitingReply)
            timeOut();
        return !m_current.rtu;
    }
    const bool anySize = sysvar.gse650 && m_current.prefix.isEmpty();
    // The time-out keeps running, so a damaged or unfitting frame does not end the wait for the
    // right one.
    if (!reply || !reply->answers(m_current.request, anySize)) {
        ++decodeerrors;
        return false;
    }
    if (m_state == State::Draining)
        --GSERetrys;
    else
        complete(*reply);
    drain();
    return true;
}

bool IndicatorLine::comesFromKnownSlave(const Message& reply, const QByteArray& frame) const
{
    if (m_current.rtu)
        return checkDeviceNumber(GetAanduiderRtu(reply.slave), "Foutieve aanduider - ontvangst GSE RTU");
    if (checkDeviceNumber(GetAanduider(frame.mid(1, 2)), "Foutieve aanduider - ontvangst GSE"))
        return true;
    gse.messageadd("foutieve ontvangst : " + shownFrame(frame) + ' ' + now().timeText());
    return false;
}

void IndicatorLine::complete(const Message& reply)
{
    GSETimeOut.stop();
    m_current.reply = reply;
    // A refused command must not give its indicator the line.
    if (reply.isException()) {
        gse.messageadd("Commando geweigerd : " + shownFrame(reply.toAscii()));
        m_current.RequestExclusive = false;
    }
    if (m_current.RequestExclusive) {
        GSEExclusive = m_current.n;
        gse.messageadd("Exclusive On");
    }
    // One slot per indicator is enough, because `takeCommand` takes nothing new from one that is
    // not idle.
    if (gse[m_current.n].Idle)
        file(m_current);
    else
        m_held[m_current.n] = m_current;
}

void IndicatorLine::drain()
{
    // `GSERetrys` now counts the surplus replies that may still come. After two retries a read may
    // bring three: the first completes it, and the other two count down to 0 and free the line. If
    // they stay away, `m_pause` frees it after one and a half time-outs, such as 300 ms for a
    // `timeout` of 200.
    if (GSERetrys > 0 && m_current.request.function == Function::ReadRegisters) {
        m_state = State::Draining;
        m_pause.startOnce(intervalSetting(sysvar.timeout) * 3 / 2);
    } else {
        m_pause.stop();
        becomeReady();
    }
}

void IndicatorLine::file(const Exchange& exchange)
{
    IndicatorState& indicator = gse[exchange.n];
    if (exchange.RequestExclusive)
        indicator.ExclusiveRequest = true;

    // An exclusive command that was posted meanwhile makes the replies to earlier commands void.
    const bool isVoid = !indicator.tCommands.isEmpty();
    if (exchange.reply.function == Function::ReadRegisters && (exchange.rtu || !isVoid))
        mirrorRegisters(exchange.n, exchange.request, exchange.reply);
    // The reply is handed on in its ASCII form for RTU too, so the filed replies have one format.
    if (!isVoid)
        indicator.file(exchange.prefix + exchange.reply.toAscii());
}

// Silence

void IndicatorLine::timeOut()
{
    GSETimeOut.stop();
    ++timeouterrors;
    ++gse[m_current.n].silences;
    // The pending bytes could hold part of the identification.
    if (!m_current.readsIdentification())
        traceBadRtu(m_rtuReader.pending());
    // With `gseretrys` at 3 a command goes out four times, as the count starts at 0, and the
    // fourth silence puts the indicator off-line. With `gsenotimeout` the retries go on without
    // end.
    if (GSERetrys >= sysvar.gseretrys && !sysvar.gsenotimeout) {
        gse.setoffline(m_current.n);
        m_state = State::Ready;
        return;
    }
    gse.messageadd("Retry : " + m_current.shown(m_current.frame()) + ' ' + now().timeText());
    // A port that never opened is not reset: opening it again would fail as before, and the restart of the centre
    // that follows would take every other device down with it. Nor is one that is lent, until it comes back.
    if (!sysvar.communicatie_sluit_poort_bij_retry || !hasBeenOpen() || isLent()) {
        // The others have their turns in between.
        m_retries[m_current.n] = {m_current, GSERetrys + 1};
        becomeReady();
        return;
    }
    gse.messageadd("Reset comm port");
    closePort();
    m_state = State::ReopeningPort;
    m_openAttempts = 0;
    m_reopen.startOnce(1s);
}

void IndicatorLine::resend()
{
    m_view.status = "Retry " + QString::number(++GSERetrys);
    transmit();
}

void IndicatorLine::reopenPort()
{
    if (ensureOpen()) {
        resend();
        return;
    }
    showNotice("Open failed ... retrying");
    // The first attempt comes after one second and up to nine more follow at two seconds each;
    // then it is left to `onPortFailed`.
    if (++m_openAttempts < mostOpenAttempts)
        m_reopen.startOnce(2s);
    else if (onPortFailed)
        onPortFailed();
}

bool IndicatorLine::isSuspect() const
{
    for (int n = 1; n <= lastDevice; ++n) {
        // `recover` closes a suspect port, so the answer is false during an exchange, a ticket or
        // a reopening.
        if (gse[n].OffLine && speaksModbus(n))
            return m_state == State::Ready;
    }
    return false;
}

} // namespace quendral
