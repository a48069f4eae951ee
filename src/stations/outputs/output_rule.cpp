/*
 * Turns the outputs schema into decisions: a rule is read from its numbered fields, and
 * actionFor() tells whether an event makes it act and how. It keeps no state, so the caller
 * supplies the coils that are on. indicatorRuleFrames() runs the first rules through it and makes
 * frames of the answers.
 */
#include "stations/outputs/output_rule.h"

#include "devices/frames/indicator_frames.h"
#include "schema/outputs.h"

namespace quendral {
namespace {

/// Nothing for an unknown function.
std::optional<bool> logic(const QString& function, bool first, bool second)
{
    if (function == RuleAction::Both)
        return first && second;
    if (function == RuleAction::Either)
        return first || second;
    if (function == RuleAction::Neither)
        return !first && !second;
    if (function == RuleAction::OnlyFirst)
        return first && !second;
    return {};
}

} // namespace

OutputRule::OutputRule(const Outputs& schema, int number) : number(number)
{
    const auto part = [&](const char* suffix) { return schema.get("op_coil_" + QString::number(number) + suffix); };
    coil = part("").integer();
    // The device has a key of its own form: rule 3 reads op_coil_3 and op_coil_3_actie, but
    // op_device_3.
    device = schema.get("op_device_" + QString::number(number)).integer();
    trigger = part("_uitvoeren").text();
    action = part("_actie").text();
    condition1 = part("_conditie1").integer();
    condition2 = part("_conditie2").integer();
    script = part("_code").text();
}

std::optional<QString> OutputRule::actionFor(const QString& event, int changed, const std::set<int>& coilsOn) const
{
    // A phase comes with `changed` 0, which must not match a condition left at 0.
    const bool conditionChanged = changed != 0 && (changed == condition1 || changed == condition2);
    const auto holds = [&](const QString& function) {
        return logic(function, coilsOn.contains(condition1), coilsOn.contains(condition2));
    };

    if (trigger == Trigger::Follows || trigger == Trigger::Opposes) {
        const std::optional<bool> outcome = holds(action);
        if (!conditionChanged || !outcome)
            return {};
        // With "&" on coils 3 and 4, coil 4 coming on while 3 is on gives On for Follows and Off
        // for Opposes.
        return *outcome == (trigger == Trigger::Follows) ? RuleAction::On : RuleAction::Off;
    }

    bool fires = trigger == event;
    // "A" and "D" heed only the first condition. "&" and "|" are spelt alike as trigger and as
    // function, so holds(trigger) has a value here.
    if (trigger == Trigger::CameOn || trigger == Trigger::WentOff)
        fires = fires && changed != 0 && changed == condition1;
    else if (trigger == Trigger::BothOn || trigger == Trigger::EitherOn)
        fires = conditionChanged && *holds(trigger);
    return fires ? std::optional(action) : std::nullopt;
}

QByteArrayList indicatorRuleFrames(const Outputs& schema, int indicator, const QString& status, int coil,
                                   const std::set<int>& coilsOn)
{
    constexpr int indicatorRules = 10;
    const CodeFunc code(indicator);
    QByteArrayList frames;
    for (int number = 1; number <= indicatorRules; ++number) {
        const OutputRule rule(schema, number);
        if (rule.coil == 0)
            continue;
        const std::optional<QString> action = rule.actionFor(status, coil, coilsOn);
        // A rule that does not fire, or has another action, gives an empty frame, which is dropped
        // below.
        const QByteArray frame = action == RuleAction::On    ? code.SCL(rule.coil)
                                 : action == RuleAction::Off ? code.DCL(rule.coil)
                                                             : QByteArray();
        if (!frame.isEmpty())
            frames << frame;
    }
    return frames;
}

} // namespace quendral
