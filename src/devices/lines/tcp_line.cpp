/*
 * Runs the command traffic of one indicator over TCP. The shared pump calls pumpStep, which takes
 * one command from gse; sendCommand turns it into a text frame, and WaitGSE then bars the next one
 * until take accepts a reply, timeOut gives up or the hold after a ticket ends. Beside this runs
 * the connection: init_tcp makes an attempt and clears what was in flight, connectionClosed plans
 * a retry, and checkConnection picks up what is still unconnected. Both halves share
 * connection_state, and nothing is sent unless it is Connected.
 */
#include "devices/lines/tcp_line.h"

#include "devices/frames/modbus.h"
#include "devices/hubs/gse.h"
#include "devices/lines/device_line.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

namespace quendral {

using modbus::Function;
using modbus::Message;
using tcpframes::Reply;

namespace {

/// A hold of 0 would never end.
constexpr Milliseconds shortestPrinterDelay = 500ms;
/// Lines kept between two connection checks, whatever comes in meanwhile.
constexpr std::size_t mostLinesBetweenChecks = 500;

QString shown(const QByteArray& frame)
{
    return fromWindows1252(frame.left(200)).remove(u'\x03').trimmed();
}

int slaveOf(int n)
{
    bool ok = false;
    const int slave = tSlave[n].address.toInt(&ok);
    return ok ? slave : n;
}

} // namespace

/// One timer for the pumps of all TCP lines: with a timer each, every indicator woke the program once more at each
/// interval, though a step that finds nothing to send does nothing else.
class TcpIndicatorLine::SharedPump : public std::enable_shared_from_this<SharedPump> {
public:
    /// The pump of the lines on the current clock.
    static std::shared_ptr<SharedPump> join()
    {
        // Held weakly, so that the pump ends with its last line. A change of clock yields a new
        // pump, while lines that joined earlier keep theirs.
        static std::weak_ptr<SharedPump> shared;
        std::shared_ptr<SharedPump> pump = shared.lock();
        if (!pump || &pump->m_clock != &Clock::current()) {
            pump = std::make_shared<SharedPump>(Clock::current());
            shared = pump;
        }
        return pump;
    }

    explicit SharedPump(Clock& clock) : m_clock(clock) {}

    /// Its first step comes within one interval.
    void add(TcpIndicatorLine& line, Milliseconds interval)
    {
        // init_tcp adds its line at each attempt, and a line that is already in must not be
        // stepped twice.
        if (std::ranges::find(m_lines, &line) == m_lines.end())
            m_lines.push_back(&line);
        // One interval serves all lines: a line that brings another one changes it for the rest
        // too.
        if (!m_timer.isActive() || m_timer.interval() != interval)
            m_timer.start(interval);
    }

    void remove(const TcpIndicatorLine& line)
    {
        // Only blanked here: erasing during a step would shift the lines behind it, and the loop
        // by index would skip one.
        if (const auto found = std::ranges::find(m_lines, &line); found != m_lines.end())
            *found = nullptr;
        if (!m_stepping)
            dropRemoved();
    }

private:
    void step()
    {
        // A step may end the last line, and this pump with it.
        const std::shared_ptr<SharedPump> keep = shared_from_this();
        m_stepping = true;
        for (std::size_t index = 0; index < m_lines.size(); ++index) {
            if (TcpIndicatorLine* line = m_lines[index])
                guarded([line] { line->pumpStep(); });
        }
        m_stepping = false;
        dropRemoved();
    }

    void dropRemoved()
    {
        std::erase(m_lines, nullptr);
        if (m_lines.empty())
            m_timer.stop();
    }

    Clock& m_clock;
    std::vector<TcpIndicatorLine*> m_lines;
    bool m_stepping = false;
    Timer m_timer{[this] { step(); }, m_clock};
};

QString connectionName(TcpIndicatorLine::Connection connection)
{
    using enum TcpIndicatorLine::Connection;
    switch (connection) {
    case NotStarted: return translated("Niet gestart");
    case Connecting: return translated("Verbinden");
    case Connected: return translated("Verbonden");
    case SendFailed:
    case Lost: return translated("Verbinding verbroken");
    }
    return {};
}

TcpIndicatorLine::TcpIndicatorLine(int n) : n(n), TCPHost(TcpPorts::current().make()), m_pump(SharedPump::join())
{
    view.host = m_host = tSlave[n].ip.trimmed();
    TCPHost->onConnected = [this] { connected(); };
    TCPHost->onReceive = [this](const QByteArray& chunk) { receive(chunk); };
    TCPHost->onClosed = [this] { connectionClosed(); };
    TCPHost->onError = [this](int code, const QString& description) { socketError(code, description); };
}

TcpIndicatorLine::~TcpIndicatorLine()
{
    // The pump holds a bare pointer to this line, and would otherwise step a destroyed object.
    stopPumping();
    TCPHost->onConnected = {};
    TCPHost->onReceive = {};
    TCPHost->onClosed = {};
    TCPHost->onError = {};
    gse.messageadd("Destroy - " + m_host);
}

void TcpIndicatorLine::start()
{
    init_tcp();
    timerCheckConnection.start(checkInterval);
}

TcpIndicatorLine::Pump TcpIndicatorLine::pump() const
{
    return !WaitGSE ? Pump::Idle : m_ticketFrame ? Pump::TicketHold : Pump::AwaitingReply;
}

// The pump

void TcpIndicatorLine::stopPumping()
{
    m_pump->remove(*this);
}

void TcpIndicatorLine::pumpStep()
{
    // A new connection attempt puts the line back in the pump even after the communication has
    // closed, so the flag is tested at each step.
    if (m_closing) {
        stopPumping();
        return;
    }
    // Held replies are filed in the order they came, before any new command is taken, and only
    // while the station is idle.
    while (!m_held.empty() && gse[n].Idle) {
        file(m_held.front().first, m_held.front().second);
        m_held.pop_front();
    }
    if (WaitGSE || connection_state != Connection::Connected || !gse[n].Idle)
        return;

    // In exclusive mode only a ticket and the commands that belong to it leave, wherever they stand in the queue: the
    // polls queued meanwhile must not hold them up.
    const QByteArray command = GSEExclusive ? gse.readcommandexclusive(n) : gse[n].takeExclusiveOrQueued();
    if (!command.isEmpty())
        sendCommand(command);
}

void TcpIndicatorLine::sendCommand(QByteArray command)
{
    // Leftovers of an earlier reply must not become the start of the next one.
    m_reader.clear();
    if (command.startsWith(commandMark::printerText)) {
        GSELastCommand = tcpframes::fromModbus(command, sysvar.communicatie_tcp_registers_opvragen);
        if (GSELastCommand.isEmpty())
            return;
        WaitGSE = m_ticketFrame = true;
        sendtcp(GSELastCommand);
        // A ticket is never sent twice: only the hold keeps the pump waiting.
        GSETimeOut.stop();
        // A printerdelay of 200 holds the pump for 500 ms, one of 800 for 800 ms.
        TCPPrinterDelay.startOnce(std::max(Milliseconds(sysvar.printerdelay), shortestPrinterDelay));
        return;
    }
    // The request is only noted here: exclusive mode starts in take, once the indicator has
    // answered, and a refusal drops it. Leaving takes effect at once, before the frame goes.
    RequestExclusive = dropMark(command, commandMark::enterExclusive);
    if (dropMark(command, commandMark::leaveExclusive))
        GSEExclusive = false;
    const QByteArray frame =
        tcpframes::fromModbus(command.mid(command.indexOf(':')), sysvar.communicatie_tcp_registers_opvragen);
    if (frame.isEmpty()) {
        gse.messageadd("Ongeldig commando : " + fromWindows1252(command));
        RequestExclusive = false;
        return;
    }
    GSELastCommand = frame;
    // Split at the first colon: "x7:0103" gives the command ":0103" and the prefix "x7", which
    // take puts in front of the reply.
    m_command = command.mid(command.indexOf(':'));
    m_prefix = command.left(command.indexOf(':'));
    WaitGSE = true;
    m_ticketFrame = false;
    GSERetrys = 0;
    sendtcp(frame);
}

void TcpIndicatorLine::sendtcp(const QByteArray& frame)
{
    // After a lost connection a resend ends here without starting the time-out again; WaitGSE then
    // stays set until init_tcp clears it.
    if (connection_state != Connection::Connected)
        return;
    view.lbSend = shown(frame);
    if (TCPHost->state() == TcpPort::Connected) {
        TCPHost->write(frame);
        if (!frame.startsWith("PR"))
            GSETimeOut.startOnce(replyTimeout);
        addstatuslist("Send " + shown(frame));
        return;
    }
    showNotice("Not connected (tcp). " + QString::number(TCPHost->state()).rightJustified(10));
    connection_state = Connection::SendFailed;
    // Turns SendFailed into Lost and starts the retry pause; init_tcp would not connect from
    // SendFailed.
    connectionClosed();
    setOffline("Set offline - No connection");
    gse.messageadd("Send error (not connected) " + shown(frame) + "-" + m_host);
}

// Replies

void TcpIndicatorLine::receive(const QByteArray& chunk)
{
    view.lblReceiveRaw = shown(chunk);
    addstatuslist("Receive " + shown(chunk));
    // A chunk may complete several replies or none. Once one of them has ended the wait, those
    // behind it are logged and left out.
    for (const QByteArray& reply : m_reader.feed(chunk)) {
        if (!WaitGSE) {
            gse.messageadd("Receive : error not waiting " + shown(reply) + "-" + m_host);
            log_error("Error decoding (3) : " + shown(reply));
            continue;
        }
        take(reply);
    }
    // With no command in flight a partial reply belongs to nothing, and would spoil the next one.
    if (!WaitGSE)
        m_reader.clear();
}

void TcpIndicatorLine::take(const QByteArray& reply)
{
    outageEnded();
    view.lbReceive = shown(reply);
    // The reply is read against the frame that asked for it. The local name hides the function
    // translated, hence the qualified call below.
    const Reply translated = tcpframes::toModbus(reply, GSELastCommand, slaveOf(n));
    // A reply to a ticket does not shorten the hold; TCPPrinterDelay alone ends it.
    if (m_ticketFrame) {
        if (translated.kind == Reply::Kind::TicketTooLong)
            showNotice(quendral::translated("Ticket te lang"));
        return;
    }
    switch (translated.kind) {
    case Reply::Kind::Foreign:
    case Reply::Kind::TicketTaken:
    case Reply::Kind::TicketTooLong:
        // Not the answer to this frame: it stays out, and the time-out resends it.
        addstatuslist("ongeldig commando " + shown(reply));
        return;
    // A refusal ends the wait as an answer does, and its translation is filed too, but exclusive
    // mode is not entered.
    case Reply::Kind::Refused:
        gse.messageadd("Commando geweigerd : " + shown(reply));
        RequestExclusive = false;
        break;
    case Reply::Kind::Answer: break;
    }
    if (RequestExclusive) {
        RequestExclusive = false;
        GSEExclusive = true;
        gse[n].ExclusiveRequest = true;
    }
    if (gse[n].Idle)
        file(m_command, m_prefix + translated.hub);
    else
        m_held.push_back({m_command, m_prefix + translated.hub});
    GSETimeOut.stop();
    GSERetrys = 0;
    WaitGSE = false;
}

void TcpIndicatorLine::file(const QByteArray& command, const QByteArray& hubReply)
{
    IndicatorState& indicator = gse[n];
    // An exclusive command that was posted meanwhile makes the replies to earlier commands void.
    if (!indicator.tCommands.isEmpty())
        return;
    // The prefix is cut off for decoding only; the indicator gets the reply with it. The registers
    // are mirrored with the help of the request, which is why the command travels along with a
    // held reply.
    const auto reply = Message::fromAscii(hubReply.mid(hubReply.indexOf(':')));
    if (reply && reply->function == Function::ReadRegisters) {
        if (const auto request = Message::fromAscii(command))
            mirrorRegisters(n, *request, *reply);
    }
    indicator.file(hubReply);
}

// Silence

void TcpIndicatorLine::timeOut()
{
    if (!WaitGSE)
        return;
    ++gse[n].silences;
    // With gseretrys at 3 the frame goes out four times, 2 s apart, and the indicator goes
    // off-line at the fourth time-out, 8 s after the first send. With gsenotimeout set the resends
    // go on without end.
    if (GSERetrys >= sysvar.gseretrys && !sysvar.gsenotimeout) {
        setOffline("Set offline - max retries (" + shown(GSELastCommand) + ")");
        GSERetrys = 0;
        WaitGSE = false;
        GSETimeOut.stop();
        // The socket may still be open. The next check finds Lost and has init_tcp close it, and a
        // later attempt connects anew.
        connection_state = Connection::Lost;
        addstatuslist("Timeout connection " + m_host + " State : " + stateText());
        return;
    }
    // Half a reply to the earlier send must not run into the reply to this one.
    m_reader.clear();
    sendtcp(GSELastCommand);
    // Comes after sendtcp, which puts the frame itself in lbSend.
    view.lbSend = "Retry " + QString::number(++GSERetrys);
}

void TcpIndicatorLine::endTicketHold()
{
    WaitGSE = m_ticketFrame = false;
}

void TcpIndicatorLine::setOffline(const QString& logLine)
{
    gse.setoffline(n);
    log_error(logLine);
}

// The connection

void TcpIndicatorLine::init_tcp()
{
    addstatuslist("Init connection " + m_host + " State : " + stateText());
    const TcpPort::State socket = TCPHost->state();
    if (socket == TcpPort::Closed) {
        if (connection_state != Connection::NotStarted && connection_state != Connection::Connecting &&
            connection_state != Connection::Lost)
            return;
        if (!m_addressSet) {
            // Settings that change later take effect when the station is opened again.
            m_hostSetting = tSlave[n].ip;
            m_portSetting = tSlave[n].port;
            m_addressSet = true;
        }
        // A name that ports.ini gives an address is looked up at each attempt, as a serial port is: an address put
        // right there brings the indicator back without a restart.
        std::tie(m_host, m_port) = tcpAddress(m_hostSetting, m_portSetting);
        TCPHost->connectTo(m_host, m_port);
        addstatuslist("Starting connection with " + m_host);
        GSERetrys = 0;
        // A command that was in flight on the old connection is dropped, not sent again.
        WaitGSE = m_ticketFrame = false;
        GSETimeOut.stop();
        TCPPrinterDelay.stop();
        m_pump->add(*this, intervalSetting(sysvar.sendgse));
        connection_state = Connection::Connecting;
    } else if (socket != TcpPort::PeerClosing) {
        // A socket that is open, failed or still connecting is only closed now; a later call finds
        // it Closed and connects. One that the peer is closing is left to finish.
        addstatuslist("Closing connection with " + m_host + " State : " + QString::number(socket));
        TCPHost->close();
    }
}

void TcpIndicatorLine::connected()
{
    // The outage and the retry pause stay as they are: a connection alone proves little, and only
    // a reply ends them.
    connection_state = Connection::Connected;
    // It is polled again, and counts as on-line once it answers.
    if (std::exchange(m_unreachable, false))
        gse[n].putBackOnLine();
    addstatuslist("Connected with " + m_host);
}

void TcpIndicatorLine::connectionClosed()
{
    TCPHost->close();
    connection_state = Connection::Lost;
    if (!m_outageSince) {
        m_outageSince = Clock::current().monotonic();
        gse.messageadd("Connection closed -" + m_host);
        addstatuslist("Connection closed " + m_host);
    }
    // The pauses run 100, 200, 400 ms and so on to 12.8 s, and then stay at 15 s. A second report
    // of the same closure finds the timer active and does not double the pause again.
    if (!timerRetry.isActive()) {
        timerRetry.startOnce(m_retryPause);
        m_retryPause = std::min(2 * m_retryPause, checkInterval);
    }
}

void TcpIndicatorLine::retryConnection()
{
    if (connection_state == Connection::Lost)
        init_tcp();
}

/// The indicator answers again: the outage, if there was one, is over.
void TcpIndicatorLine::outageEnded()
{
    m_retryPause = firstRetryPause;
    if (!m_outageSince)
        return;
    // Part seconds are cut off: an outage of 2.9 s is logged as 2 s.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::current().monotonic() - *m_outageSince);
    m_outageSince.reset();
    const QString text = "Connection restored after " + QString::number(seconds.count()) + " s";
    gse.messageadd(text + " -" + m_host);
    addstatuslist(text + " " + m_host);
}

void TcpIndicatorLine::socketError(int code, const QString& description)
{
    const QString text = "Error " + QString::number(code).rightJustified(10) + " " + description + " - " + m_host;
    gse.messageadd(text);
    addstatuslist(text);
    // No retry pause starts here, so the periodic check makes the next attempt. An outage that is
    // already running keeps its first moment. Other errors on a line that is Connected are only
    // logged.
    if (code == TcpPort::ConnectionAborted || code == TcpPort::TimedOut) {
        connection_state = Connection::Lost;
        m_outageSince = m_outageSince.value_or(Clock::current().monotonic());
        gse.setoffline(n);
    } else if (connection_state != Connection::Connected) {
        // Refused, or no such host: nobody would answer what the station asks, and the operator must not weigh on
        // the weight that it gave last.
        m_unreachable = true;
        gse.setoffline(n);
    }
}

void TcpIndicatorLine::checkConnection()
{
    addstatuslist("Check connection " + m_host + " State : " + stateText());
    // Between checks the list may grow to 500 lines; here it is cut to the newest 99 once it
    // exceeds 100.
    if (view.lstStatus.size() > mostStatusLines)
        view.lstStatus.resize(mostStatusLines - 1);
    // A pause after a closed connection ends in its own attempt.
    if (timerRetry.isActive())
        return;
    if (connection_state == Connection::NotStarted || connection_state == Connection::Connecting ||
        connection_state == Connection::Lost) {
        addstatuslist("Restart connection with " + m_host);
        init_tcp();
    }
}

QString TcpIndicatorLine::stateText() const
{
    return QString::number(TCPHost->state()) + " - " + QString::number(static_cast<int>(connection_state));
}

void TcpIndicatorLine::addstatuslist(const QString& text)
{
    view.lstStatus.push_front(now().timeText() + " - " + text);
    if (view.lstStatus.size() > mostLinesBetweenChecks)
        view.lstStatus.pop_back();
}

void TcpIndicatorLine::log_error(const QString& message) const
{
    if (message.trimmed().isEmpty())
        return;
    guarded([&] {
        appendToFile(resolvePath("log_error.txt"), toWindows1252(now().toString() + "-" + message.trimmed() + "\r\n"));
    });
}

} // namespace quendral
