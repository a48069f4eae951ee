#pragma once

#include "devices/hubs/comm_closing.h"
#include "platform/base/clock.h"

#include "devices/hubs/bridge.h"
#include "platform/base/value.h"
#include "stations/cycle/deadline.h"
#include "stations/cycle/records/saving.h"
#include "weighing/rules/job.h"
#include "weighing/rules/passage/weights.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quendral {

struct TouchCycle;
struct Ticket;
struct Touchscreen;
struct RequestSlot;
struct Weeg2;
enum class IndicatorRequest;

/// The unattended weighing on one touch display: a Modbus RTU panel with numbered screens, entry fields in registers
/// and buttons latched in coils. A badge or the panel's start button begins a cycle; it leads the driver through the
/// screens, checks the photocells, takes a stable weight from the station of its indicator, stores the first weighing
/// in `weeg2` or completes the open one, prints and resets the panel. One step per tick, and no step waits. No
/// widgets: `touchdisplay` is its window.
class TouchStation {
public:
    /// The states of the cycle, with their numbers.
    enum class State {
        None = 0,
        CheckBadge = 1,
        CheckPhotocells = 101,
        ChooseKind = 102,
        UnknownBadge = 103,
        ShowKindChoice = 11,
        ReadKindChoice = 111,
        ShowWeighingNumber = 13,
        AwaitWeighingNumber = 131,
        ReadWeighingNumber = 132,
        ShowPlate = 15,
        AwaitPlate = 151,
        ReadPlate = 152,
        ShowProduct = 2,
        AwaitProduct = 21,
        ReadProduct = 22,
        ShowTransporter = 3,
        AwaitTransporter = 31,
        ReadTransporter = 32,
        ShowCustomer = 4,
        AwaitCustomer = 41,
        ReadCustomerNumber = 42,
        ReadCustomerName = 43,
        ShowDestination = 5,
        AwaitDestination = 51,
        ReadDestinationNumber = 52,
        ReadDestinationName = 53,
        CheckPosition = 6,
        ReadWeight = 61,
        Save = 7,
        AwaitServer = 71,
        FirstTicket = 8,
        SecondTicket = 81,
        End = 9,
        AwaitMessage = 99,
    };

    explicit TouchStation(int t);
    ~TouchStation();
    TouchStation(const TouchStation&) = delete;
    TouchStation& operator=(const TouchStation&) = delete;

    /// The display, 1 to 4.
    const int TS;
    /// From the start until the panel's first reply, and while the line has given it up.
    bool offline = true;
    /// "tsstatus": the line's state.
    QString lineText;

    State state() const;
    /// "cyclus": what the cycle does now.
    QString statusText() const;
    /// "RESET": ends the cycle and resets the panel, unless the driver has read that his weighing waits and is yet to
    /// read what became of it.
    void reset();

    /// The communication is closing; it may destroy the station.
    std::function<void()> onClose;

private:
    /// Of a weighing's number, as the panel shows it and the counter draws it.
    static constexpr int weighingNumberWidth = 6;
    TouchCycle& cycle() const;
    const Touchscreen& regs() const;
    void setState(State next);
    void send(const QByteArray& frame);

    void check();
    /// What the station shows of each step in debugging mode.
    QStringList diagnostics() const;
    void coilsTimedOut();
    void decode(const QByteArray& reply);
    void step();
    bool coil(int number) const;

    // The pattern of an entry: show it, wait for its button, read it.
    void show(int field, const QString& value, int screen, State next);
    void awaitButton(int coil, int button, State next);
    bool readField(int field);
    /// What was read, converted, and on to `next`.
    void readInto(int field, QString& into, QString (*convert)(const QByteArray&), State next);

    // The entries, a group of states each.
    void askKind();
    void askVehicle();
    void askLoad();
    void askCustomer();
    void askDestination();
    void endCycle();

    void checkBadge();
    void chooseLanguage();
    /// A message in the driver's language, with a second line as it stands; acknowledged, on to `next`.
    void message(const QString& code, State next, const QString& secondLine = {});
    /// Ends the cycle, with a message, when the line has given up the indicator before the weight was read.
    bool refusesOffLineIndicator();
    /// True while the cycle may go on: it holds the bridge of its indicator, or is in a step that needs none. Finding
    /// it held by another lane, it tells the driver once to wait.
    bool holdsBridge();
    void endWaitForBridge();
    /// A panel that the line gave up on lets the other lanes weigh, unless its weighing may be stored.
    void letBridgeGo();
    /// Ends the cycle, with a message, when the truck left the bridge before its weight was read.
    bool endsForEmptyBridge();
    void endTakenOver();
    /// Ends the cycle, with a message, when the driver left a screen unanswered for the site's time.
    bool endsUnanswered();
    /// From the first check to the weight, where the driver can still drive off: the entries, and their messages
    /// that lead back to one.
    bool isBeforeWeight() const;
    /// The question to the indicator is withdrawn, so that it does not hold the slot for the next.
    void withdrawRequest();
    /// The open first weighing of a plate, whose second the driver is offered in place of another first.
    std::optional<Weeg2> openWeighingOf(const QString& plate) const;
    /// The message's button, or the end of its time where it has one.
    void awaitAcknowledgement();
    /// True when the photocells of the indicator allow the weighing.
    bool photocellsPass(State next);
    void readWeight();
    void save();
    SaveOutcome saveFirst();
    /// Nothing when the number is refused or the load is too heavy, which the driver is told.
    std::optional<SaveOutcome> saveSecond();
    void logOverweight(const Weeg2& wg, Decimal gross);
    SaveOutcome complete(Weeg2& wg);
    void takeOutcome(const SaveOutcome& outcome);
    /// The weighing cannot be stored now, or its commit's answer was lost: the driver reads that it waits, and the
    /// operator is told once, and not at each try.
    void waitToStore(const DbError& failure);
    void awaitServer();
    /// The server may hold a write of this cycle that it has not confirmed, which nothing may leave behind.
    bool isInDoubt() const;
    /// Once per weighing, on the panel.
    void tellWaiting(const QString& code = "_brasset.wacht op server");
    void tellOutcome();
    /// That the weighing is stored, with its number: what became of it, which stays until the driver has read it.
    void tellStored(const QString& number);
    std::vector<Ticket> ticketsOf(Weeg2& wg) const;
    void awaitTickets();

    /// Posts a request to the indicator's station once its slot is free; the answer once it has come.
    std::optional<RequestSlot> askIndicator(IndicatorRequest code, int data = 0);

    Timer CheckTimer;
    Timer timeout;
    bool waitCoils = false;
    bool waitInput = false;
    std::optional<QByteArray> received;
    State nextCyclus = State::End;
    /// "waitPrint": the tickets of the weighing just stored, on their way.
    std::optional<Job> m_tickets;
    Deadline m_ticketPatience;
    /// The save whose commit is in doubt, until the server says whether it is stored.
    std::optional<SaveOutcome> m_inDoubt;
    /// The weight that the cycle read, with the moment of its reading, which a save tried again keeps.
    Weight m_reading;
    /// The overweight of this cycle's weighing is in its log; one whose commit is in doubt is not written again unless
    /// the server says that it is not stored.
    bool m_overweightLogged = false;
    std::optional<CommitInDoubtError> m_overweightInDoubt;
    /// The driver read that the weighing waits for the server, and is owed its outcome until he has acknowledged it or
    /// its time has passed.
    bool m_outcomeOwed = false;
    /// The dossier refused the save, rather than the server being away.
    bool m_storeRefused = false;
    /// The serial of this station's request in the indicator's slot.
    std::optional<quint64> m_request;
    /// The weighing just stored completed an open one, and its tickets are those of the second weighing.
    bool m_printsSecondWeighing = false;
    /// Where the message on the panel ends by itself.
    Deadline m_messageEnd;
    /// The bridge's weight, from the start of the cycle until its weighing is stored.
    /// Named as the dock names the display: "TouchDisplay [Paneel weegbrug 1]".
    BridgeClaim m_bridge;
    /// The weighing of this cycle is stored: the bridge is no longer needed.
    bool m_weighed = false;
    /// The driver read that another lane weighs on the bridge.
    bool m_toldBridgeHeld = false;
    /// Where the screen that waits for the driver ends by itself.
    Deadline m_answerEnd;
    /// The driver asked for a first weighing and was offered his plate's open one in its place.
    bool m_offeredOpen = false;
    CommClosing::Subscription m_closing = commClosing.subscribe([this] { close(); });

    void close();
};

} // namespace quendral
