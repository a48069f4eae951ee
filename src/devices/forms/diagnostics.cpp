/*
 * Lets a technician send and receive by hand over serial and TCP ports, and read what the hub has
 * logged. The windows share no state with one another. In each, the layout binds fields to
 * members: a button sends what one member holds, and the port's onReceive handler fills another
 * and calls refreshform to show it. The handlers capture the form and are set before the port
 * opens or connects, and unload drops the port or the handlers, so that nothing arrives at a form
 * that has gone.
 */
#include "devices/forms/diagnostics.h"

#include "devices/form_names.h"
#include "devices/frames/control_characters.h"
#include "devices/hubs/gse.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/tcp_port.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Ends what a port test shows, when it asks so.
constexpr char endOfFile = 0x1A;

/// A terminal on the weighing system's serial line: sends what is typed, and shows each reply from its ':' on.
class WeighingLineTerminal final : public tmqform {
public:
    WeighingLineTerminal() : tmqform("Communcatie Weegsysteem") {}

private:
    QString command;
    QString reply;
    /// The reply being collected, from its ':'; empty before the first.
    QString ontvangst;
    // Exists from initvar to unload; send uses it without a test.
    std::unique_ptr<BytePort> m_port;

    Layout layout() override
    {
        return Column{Across{field("", command).named("send").width(35).stretch(),
                             button("SEND", [this] { send(); }).named("btnSend").byDefault()},
                      field("", reply).named("reply").readOnly()};
    }

    bool initvar() override
    {
        // The port of the weighing system, with its own line settings.
        m_port = makeComPort(ms_comportgse, ms_compar);
        // The port carries this window's caption as its holder. The handler is in place before
        // open, so that the first bytes are not missed.
        m_port->holder = oldcaption();
        m_port->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
        m_port->open();
        return true;
    }

    void unload() override { m_port.reset(); }

    // Adds no end character: the text goes out as typed, less the spaces around it.
    void send() { m_port->write(command.trimmed().toLatin1()); }

    // A reply may come in pieces, so ontvangst keeps its beginning from one call to the next.
    void receive(const QByteArray& bytes)
    {
        for (const char byte : bytes) {
            // A ':' starts afresh and drops a reply that was not finished. "x:12" followed by "3"
            // and a CR shows ":123" with its CR: the x came before any ':' and is skipped.
            if (byte == ':')
                ontvangst = ":";
            else if (!ontvangst.isEmpty())
                ontvangst += QChar::fromLatin1(byte);
            if (byte == ascii::CR && !ontvangst.isEmpty())
                reply = ontvangst;
        }
        refreshform();
    }
};

/// Listens on a local port for one connection at a time, shows what arrives and sends what is typed. A text that
/// begins with "X" ends the connection and makes room for the next.
class TestServer final : public tmqform {
public:
    TestServer() : tmqform("Server") {}

private:
    QString sent;
    QString received;
    std::unique_ptr<TcpListener> m_listener;

    Layout layout() override
    {
        return Column{Across{field("Versturen", sent).named("send").stretch(),
                             button("Send", [this] { m_listener->write(sent.toLatin1()); }).named("btnSend")},
                      field("Ontvangen", received).named("receive").readOnly()};
    }

    bool initvar() override
    {
        m_listener = TcpPorts::makeListener();
        // Each request is accepted at once, without asking the user.
        m_listener->onConnectionRequest = [this] { m_listener->accept(); };
        m_listener->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
        // It listens again only when it is opened again.
        m_listener->onClosed = [this] { m_listener->close(); };
        // The error carries the port's number and the listener's own reason, for instance when
        // another program already has the port.
        if (!m_listener->listen(static_cast<quint16>(sysvar.servertestport)))
            throw Error(translated("Poort %1: %2").arg(sysvar.servertestport).arg(m_listener->error()));
        return true;
    }

    void unload() override { m_listener.reset(); }

    void receive(const QByteArray& bytes)
    {
        // Replaces the text before it: the field shows the latest delivery, not a history.
        received = QString::fromLatin1(bytes);
        // Spaces in front do not count, but the case does: " X1" ends the connection, "x1" does
        // not. The text itself stays on show.
        if (received.trimmed().startsWith(u'X')) {
            // The connection and its port are given up first, because the same port is listened on
            // again right after.
            m_listener->close();
            m_listener->listen(static_cast<quint16>(sysvar.servertestport));
        }
        refreshform();
    }
};

/// The hub's message log, taken over every second.
class MessageLog final : public tmqform {
public:
    MessageLog() : tmqform("Output") {}

private:
    // Grows until the user clears it with the button; the hub no longer holds these messages.
    std::vector<tmqgsecom::Message> m_messages;
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        return Column{
            grid(m_messages,
                 {column("Datum en uur",
                         [](const tmqgsecom::Message& message) {
                             return message.moment.date().toString() + ' ' + message.moment.timeText();
                         })
                      .width(20),
                  column("Bericht", [](const tmqgsecom::Message& message) { return message.text; }).width(60)})
                .named("list")
                .as(m_list)
                .lines(16),
            button("Wissen", [this] { m_messages.clear(); }).named("btnClear")};
    }

    bool initvar() override
    {
        // The tick also refreshes the form, so takeMessages need not do so.
        every(1s, [this] { takeMessages(); });
        return true;
    }

    void takeMessages()
    {
        // Copied before the hub's list is emptied, in one call, so that each message moves over
        // once. While this window is open, another reader of gse.Messages finds only what came in
        // since the last tick.
        m_messages.insert(m_messages.end(), gse.Messages.begin(), gse.Messages.end());
        gse.messageclear();
    }
};

/// Opens a serial port with the settings on the form at each send, and shows what comes back.
class PortTest final : public tmqform {
public:
    PortTest() : tmqform("Test communicatie") {}

private:
    int port = 1;
    QString settings = "9600,n,8,1";
    // The first two are read at a send and hold for the port opened then. The last two are read as
    // bytes arrive, so a change to them works at once on the open port.
    bool dtr = false, rts = false, nullDiscard = false, eofEnable = false;
    QString sturen;
    QString ontvangst;
    /// Received after an end-of-file character, which ends what is shown.
    bool m_ended = false;
    // Stays open after a send to receive the answer, until the next send or unload.
    std::unique_ptr<BytePort> m_port;

    Layout layout() override
    {
        return Column{spinner("Comm poort", port, 1, 99).named("port"), field("Settings", settings).named("settings"),
                      Across{check("DTR Enable", dtr), check("RTS Enable", rts), check("Null Discard", nullDiscard),
                             check("EOF Enable", eofEnable)},
                      Across{field("Sturen", sturen).named("sturen").stretch(),
                             button("Sturen", [this] { send(); }).named("btnSend").byDefault()},
                      memo("Ontvangst", ontvangst).named("ontvangst").readOnly()};
    }

    void unload() override { m_port.reset(); }

    void send()
    {
        // The old port is released first: a serial port that is still held could not be opened
        // again under the same name.
        m_port.reset();
        LineSettings line = LineSettings::parse(settings.trimmed());
        // The boxes decide on both signals, whatever the settings text gave.
        line.dtr = dtr;
        line.rts = rts;
        // Port 3 becomes "COM3".
        m_port = PortFactory::current().make("COM" + QString::number(port), line);
        m_port->holder = oldcaption();
        m_port->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
        m_port->open();
        // The CR is always added, so an empty field sends a CR alone.
        m_port->write(sturen.trimmed().toLatin1() + ascii::CR);
        ontvangst.clear();
        // An end-of-file character in the previous test must not silence this one.
        m_ended = false;
        refreshform();
    }

    // Takes its own copy, since the bytes are changed before they are shown.
    void receive(QByteArray bytes)
    {
        if (nullDiscard)
            bytes.replace(QByteArray(1, '\0'), QByteArray());
        // With the box ticked, "AB", 0x1A, "CD" in one delivery adds "AB" and sets m_ended. Null
        // bytes are already out by then, so they do not count in the position.
        if (const qsizetype end = bytes.indexOf(endOfFile); eofEnable && end >= 0) {
            bytes.truncate(end);
            m_ended = true;
        } else if (m_ended) {
            return;
        }
        // Adds to what is there, so an answer in several pieces is shown whole.
        ontvangst += QString::fromLatin1(bytes);
        refreshform();
    }
};

/// A client for the indicators on TCP: connects to a host and port, sends a frame of their text protocol and shows
/// what comes back.
class TcpTest final : public tmqform {
public:
    TcpTest() : tmqform("Form1") {}

private:
    QString host;
    QString portText;
    QString sent;
    QString received;
    QString stateText;
    // Made with the form and kept until the form is destroyed, so one socket serves each
    // connection in turn.
    std::unique_ptr<TcpPort> m_socket = TcpPorts::current().make();

    Layout layout() override
    {
        return Column{Across{field("IP / Port", host).named("host").width(15),
                             field("", portText).named("port").width(6),
                             button("Connect", [this] { connect(); }).named("btnConnect")},
                      Across{field("", sent).named("send").stretch(),
                             button("Send", [this] { send(); }).named("btnSend").byDefault()},
                      shown("Receive", [this] { return received; }).named("receive").stretch(),
                      label([this] { return stateText; }).named("state")};
    }

    bool initvar() override
    {
        m_socket->onReceive = [this](const QByteArray& bytes) {
            received = QString::fromLatin1(bytes);
            refreshform();
        };
        m_socket->onConnected = [this] { showState(); };
        m_socket->onError = [this](int code, const QString& description) { failed(code, description); };
        m_socket->onClosed = [this] { showState(); };
        return true;
    }

    void unload() override
    {
        // The socket outlives unload, so its handlers are emptied here: a late event would
        // otherwise refresh a form that is closing.
        m_socket->onReceive = {};
        m_socket->onConnected = {};
        m_socket->onError = {};
        m_socket->onClosed = {};
    }

    void showState()
    {
        stateText = "State : " + QString::number(m_socket->state());
        refreshform();
    }

    void connect()
    {
        // Pressing Connect again drops the present connection first. The state is then read anew,
        // because a socket that is not yet closed cannot connect; the user gets a notice instead
        // and can press again.
        if (m_socket->state() != TcpPort::Closed)
            m_socket->close();
        if (m_socket->state() == TcpPort::Closed)
            m_socket->connectTo(host.trimmed(), static_cast<quint16>(portText.trimmed().toUInt()));
        else
            showNotice("TCP connection already open");
        showState();
    }

    void send()
    {
        // "12" goes out as "12", CR, ETX.
        const QByteArray frame = sent.trimmed().toLatin1() + ascii::CR + ascii::ETX;
        // Clears the previous answer, so that what appears next belongs to this frame.
        received.clear();
        showState();
        if (m_socket->state() == TcpPort::Connected) {
            m_socket->write(frame);
            showNotice("send : " + QString::fromLatin1(frame));
        } else {
            // The reason takes the place of an answer, with the state's number padded to ten
            // characters.
            received = "Not connected (tcp). " + QString::number(m_socket->state()).rightJustified(10);
        }
        // Emptied whether or not the frame went out.
        sent.clear();
        refreshform();
    }

    void failed(int code, const QString& description)
    {
        // Closed before the user is told, so that the state shown afterwards is the one after
        // closing and Connect can start anew.
        if (m_socket->state() != TcpPort::Closed)
            m_socket->close();
        inform("error : " + QString::number(code).rightJustified(10) + ' ' + description, MessageKind::Warning);
        showState();
    }
};

} // namespace

// The form classes are local to this file, so the rest of the program reaches them only through
// the names registered here.
void registerDiagnostics()
{
    registerForm<WeighingLineTerminal>(forms::communicatie, {1});
    registerForm<TestServer>(forms::server);
    registerForm<MessageLog>(forms::output);
    registerForm<PortTest>(forms::testcomm);
    registerForm<TcpTest>(forms::tcp_test);
}

} // namespace quendral
