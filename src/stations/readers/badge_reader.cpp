/*
 * Decides on a badge in two passes. `badgeRead` checks it while the terminal waits, and either
 * refuses it or hands `receivedbadge` to the link as what follows acceptance. That second pass
 * checks the badge again, pulses the outputs and starts the cycle of the reader's lane. A refusal
 * in either pass is kept and logged through `refused`.
 */
#include "stations/readers/badge_reader.h"

#include "devices/hubs/gse.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "stations/readers/badge_check.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

using Refusal = std::optional<QString>;

/// A check that fails is reported, and refuses: the driver must not be left waiting. He reads it in his language when
/// a reader has read his card before.
Refusal refusalBy(const QString& number, const std::function<Refusal()>& check)
{
    // When the check fails, `refusal` is still empty, which would read as a pass; so the result of
    // `guarded` decides, and a failure gets a text of its own.
    Refusal refusal;
    return guarded([&] { refusal = check(); }) ? refusal
                                               : KiesTaal(knownBadgeLanguage(number), "Badge controle.Storing");
}

} // namespace

BadgeReader::BadgeReader(int n) : link(n)
{
    link.onBadge = [this](const QString& number) { badgeRead(number); };
}

void BadgeReader::badgeRead(const QString& number)
{
    const int lane = badge.ParRec(link.n).bp_gseweeg;
    if (lane == 0)
        return;
    const Refusal refusal = refusalBy(number, [&] {
        QString text;
        gse.badge_ok(number, lane, &text);
        // The hub's objection goes first. An empty text here still goes on to `badge_controleer`,
        // whose own refusal may be empty and yet refuses, so the optional is tested and not its
        // text.
        return text.isEmpty() ? badge_controleer(link.n, number) : text;
    });
    if (refusal) {
        refused(number, *refusal);
        link.refuse(*refusal);
    } else
        link.accept(number, [this, number] { receivedbadge(number); });
}

void BadgeReader::receivedbadge(const QString& number)
{
    const int n = link.n;
    const Badgepar& par = badge.ParRec(n);
    const auto signal = [&](int output, OutputAction action) {
        // With `bp_output_reader` 0 reader 3 switches its own outputs, with 5 those of reader 5.
        const int reader = par.bp_output_reader == 0 ? n : par.bp_output_reader;
        if (output != 0 && checkDeviceNumber(reader, "Illegal Slave Address"))
            BadgeOutput(reader, output, action);
    };

    signal(par.bp_output_badgereceived, OutputAction::Pulse);
    // Passing true uses up the tag reader's plates here; the first pass left them for this one.
    if (const Refusal refusal = refusalBy(number, [&] { return badge_controleer(n, number, true); })) {
        refused(number, *refusal);
        badge.send(n, terminal::display(*refusal, terminal::Duration::FiveSeconds));
        badge.send(n, terminal::withBeep(terminal::refusalLight));
        signal(par.bp_output_badgenok, OutputAction::SilentPulse);
        return;
    }

    signal(par.bp_output_badgeok, OutputAction::SilentPulse);
    gse.cyclus(par.bp_gseweeg, {CycleDevice::BD, n, par.bp_messgse, par.bp_richting, number});
    if (par.bp_tsweeg != 0)
        gse.touch.tscyclus(par.bp_tsweeg, number);
}

void BadgeReader::refused(const QString& number, const QString& reason)
{
    lastRefusal = {number, reason, now()};
    logRefusedBadge(link.n, number, reason);
}

} // namespace quendral
