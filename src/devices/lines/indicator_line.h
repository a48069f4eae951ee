#pragma once

#include "devices/frames/frame_reader.h"
#include "devices/frames/modbus.h"
#include "devices/lines/device_line.h"

#include <map>

namespace quendral {

class CommLog;

/// The Modbus line to the indicators: takes their commands from `gse` in turn, one at a time, resends on silence and
/// files the replies. Only a reply that is intact and fits its command counts.
class IndicatorLine final : public DeviceLine {
public:
    enum class State {
        Ready,
        AwaitingReply,
        /// A register read was sent more than once, so more replies may follow; they would fit the next read too.
        Draining,
        /// A ticket is going out on an indicator's printer port.
        Printing,
        ReopeningPort,
    };

    IndicatorLine(LineView& view, CommLog& log) : m_view(view), m_log(log) {}

    void start();
    bool isRunning() const { return GSETimer.isActive(); }
    State state() const { return m_state; }

    /// The indicator that has the line to itself, or 0.
    int GSEExclusive = 0;
    int timeouterrors = 0;
    int decodeerrors = 0;
    /// The port could not be opened again after a time-out.
    std::function<void()> onPortFailed;

private:
    /// A command, and its reply once that has come.
    struct Exchange {
        int n = 0;
        QByteArray prefix{};
        modbus::Message request{};
        bool rtu = false;
        bool RequestExclusive = false;
        modbus::Message reply{};

        QByteArray frame() const { return rtu ? request.toRtu() : request.toAscii(); }
        QString shown(const QByteArray& frame) const;
        bool readsIdentification() const;
        QByteArray masked(const QByteArray& replyFrame) const;
    };

    void tick();
    QByteArray takeCommand(int n);
    bool retryInTurn(int n);
    void send(int n, QByteArray command);
    void sendTicket(const QByteArray& text);
    void transmit();
    void becomeReady();

    void receive(const QByteArray& bytes) override;
    bool take(const QByteArray& frame);
    bool comesFromKnownSlave(const modbus::Message& reply, const QByteArray& frame) const;
    void complete(const modbus::Message& reply);
    void drain();
    static void file(const Exchange& exchange);

    void timeOut();
    void resend();
    void reopenPort();
    bool isSuspect() const override;

    LineView& m_view;
    CommLog& m_log;
    State m_state = State::Ready;
    RoundRobin m_turns;
    Exchange m_current;
    int GSERetrys = 0;
    int m_openAttempts = 0;
    /// Replies that wait until their indicator is idle.
    std::map<int, Exchange> m_held;
    /// Commands that met silence, with the tries that they have had: each is sent again at its indicator's next turn,
    /// so that a silent indicator holds up nobody else on the line.
    std::map<int, std::pair<Exchange, int>> m_retries;
    FrameReader m_asciiReader{':', '\n'};
    modbus::RtuReplyReader m_rtuReader;

    Timer GSETimer{[this] { tick(); }};
    Timer GSETimeOut{[this] { timeOut(); }};
    /// Ends State::Printing and State::Draining.
    Timer m_pause{[this] { becomeReady(); }};
    Timer m_reopen{[this] { reopenPort(); }};
};

} // namespace quendral
