/*
 * Compares an input with the state last copied, and switches the coil once the two have differed
 * for long enough. copy() is meant to be called again and again with the same object, which
 * remembers the rule, the mirror and the start of the difference between passes.
 */
#include "stations/outputs/input_copy.h"

#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "schema/outputs.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

/// So often the coil itself is looked at: it may have been switched by hand, or its command may have been lost.
constexpr Milliseconds verifyInterval = 30s;

} // namespace

InputCopy::Rule::Rule(const Outputs& schema, int number)
{
    const auto part = [&](const char* suffix) { return schema.get("op_badge_" + QString::number(number) + suffix); };
    device = part("").integer();
    isIndicator = part("_aanduider").logical();
    input = part("_input").integer();
    coil = part("_coil").integer();
    offDelay = part("_timeout").integer() * 1s;
    onDelay = part("_timeout2").integer() * 1s;
}

void InputCopy::copy(const Rule& rule, int indicator)
{
    if (!isDeviceNumber(rule.device))
        return;
    const Milliseconds moment = Clock::current().monotonic();
    const bool source =
        rule.isIndicator ? gse.get_coil(rule.device, rule.input) : badge.inputactive(rule.device, rule.input);
    // Stores the new rule and compares it with the old one, so a changed setting also counts as a
    // first pass.
    const bool isFirstPass = std::exchange(m_rule, rule) != rule;

    if (isFirstPass) {
        // Forces a difference, so the first pass reaches bringCoil() without delay.
        m_mirror = !source;
    } else if (moment - m_verifiedAt > verifyInterval) {
        m_mirror = gse.get_coil(indicator, rule.coil);
        m_verifiedAt = moment;
    }
    if (source == m_mirror) {
        m_differsSince.reset();
        return;
    }

    // Postpones the look at the coil while a change is pending or just sent.
    m_verifiedAt = moment;
    m_differsSince = m_differsSince.value_or(moment);
    // With an onDelay of 5 s, an input that came on at 100 s is copied from 105 s; if it drops out
    // earlier, the count starts afresh.
    if (isFirstPass || moment - *m_differsSince >= (source ? rule.onDelay : rule.offDelay)) {
        bringCoil(indicator, rule.coil, source);
        m_mirror = source;
        m_differsSince.reset();
    }
}

bool bringCoil(int indicator, int coil, bool on)
{
    if (gse.get_coil(indicator, coil) == on)
        return false;
    setCoil(indicator, coil, !on);
    return true;
}

} // namespace quendral
