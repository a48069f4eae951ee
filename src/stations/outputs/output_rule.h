#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>
#include <set>

namespace quendral {

struct Outputs;

/// What makes a rule fire, apart from the phases of a weighing: `op_coil_N_uitvoeren`.
namespace Trigger {
inline constexpr auto Follows = "+"; ///< The output follows a logic function of the two conditions.
inline constexpr auto Opposes = "-"; ///< It does the opposite.
inline constexpr auto CameOn = "A";
inline constexpr auto WentOff = "D";
inline constexpr auto BothOn = "&";
inline constexpr auto EitherOn = "|";
} // namespace Trigger

/// What a rule does, or its logic function: `op_coil_N_actie`.
namespace RuleAction {
inline constexpr auto On = "A";
inline constexpr auto Off = "D";
inline constexpr auto Both = "&";
inline constexpr auto Either = "|";
inline constexpr auto Neither = "N";
inline constexpr auto OnlyFirst = "1";
} // namespace RuleAction

/// `op_device_N` is the number of a device plus one of these; 0 is the station's own indicator.
namespace DeviceRange {
inline constexpr int Indicator = 0;
inline constexpr int ReaderHeld = 10;
inline constexpr int Camera = 20;
inline constexpr int ReaderPulsed = 30;
} // namespace DeviceRange

/// One of the rules of an outputs schema.
struct OutputRule {
    static constexpr int count = 15;

    OutputRule(const Outputs& schema, int number);

    int number;
    int coil;
    int device;
    QString trigger;
    QString action;
    int condition1;
    int condition2;
    QString script;

    bool takesPart() const { return coil != 0 || !script.trimmed().isEmpty(); }
    /// The action with which it fires for an event, if it does. `changed` is the coil of the event, 0 for a phase.
    std::optional<QString> actionFor(const QString& event, int changed, const std::set<int>& coilsOn) const;
};

/// The smaller form of the rules, on the indicator alone: the frames by which the first ten coil rules of a schema set
/// or clear coils of `indicator`, for a status of the station's events, or "A" or "D" with the coil that changed. A
/// rule without a coil takes no part; a frame is sent whatever the output's present state, and the states are those
/// that the hub read last.
QByteArrayList indicatorRuleFrames(const Outputs& schema, int indicator, const QString& status, int coil,
                                   const std::set<int>& coilsOn);

} // namespace quendral
