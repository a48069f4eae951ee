/*
 * Keeps a TCP badge terminal on-line and answers its badges. Frames from the socket go through
 * `receive` to `receivetcp`, which moves the handshake on by `tcpstatus` and asks `admits` about a
 * badge; `check` runs on a timer and deals with closing and with the hub's request slot. Texts
 * that cannot be shown at once are owed until the handshake ends. Closing has its own state,
 * `status_close`, and borrows the first handshake state for its acknowledgement. `TcpBadgeReader`
 * supplies the admission rules and starts the cycle.
 */
#include "stations/readers/tcp_terminal_link.h"

#include "devices/frames/badge_tcp_frames.h"
#include "devices/frames/control_characters.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/date.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "stations/readers/badge_check.h"
#include "stations/readers/terminal_link.h"

namespace quendral {
namespace {

// The requests that wait for an answer in the slot, unlike a display request, which is cleared
// once it is handled.
bool asksKeypad(BadgeRequest code)
{
    return code == BadgeRequest::RCD || code == BadgeRequest::RCX || code == BadgeRequest::ROC;
}

/// What a keypad request gets here, where no keypad is asked: the answer of a time-out, so that nobody waits for ever.
const QString noKeypad = "-1";

/// The last texts, as on a serial terminal.
constexpr std::size_t mostOwed = 4;

} // namespace

TcpTerminalLink::TcpTerminalLink(int n)
    : n(n), m_reader('*', ascii::CR), TCPHost(TcpPorts::current().make()), m_request(badge[n].Requests)
{
    std::tie(m_host, m_port) = tcpAddress(tBadge[n].ip, QString::number(sysvar.badgetcpport));
    TCPHost->onConnected = [this] {
        // The exchange empties `m_unsent`, so a later connection does not send the same frame
        // again.
        if (const auto frame = std::exchange(m_unsent, std::nullopt))
            TCPHost->write(*frame);
    };
    TCPHost->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
    // Released at the next tick, outside the socket's own handler.
    TCPHost->onClosed = [this] {
        showNotice(translated("Close"));
        m_peerClosed = true;
    };
    // The 25-second watch tries again.
    TCPHost->onError = [this](int code, const QString& description) {
        communicatie("E", QString::number(code) + ' ' + description);
        // Refused, or no such host: nobody is there to answer a badge.
        if (tcpstatus != Status::OnLine)
            goOffLine();
    };
    CheckTimer.start(checkInterval);
    initbadge();
}

TcpTerminalLink::~TcpTerminalLink()
{
    // The members declared after `TCPHost` are destroyed before it. A handler called while the
    // socket goes down would reach them through `this`, so all four are taken off first.
    TCPHost->onConnected = {};
    TCPHost->onReceive = {};
    TCPHost->onClosed = {};
    TCPHost->onError = {};
}

QString TcpTerminalLink::address() const
{
    return tBadge[n].address;
}

void TcpTerminalLink::initbadge()
{
    tcpstatus = Status::AwaitInitialised;
    // A retry leaves the text alone while the terminal is unreachable or silent; otherwise the
    // window would swing between "Off-line" and "Initializing" at each attempt.
    if (status_close == Closing::No && !m_unreachable && !m_silent)
        statusText = translated("Initializing %1").arg(m_host);
    sendtcp(terminal::tcp::initialise(tBadge[n].firma));
    TimeOut.start(silentPeriod);
    // Two watches run from here: after 3 seconds `unanswered` marks a connected terminal as
    // silent, and after 25 seconds `silent` starts over.
    m_answerWatch.startOnce(answerTime);
}

/// Connected, it did not answer: the window says so, and a terminal that owes a text is asked again until it answers.
void TcpTerminalLink::unanswered()
{
    // Without a connection the terminal cannot be called silent; that case belongs to `goOffLine`.
    if (TCPHost->state() != TcpPort::Connected || tcpstatus == Status::OnLine)
        return;
    m_silent = true;
    if (status_close == Closing::No && !m_unreachable)
        statusText = translated("Antwoordt niet");
    // While an owed text is still in time, each unanswered try leads to the next after 3 seconds.
    // Once it is too late, the 25-second watch sets the pace again.
    if (!m_owed.empty() && Clock::current().monotonic() < m_owedUntil && status_close == Closing::No)
        initbadge();
}

void TcpTerminalLink::silent()
{
    // 25 seconds without a connection: it is as unreachable as one that was refused.
    if (TCPHost->state() != TcpPort::Connected && tcpstatus != Status::OnLine)
        goOffLine();
    // An on-line terminal comes here too after 25 quiet seconds, and goes back to the start of the
    // handshake.
    initbadge();
}

void TcpTerminalLink::goOffLine()
{
    m_unreachable = true;
    if (status_close == Closing::No)
        statusText = translated("Off-line");
}

void TcpTerminalLink::sendtcp(const QByteArray& command)
{
    communicatie("O", QString::fromLatin1(command));
    const QByteArray frame = terminal::frame(address(), command);
    const TcpPort::State state = TCPHost->state();
    if (state == TcpPort::Connected)
        return TCPHost->write(frame);
    // Only the latest frame waits for the connection: an initialise frame repeats what an older one said.
    m_unsent = frame;
    // In the other states a connection is already on its way, and `onConnected` sends the frame.
    if (state == TcpPort::Closed || state == TcpPort::Failed)
        TCPHost->connectTo(m_host, m_port);
}

void TcpTerminalLink::receive(const QByteArray& bytes)
{
    // Frames that arrive together are each handled.
    for (const QByteArray& frame : m_reader.feed(bytes))
        receivetcp(frame);
}

void TcpTerminalLink::receivetcp(const QByteArray& frame)
{
    communicatie("I", QString::fromLatin1(frame.chopped(1)));
    // Any frame counts as a sign of life, so the time is noted and the marks are cleared before
    // its content is looked at.
    m_heardAt = Clock::current().monotonic();
    m_answerWatch.stop();
    const bool wasUnreachable = std::exchange(m_unreachable, false);
    const bool wasSilent = std::exchange(m_silent, false);
    if ((wasUnreachable || wasSilent) && status_close == Closing::No && tcpstatus != Status::OnLine)
        statusText = translated("Initializing %1").arg(m_host);
    const terminal::tcp::TcpReply reply{frame};
    // Goes to the address that the frame came from. Unlike `sendtcp` it keeps nothing for later:
    // an answer has no use on a new connection.
    const auto answer = [&](const QByteArray& command) {
        communicatie("O", QString::fromLatin1(command));
        if (TCPHost->state() == TcpPort::Connected)
            TCPHost->write(terminal::frame(reply.address(), command));
    };
    // Events are acknowledged in every state, also during the handshake, when a badge is not yet
    // judged.
    if (reply.event() != '\0')
        answer(terminal::tcp::acknowledge);

    switch (tcpstatus) {
    case Status::AwaitInitialised:
        if (reply.acknowledged() != 'Y')
            return;
        // `closebadge` set the status back to `AwaitInitialised`, so the acknowledgement of the
        // close command arrives here. It must not start the save step; the next `check` closes the
        // socket.
        if (status_close == Closing::CloseSent) {
            status_close = Closing::CloseAcknowledged;
            return;
        }
        tcpstatus = Status::AwaitSaved;
        m_answerWatch.startOnce(answerTime);
        return answer(terminal::tcp::save);
    case Status::AwaitSaved:
        if (reply.acknowledged() == 'E') {
            tcpstatus = Status::OnLine;
            statusText = translated("on-line");
            showOwed();
        }
        return;
    case Status::OnLine:
        statusText = translated("on-line : %1").arg(tBadge[n].ip.trimmed());
        // Each frame on-line puts off the 25-second watch.
        TimeOut.start(silentPeriod);
        if (reply.event() != 'R')
            return;
        shownBadge = reply.badgeField();
        const std::optional<QString> number = reply.badgeNumber();
        // A badge that gives no number, or a link without `admits`, is refused.
        const bool accepted = number && admits && admits(*number);
        // The terminal gets its answer before `onAccepted` starts what follows, so the driver does
        // not wait for that.
        answer(accepted ? terminal::acceptBadge : terminal::refuseBadge);
        if (accepted && onAccepted)
            onAccepted(*number);
        return;
    }
}

void TcpTerminalLink::check()
{
    if (appl.stoptimers) {
        CheckTimer.stop();
        return;
    }
    // The order matters: a connection that the terminal closed ends at once, without a close
    // command, and a link that is closing carries out no more requests. `release` may destroy this
    // object, so nothing may follow it here.
    if (m_peerClosed)
        return release();
    if (status_close != Closing::No)
        return closebadge();
    carryOutRequest();
}

void TcpTerminalLink::carryOutRequest()
{
    // An answered keypad request stays in the slot for whoever asked; it is neither answered twice
    // nor cleared here.
    if (m_request.code == BadgeRequest::None || m_request.answered)
        return;
    if (asksKeypad(m_request.code)) {
        m_request.answer = noKeypad;
        m_request.answered = true;
        return;
    }
    if (m_request.code == BadgeRequest::DSP) {
        const int line = m_request.value.integer();
        const QByteArray command =
            terminal::display(m_request.text, terminal::Duration::FiveSeconds, line > 0 ? line : 1);
        // Heard 400 ms ago, the terminal gets the text at once. After 3 seconds of quiet the text
        // is owed and a new handshake asks whether it listens; `showOwed` sends it when the save
        // is confirmed.
        const bool listens = tcpstatus == Status::OnLine && Clock::current().monotonic() - m_heardAt < justHeard;
        if (listens) {
            sendtcp(command);
        } else {
            owe(command);
            // In the other states a handshake is already under way, and starting it again would
            // throw its progress away.
            if (tcpstatus == Status::OnLine)
                initbadge();
        }
    }
    // Requests of other kinds end here too, without effect, so that they do not block the slot.
    badge.clearrequests(n);
}

void TcpTerminalLink::owe(const QByteArray& command)
{
    m_owed.push_back(command);
    if (m_owed.size() > mostOwed)
        m_owed.erase(m_owed.begin());
    // A fifth text pushes out the oldest, and each new text extends the time for all that are
    // owed.
    m_owedUntil = Clock::current().monotonic() + owedTextPatience;
}

void TcpTerminalLink::showOwed()
{
    if (Clock::current().monotonic() < m_owedUntil) {
        for (const QByteArray& command : m_owed)
            sendtcp(command);
    }
    // Texts that came too late are dropped as well, so that a driver does not read the outcome of
    // an earlier one.
    m_owed.clear();
}

void TcpTerminalLink::startClosing()
{
    if (status_close == Closing::No)
        closebadge();
}

void TcpTerminalLink::closebadge()
{
    // `startClosing` takes the first step and `check` calls again at each tick, so a state that
    // has to wait simply returns. `CloseSent` is left through `receivetcp`, not here.
    switch (status_close) {
    case Closing::No:
        // With the socket closed there is no terminal to tell, and no acknowledgement would come.
        if (TCPHost->state() == TcpPort::Closed)
            return release();
        TimeOut.stop();
        m_answerWatch.stop();
        tcpstatus = Status::AwaitInitialised;
        statusText = translated("Closing ...");
        status_close = Closing::CloseSent;
        sendtcp(terminal::tcp::close(tBadge[n].firma));
        TimeOut.start(silentPeriod);
        return;
    case Closing::CloseSent: return;
    case Closing::CloseAcknowledged:
        TCPHost->close();
        status_close = Closing::SocketClosing;
        return;
    case Closing::SocketClosing:
        if (TCPHost->state() == TcpPort::Closed)
            release();
        return;
    case Closing::Released: return;
    }
}

void TcpTerminalLink::release()
{
    status_close = Closing::Released;
    CheckTimer.stop();
    TimeOut.stop();
    m_answerWatch.stop();
    m_closing = {};
    // A copy is called because the handler may destroy the link and `onClose` with it. The timers
    // and the subscription are stopped before, and no member may be touched after the call.
    if (const auto close = onClose)
        close();
}

void TcpTerminalLink::communicatie(const QString& kind, const QString& text)
{
    communication.push_front(kind + "  " + now().timeText() + "  " + text);
    if (communication.size() > mostLogLines)
        communication.pop_back();
}

} // namespace quendral

namespace quendral {

bool tcpTerminalAdmits(const QString& number)
{
    const std::optional<Badges> card = find(Badges::badgenr, number);
    // An unknown card gives nothing from `find` and is refused like a free one.
    return card && card->bd_toestand != Toestand::Free;
}

namespace {

/// A badge would start a cycle on an indicator that does not answer: the driver reads why he is turned away.
bool refusesAtAnOffLineBridge(int n, const QString& number)
{
    const int lane = badge.ParRec(n).bp_gseweeg;
    // Without a lane no indicator is involved, so the badge cannot be refused on this ground.
    const QString reason = lane == 0 ? QString() : gse.offLineRefusal(number, lane);
    if (reason.isEmpty())
        return false;
    // The text goes through the request slot, so a later `check` shows it, after the refusal
    // itself has been answered.
    badge.setrequest(n, BadgeRequest::DSP, reason, sysvar.dsperror);
    logRefusedBadge(n, number, reason);
    return true;
}

} // namespace

TcpBadgeReader::TcpBadgeReader(int n) : link(n)
{
    link.admits = [n](const QString& number) {
        // Stays false when the look-up breaks off, which is what makes a failure refuse.
        bool admitted = false;
        // A failing look-up refuses: the driver must not be left waiting.
        guarded([&] { admitted = tcpTerminalAdmits(number) && !refusesAtAnOffLineBridge(n, number); });
        return admitted;
    };
    link.onAccepted = [n](const QString& number) {
        const Badgepar& par = badge.ParRec(n);
        // With lane 0 the badge has been granted access, but no cycle starts.
        if (par.bp_gseweeg != 0)
            gse.cyclus(par.bp_gseweeg, {CycleDevice::BD, n, par.bp_messgse, par.bp_richting, number});
    };
}

} // namespace quendral
