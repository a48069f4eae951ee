#pragma once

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

} // namespace quendral
