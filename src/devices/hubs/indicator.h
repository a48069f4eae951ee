#pragma once

#include "devices/frames/stream_frames.h"
#include "devices/hubs/bridge.h"
#include "devices/hubs/mailbox.h"
#include "platform/base/value.h"
#include "schema/badges.h"

#include <array>
#include <set>

namespace quendral {

/// What can be asked of an indicator's station.
enum class IndicatorRequest {
    None,
    RGW, ///< the stable gross weight; from the legal memory also its number (data 1) and moment (data 2)
    FCL, ///< the photocells of the indicator in data 1, as fotocells() gives them
    OKI, ///< inbound weighing done: rear light green, barrier 2 open; no answer
    OKU, ///< the same outbound, with barrier 1
    DSP, ///< show the text in data 1 on the display line in data 2; no answer
    PRT, ///< print the bytes in data 1 on the printer port, data 2 times; no answer
    RBD, ///< a badge number from the keypad, after the prompt in data 1
    RPR, ///< a product number likewise
    ROR, ///< an origin or destination number likewise
    RAN, ///< a text from the keypad: prompt, start coil, register, length
    RGA, ///< the text at the register in data 1, of the length in data 2
    RRG, ///< the signed number at the register in data 1
};

/// One request at a time per indicator: posted by anyone, answered by the station, collected by who posted it.
struct RequestSlot {
    IndicatorRequest code = IndicatorRequest::None;
    Value answer{};
    bool answered = false;
    Value data1{}, data2{}, data3{}, data4{};
    /// Tells it from an earlier request of the same kind that was withdrawn.
    quint64 serial = 0;
    /// The bridge's stay when the station answered: a weight belongs to the truck of that stay.
    quint64 stay = 0;

    bool isOpen(IndicatorRequest request) const { return code == request && !answered; }
    void answerWith(const Value& value)
    {
        answer = value;
        answered = true;
    }
};

/// The states of an unattended weighing. It starts in AwaitBadge, AwaitKeypadIdentification or CheckBadge.
enum class CycleState {
    None = 0,
    // Who is it?
    AwaitBadge = 1,
    AwaitKeypadIdentification = 11,
    AwaitKeypadProduct = 12,
    CheckPosition = 2,
    CheckBadge = 3,
    ShowDriver = 381,
    ConfirmDriver = 382,
    // What the badge does not say.
    ConfirmedInputs = 31,
    TerminalInputs = 311,
    GoOrStop = 312,
    CheckCustomer = 313,
    CheckSilo = 314,
    ChooseInput = 319,
    ContainerOnTerminal = 321,
    ContainerOnKeypad = 322,
    CheckContainer = 35,
    Product = 36,
    ShowProduct = 361,
    ConfirmProduct = 362,
    AfterProduct = 398,
    Origin = 37,
    ShowOrigin = 371,
    ConfirmOrigin = 372,
    Destination = 39,
    ShowDestination = 391,
    ConfirmDestination = 392,
    PlainInputs = 399,
    // The weighing.
    CheckPhotocells = 4,
    AwaitWeight = 5,
    Save = 6,
    AwaitSaved = 61, ///< the server went away as it stored the weighing: is it stored?
    FirstTicket = 9,
    SecondTicket = 91,
    ReloadTicket = 92,
    // The three ends.
    Done = 10,       ///< the barrier ahead opens
    Abandoned = 101, ///< no barrier opens
    Refused = 102,   ///< the vehicle backs off the way it came
};

/// What starts a cycle: push button 1 or 2, a badge reader, a touch kiosk.
enum class CycleDevice { PB1, PB2, BD, TS };

struct CycleStart {
    CycleDevice device = CycleDevice::PB1;
    int reader = 0;           ///< with CycleDevice::BD
    int messageIndicator = 0; ///< with CycleDevice::BD
    QString direction{};      ///< a push button has its own
    QString badge{};
};

/// The unattended weighing on one indicator.
struct WeighingCycle {
    bool running = false;
    int starts = 0;           ///< tells a cycle from the one that it replaced
    QString direction;        ///< "I" inbound, "U" outbound, or empty
    int barrier = 0;          ///< the one that opened at the start, if any
    int messageIndicator = 0; ///< whose display shows the prompts
    CycleState state = CycleState::None;
    QString badge;
    CycleDevice startedBy = CycleDevice::PB1;
    int reader = 0; ///< the badge reader that started it, if one did
    QString container;
    Decimal containerWeight;
    QString weighingCode; ///< of the open weighing in weeg2
    QString language;
    QString product;
    QString origin;
    int soort = 0; ///< the badge's kind of weighing
    QString destination;
    int inputPosition = 0; ///< how far each of the three lists of inputs has come
    int confirmedInputPosition = 0;
    int badgeInputPosition = 0;
    int firm = 0;
    /// Another lane weighs on the bridge, and this cycle waits until it is free.
    bool waitsForBridge = false;
};

/// What a weighing screen can ask of a station directly.
class IndicatorStation {
public:
    virtual ~IndicatorStation() = default;
    /// Switches the outputs that are configured for a status: "1" after an open weighing, "2" after a complete one.
    virtual void cyclus_set_outputs_schema(const QString& status) = 0;
};

/// Coils above this number exist only in the hub.
constexpr int lastHardwareCoil = 256;
/// The hub mirrors the registers from 40001 to 40000 plus this.
constexpr int mirroredRegisters = 30;

/// All that the hub knows of one indicator.
struct IndicatorState : DeviceMailbox {
    /// The line has entered exclusive mode for this indicator; the station clears it.
    bool ExclusiveRequest = false;
    /// A text went to display line 3 or to the error line; the station clears it.
    bool ErrMess = false;
    /// The operator types the weights.
    bool Manual = false;
    WeightReading Weight;
    /// The coils that were on at the last poll, internal ones included.
    std::set<int> Coils;
    std::set<int> coils_intern;
    /// From register 40001 on. Use gse.register_value() and gse.setRegister().
    std::array<int, mirroredRegisters> Register{};
    RequestSlot Requests;
    /// The station counts each PRT request whose copies it has queued, with the release of the printer behind them; a
    /// slot can also be freed without that.
    int ticketsSent = 0;
    /// Catches up with `ticketsSent` once the indicator confirms that release: the copies before it have been written.
    int ticketsPrinted = 0;
    /// Catches up instead when the indicator fell silent after the copies were queued: it may not have heard them.
    int ticketsInDoubt = 0;
    /// The lines count each command of the indicator that met silence, and the station notes the count at a ticket.
    int silences = 0;
    int silencesBeforeTicket = 0;
    WeighingCycle Cyclussen;
    BridgeState Bridge;
    /// The badge card of the running cycle.
    Badges Badge;
    /// Set by the station for as long as it lives.
    IndicatorStation* AanduiderForm = nullptr;
};

} // namespace quendral
