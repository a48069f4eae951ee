#include "stations/outputs/outputs_schema.h"

#include "devices/hubs/gse.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/script.h"
#include "schema/outputs.h"
#include "stations/outputs/input_copy.h"
#include "stations/outputs/output_rule.h"
#include "stations/outputs/station_script.h"
#include "weighing/rules/access/outputs.h"
#include "weighing/rules/outside/camera.h"

namespace quendral {
namespace {

/// A schema as it was when it was read, taken apart once: it is applied after every poll.
struct Rules {
    QString code;
    std::vector<OutputRule> outputs;
    std::array<InputCopy::Rule, InputCopy::count> inputs;
};

std::optional<Rules> readRules(const QString& code)
{
    const auto schema = isBlank(code) ? std::nullopt : find(Outputs::code, code);
    if (!schema)
        return {};
    Rules rules{.code = code, .outputs = {}, .inputs = {}};
    for (int number = 1; number <= OutputRule::count; ++number) {
        if (const OutputRule rule(*schema, number); rule.takesPart())
            rules.outputs.push_back(rule);
    }
    for (int number = 1; number <= InputCopy::count; ++number)
        rules.inputs[number - 1] = {*schema, number};
    return rules;
}

/// True when it queued a command for a coil of the station's own indicator.
bool switchTarget(const OutputRule& rule, bool on, int own)
{
    const int device = rule.device == 0 ? own : rule.device;
    if (isDeviceNumber(device - DeviceRange::Indicator))
        return bringCoil(device, rule.coil, on) && device == own;

    if (const int reader = device - DeviceRange::ReaderHeld; isDeviceNumber(reader))
        BadgeOutput(reader, rule.coil, on ? OutputAction::On : OutputAction::Off);
    else if (const int pulsed = device - DeviceRange::ReaderPulsed; isDeviceNumber(pulsed))
        BadgeOutput(pulsed, rule.coil, on ? OutputAction::Pulse : OutputAction::Off);
    else if (on && device > DeviceRange::Camera && device <= DeviceRange::ReaderPulsed)
        camear_foto_record2(rule.coil);
    return false;
}

} // namespace

struct OutputsSchema::State {
    int n;
    Rules outputs_schema_aanduider;
    std::optional<Rules> outputs_schema_badge{};
    std::array<InputCopy, InputCopy::count> tSchemaInputsCopy{};
    /// Made when first needed; what one script leaves in a global, the next finds there.
    std::unique_ptr<Script> script{};

    const Rules& rules() const { return outputs_schema_badge ? *outputs_schema_badge : outputs_schema_aanduider; }

    void runScript(const OutputRule& rule, const QString& event, int coil)
    {
        if (!script)
            script = makeStationScript(n);
        script->bindValue("event", event);
        script->bindValue("coil", coil);
        guarded([&] { script->run(rule.script, translated("%1, regel %2").arg(rules().code).arg(rule.number)); });
        if (const QString printed = script->takeOutput().trimmed(); !printed.isEmpty())
            gse.messageadd(printed);
    }
};

OutputsSchema::OutputsSchema(int n)
    : m_state(std::make_unique<State>(State{n, readRules(gse.Regs(n).ad_outputs).value_or(Rules())}))
{
}

OutputsSchema::~OutputsSchema() = default;

void OutputsSchema::useBadgeSchema(const QString& code)
{
    m_state->outputs_schema_badge = readRules(code);
}

void OutputsSchema::cyclus_set_outputs_schema(const QString& event, int coil)
{
    // What this call switches is not known yet at the hub: the next poll reports it as an event of its own.
    std::set<int> switched;
    for (const OutputRule& rule : m_state->rules().outputs) {
        const std::optional<QString> action = rule.actionFor(event, coil, gse[m_state->n].Coils);
        const bool waits =
            rule.condition1 != 0 && (switched.contains(rule.condition1) || switched.contains(rule.condition2));
        if (!action || waits)
            continue;
        const bool switches = rule.coil != 0 && (action == RuleAction::On || action == RuleAction::Off);
        if (switches && switchTarget(rule, action == RuleAction::On, m_state->n))
            switched.insert(rule.coil);
        if (!isBlank(rule.script))
            m_state->runScript(rule, event, coil);
    }
}

void OutputsSchema::cyclus_copy_inputs_schema()
{
    for (int k = 0; k < InputCopy::count; ++k)
        m_state->tSchemaInputsCopy[k].copy(m_state->rules().inputs[k], m_state->n);
}

} // namespace quendral
