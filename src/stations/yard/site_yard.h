#pragma once

#include "devices/hubs/bridge.h"
#include "devices/hubs/comm_closing.h"
#include "devices/hubs/indicator.h"
#include "platform/base/clock.h"
#include "platform/base/decimal.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace quendral {

enum class SiteAccessAction;

/// A fenced yard with one gate for going in and out and one bridge on indicator 1: six badge terminals read badges and
/// a PIN, report the inputs of gate, bridge and load post, and switch gate, barriers and lights. Two cycles run on
/// them: IN (badge and PIN at the gate, first weighing) and OUT (second weighing, then out through the gate). Access
/// cards pass the gate without weighing. The settings say which terminal has which role. No widgets: `commdravo` is
/// its window.
///
/// The yard weighs on bridge 1 as every lane does, by its station's picture (`BridgeState`): it holds the bridge from
/// the moment that it lets a truck onto it until that truck's weighing is stored, weighs only a weight of that truck's
/// stay, and ends the cycle once the truck has left, stable or not.
class SiteYard {
public:
    static constexpr int Readers = 6;

    /// `BadgeStatus`: how far a terminal's line has come.
    enum class Link {
        Initialising = 0,
        Acknowledged = 1,
        Idle = 5,
        Polled = 6,
        PinPrompt = 8,
        KeypadAsked = 9,
        KeypadOpen = 10
    };
    /// `InCyclus`.
    enum class In {
        None = 0,
        GateOpen = 1,
        AwaitBadge = 2,
        AskWeight = 3,
        AwaitWeight = 4,
        AwaitLeaving = 5,
        AwaitTruck = 6,
        CheckPin = 99
    };
    /// `OutCyclus`.
    enum class Out {
        None = 0,
        AwaitBadge = 1,
        AskWeight = 2,
        AwaitWeight = 3,
        AwaitGateBadge = 4,
        AwaitDriveOn = 5,
        AwaitGateClosed = 6
    };

    struct Terminal {
        Link BadgeStatus = Link::Initialising;
        /// The badge read there last, six digits.
        QString BadgeCode{};
        int PollCount = 0;
        /// It reports inputs that a role needs.
        bool PollInput = false;
        bool BadgeWasOffline = false;
    };

    SiteYard();
    ~SiteYard();
    SiteYard(const SiteYard&) = delete;
    SiteYard& operator=(const SiteYard&) = delete;

    /// Terminals 1 to 6.
    std::array<Terminal, Readers + 1> terminals{};

    In InCyclus = In::None;
    Out OutCyclus = Out::None;
    /// The badge that came in through the gate; the one that started the second weighing; the last truck let out.
    QString BadgeCodeIn, BadgeOut, LastBadgeOut;
    /// The gate was opened here and has not been reported closed since.
    bool PortOpen = false;
    /// Gate input 1 at its last report.
    bool PortClosed = true;
    /// An access card is going in, or out.
    bool Entry = false, Exit = false;
    bool PositionOk = false;
    /// The closing gate turned the IN light red, during an IN cycle or without one.
    bool LightInRed = false, EnterRed = false;
    bool WaitLoadOff = false;
    bool ZeroWeight = false;

    /// For the window: the last frame queued and the last one received, and the last badge read.
    QByteArray lastOut, lastIn;
    QString lastBadge;
    /// The communication is closing; it may destroy the yard.
    std::function<void()> onClose;

    static QString stateText(In state);
    static QString stateText(Out state);
    /// That of OUT while it runs, else that of IN; while the yard waits for the bridge, who holds it.
    QString stateText() const;
    /// The yard waits for the bridge that another lane holds.
    bool waitsForBridge() const { return !m_waitsFor.isEmpty(); }

    // The operator's panel

    void command(SiteAccessAction action);
    /// "Eerste weging", "Tweede weging": stores a weighing without terminal or cycle. False, with the reason in
    /// `badge.ErrMess`, when the card is not ready for it.
    bool saveweighing(const QString& number, Decimal kg, int n);
    /// As if read at the entrance terminal.
    void badgeIn(const QString& number);
    /// As if the truck had weighed out and its badge were read at the exit terminal.
    void badgeOut(const QString& number);

private:
    void setonline(int t = 0);
    void sendTick();
    void checkTick();
    void decode(const QByteArray& reply, int t);
    void receivedbadge(int t);

    void atEntrance(int t, const QString& number);
    void atBridgeIn(int t, const QString& number);
    void atLoadPost(int t, const QString& number);
    void atBridgeOut(int t, const QString& number);
    void atExit(int t, const QString& number);
    bool entryok(const QString& number);
    bool badgeentry(const QString& number);
    void pinTyped(int t, const QString& typed);
    void pinChecked(int t, bool good);

    void changedinputs(int t, const QByteArray& inputs);
    void gateReported(bool closed, bool closing);
    void bridgeReported(bool inPosition, bool atBarrier2);

    void cycleStep();
    void stepWeighings();
    void stepBridgeLights();
    void watchWeight();
    void weighedIn(const RequestSlot& weight);
    void weighedOut(const RequestSlot& weight);
    /// Posts a weight request to indicator 1; false while its slot is taken.
    bool askWeight();
    /// Withdraws this yard's request, so that its answer reaches nobody else.
    void withdrawWeight();
    /// The answer to this yard's own request, which frees the slot.
    std::optional<RequestSlot> weightAnswer();
    /// The same for a weighing: only a weight of its truck's stay.
    std::optional<RequestSlot> loadAnswer();

    // The bridge

    /// A truck of this yard is on the bridge, or is being let onto it.
    bool needsBridge() const;
    /// Keeps the bridge for the cycle whose truck is on it, and ends that cycle once the truck has left, the operator
    /// took the bridge, or a truck that was weighed stands there; false while the cycle may not go on.
    bool holdsBridge();
    /// Takes the bridge before a truck is let onto it; false, and the wait said in the window, while the yard may not.
    bool mayLetOn();
    /// Ends the cycle whose truck is on the bridge with `code` on its terminal: the lights and the barrier that let the
    /// truck on go back, and the bridge is given back.
    void endOnBridge(const char* code);
    void endTakenOver();
    void waitFor(const QString& lane);
    const char* bridgeRefusal();
    QString badgeOnBridge() const;

    void entered(const QString& number);
    void isout(const QString& number);
    void passed(int t, const QString& number, const char* direction);
    void accept(int t, const QString& text = {});
    void refuse(int t, const QString& text);
    /// The text of a code in the card's language.
    static QString cardText(const QString& number, const QString& code);

    void keypadTimedOut();
    void cycleTimedOut();
    void repeatZeroWeight();
    bool lightsOnLine() const;
    /// Nothing stands on the bridge, in its station's picture.
    static bool bridgeIsEmpty();

    Timer CheckTimer;
    Timer SendTimer;
    Timer ZeroWeightTimer;
    Timer TimeoutKeyboard;
    Timer TimeoutCyclus;
    /// The serial of this yard's weight request on indicator 1.
    std::optional<quint64> m_weightRequest;
    /// Bridge 1 while a truck of this yard is on it, named as the dock names the yard.
    BridgeClaim m_bridge;
    /// The stay of the truck weighed last: IN ends when it has left.
    quint64 m_weighedStay = 0;
    /// Who kept the bridge from the yard when it last asked; empty while it need not wait.
    QString m_waitsFor;
    /// A truck stood at barrier 2 at the bridge's last report.
    bool m_atBarrier2 = false;
    /// The card that passed the entry check and whose PIN is awaited.
    QString m_pinBadge;
    /// The access card, or last truck, let out through the gate.
    QString m_letOut;
    /// Counts the PIN entries; a comparison that ends after a newer one is void.
    quint64 m_pinEntry = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    CommClosing::Subscription m_closing = commClosing.subscribe([this] { close(); });

    void close();
};

} // namespace quendral
