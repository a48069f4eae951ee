#include "stations/outputs/outputs_schema.h"

#include "devices/centre/device_windows.h"
#include "devices/hubs/gse.h"
#include "lib/interaction/errors.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/isolated_script.h"
#include "schema/outputs.h"
#include "stations/outputs/input_copy.h"
#include "stations/outputs/output_rule.h"
#include "stations/outputs/station_script.h"
#include "weighing/rules/access/outputs.h"
#include "weighing/rules/outside/camera.h"

#include <deque>
#include <map>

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

/// The schemas that the stations opening together have read, by their codes.
std::map<QString, std::optional<Rules>> readTogether;

/// Stations that open together, as at the start, read each schema once, as it stood when the first of them read it;
/// those opened after them read it again, so that they see what was changed meanwhile, here or elsewhere.
std::optional<Rules> stationRules(const QString& code)
{
    if (!openingDeviceWindows())
        return readRules(code);
    if (const auto read = readTogether.find(code); read != readTogether.end())
        return read->second;
    if (readTogether.empty())
        whenDeviceWindowsOpen([] { readTogether.clear(); });
    return readTogether.emplace(code, readRules(code)).first->second;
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

struct Waiting {
    QString source;
    QString name;
    QString event;
    int coil;
};

struct OutputsSchema::State {
    int n;
    Rules outputs_schema_aanduider;
    std::optional<Rules> outputs_schema_badge{};
    std::array<InputCopy, InputCopy::count> tSchemaInputsCopy{};
    /// Made when first needed; what one script leaves in a global, the next finds there.
    std::unique_ptr<IsolatedScript> script{};
    /// The scripts still to run, in the order of their events, since they may share globals.
    std::deque<Waiting> waiting{};
    /// What this schema last told the station of a script that was ended, and of which, so that a good run of that
    /// script takes it back.
    QString notice{};
    QString ended{};

    const Rules& rules() const { return outputs_schema_badge ? *outputs_schema_badge : outputs_schema_aanduider; }

    void runScript(const OutputRule& rule, const QString& event, int coil)
    {
        waiting.push_back({rule.script, translated("%1, regel %2").arg(rules().code).arg(rule.number), event, coil});
        if (waiting.size() == 1)
            startNext();
    }

    /// In the script worker, so that one that hangs holds up only the scripts after it and never the lanes.
    void startNext()
    {
        if (!script)
            script = makeStationScript(n);
        const Waiting& next = waiting.front();
        script->bindValue("event", next.event);
        script->bindValue("coil", next.coil);
        script->start(next.source, next.name, [this](const Value&, std::exception_ptr failure) {
            const QString name = waiting.front().name;
            waiting.pop_front();
            if (const QString printed = script->takeOutput().trimmed(); !printed.isEmpty())
                gse.messageadd(printed);
            report(name, failure);
            if (!waiting.empty())
                startNext();
        });
    }

    void report(const QString& name, std::exception_ptr failure)
    {
        QString& shown = siteScriptNotice(n);
        if (!failure) {
            if (name == ended && shown == notice)
                shown.clear();
            return;
        }
        guarded([&] {
            try {
                std::rethrow_exception(failure);
            } catch (const ScriptError& error) {
                if (!error.overLimit())
                    throw;
                shown = notice = translated("Script beëindigd: %1").arg(errorText(error));
                ended = name;
                logError(QString("Indicator %1: outputs script ended: %2").arg(n).arg(error.message()));
                gse.messageadd(notice);
            }
        });
    }
};

OutputsSchema::OutputsSchema(int n)
    : m_state(std::make_unique<State>(State{n, stationRules(gse.Regs(n).ad_outputs).value_or(Rules())}))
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
