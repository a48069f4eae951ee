#pragma once

#include "devices/hubs/indicator.h"
#include "devices/hubs/per_device.h"
#include "devices/hubs/tag_registry.h"
#include "devices/hubs/touch_displays.h"
#include "devices/network/weighing_network.h"

namespace quendral {

class CommCentre;

/// What may stand in front of an indicator command.
namespace commandMark {
constexpr char weightPoll = '@';     ///< comes back in front of the reply
constexpr char enterExclusive = '#'; ///< once answered, the line serves only marked commands of this indicator
constexpr char leaveExclusive = '&';
constexpr char printerText = '$';  ///< slave address, then raw text for the indicator's printer port
constexpr char internalCoil = '*'; ///< slave address, + or -, coil number
} // namespace commandMark

/// How a command is queued.
struct Queueing {
    /// In the exclusive slot: before the queue, and in place of the one waiting there.
    bool exclusive = false;
    /// On a network client, send it through the server; on the server, publish the registers that it writes.
    bool serverSupport = false;
};

/// Entry ("in") or exit ("uit") side, front ("voor") or rear ("achter").
enum class TrafficLight { IV, IA, UV, UA };

/// The hub of the indicators. It does no input or output: screens and stations leave commands and requests here, the
/// lines take them and file the replies. Indicators are numbered 1 to 9.
class tmqgsecom {
public:
    IndicatorState& operator[](int n) { return m_indicators[n]; }
    const IndicatorState& operator[](int n) const { return m_indicators[n]; }
    /// The indicator's map of coils and registers; a blank one when its type is unknown.
    const Aanduid& Regs(int n) const { return tSlave[n].Regs; }
    Milliseconds polling(int n) const;

    // Commands and replies

    /// Queues a frame of CodeFunc, marked or not. False when it is empty or its slave is unknown. A command for an
    /// indicator that is off-line is dropped.
    bool setcommand(const QByteArray& command, Queueing how = {});
    QByteArray readcommand(int n);
    /// The first queued command that belongs to exclusive mode.
    QByteArray readcommandexclusive(int n);
    /// The next reply as a Modbus ASCII frame, behind the mark of the command it answers; empty when there is none.
    QByteArray getresponse(int n);
    /// On a network client: those still waiting for the server.
    int countcommands(int n) const;
    void clearbuffer(int n);
    bool setoffline(int n);

    // Requests

    /// False while another request holds the slot.
    bool setrequest(int n, IndicatorRequest code, const Value& data1 = {}, const Value& data2 = {},
                    const Value& data3 = {}, const Value& data4 = {});
    /// The answered request, which frees the slot; nothing until then.
    std::optional<RequestSlot> getrequest(int n);
    void clearrequest(int n);

    // Coils and registers

    /// Takes over the coils of a reply to a coil poll, given from its colon on.
    void decodecoils(int n, const QByteArray& reply);
    /// On a network client as the server published it.
    bool get_coil(int n, int coil) const;
    bool stable(int n) const;
    bool overload(int n) const;
    bool pushbutton(int n, int button) const;
    /// True for green.
    bool lights(int n, TrafficLight light) const;
    /// "1" or "0" for each of the four photocells; those of `other` when they are wired there.
    QString fotocells(int n, int other = 0) const;
    /// The weight lies within the indicator's zero band.
    bool bridgeIsFree(int n) const;

    /// Mirrored registers by their number from 40001: as "Int16" or "Int32" (unsigned) or as a text such as "Chr16",
    /// which ends where the mirror does. Null, and a notice, for another type or register.
    Value register_value(int n, int number, const QString& type) const;
    /// A register outside the mirror is passed over.
    void setRegister(int n, int number, int value);
    /// Sets one register of the indicator to 0, or all of them.
    void registerclear(int n, std::optional<int> number = {});

    // Unattended weighing

    /// Starts a cycle, in place of one that runs, unless a barrier, the bridge or the badge forbids it.
    void cyclus(int n, const CycleStart& start);
    /// Whether a badge may start a cycle now. `refusal` gets the reason in the driver's language, if there is one.
    bool badge_ok(const QString& badgeNumber, int n, QString* refusal = nullptr) const;
    /// What the driver of a badge reads while indicator `n` is off-line, or another workstation serves its bridge, in
    /// his language; empty while this program may weigh there.
    QString offLineRefusal(const QString& badgeNumber, int n) const;
    /// A cycle that a touch kiosk started is running, and why it stopped.
    bool BadgeTouchScreen = false;
    QString TouchScreenMess;

    /// The number of tickets for a weighing of this kind that is made by hand.
    int aanttickman(int soort) const;

    // The message log, which the log window empties

    struct Message {
        DateTime moment;
        QString text;
    };
    std::vector<Message> Messages;
    /// Drops the text when 500 are waiting.
    void messageadd(const QString& text);
    void messageclear() { Messages.clear(); }

    TouchDisplays touch;
    WeighingNetwork network;
    TagRegistry tags;
    /// The communication centre while it is open.
    CommCentre* Commcent = nullptr;

private:
    void publishWrittenRegisters(int n, const QByteArray& command);
    void switchInternalCoil(int n, const QByteArray& command);
    bool readCoil(int n, int Aanduid::*coil, const QString& reader, const QString& unwired) const;

    SeriesMadeOnUse<IndicatorState, lastDevice> m_indicators;
    quint64 m_requestsPosted = 0;
};

extern tmqgsecom gse;

/// Shows which coils of an indicator are on: in a message box, or as a notice, which a tick may do too.
enum class CoilDisplay { MessageBox = 1, Notice = 2 };
void ShowCoils(int n, CoilDisplay how = CoilDisplay::MessageBox);
/// The same for a touch display, in a message box.
void tsShowCoils(int t);

} // namespace quendral
