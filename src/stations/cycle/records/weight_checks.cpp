/*
 * Weighs the gross, tare or net of one passage against the limits on a badge and answers with a
 * verdict, or with a question for the operator and a verdict for either reply. checkWeight builds
 * a LimitCheck and hands it to the check that the setting typecontrolegewichten selects. A default
 * WeightCheck asks nothing and leads to Save, so that is how a check lets a weight pass.
 * TargetLoad and Confirmation leave the decision to the operator, while OverweightLog and
 * GrossAndTare decide themselves and can write to the database on the way.
 */
#include "stations/cycle/records/weight_checks.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/overgw.h"
#include "stations/cycle/records/badge_progress.h"

#include <QFileInfo>

namespace quendral {
namespace {

// The setting is cast straight to these values, so the numbers must stay as they are.
enum class CheckMode { TargetLoad = 1, OverweightLog = 2, GrossAndTare = 3, Confirmation = 4 };

const WeightVerdict reload{CycleState::ReloadTicket, "Error.reload"};

bool exceeds(Decimal kg, Decimal limit)
{
    // A limit of zero means that there is no limit, and a weight equal to the limit still passes.
    return !limit.isZero() && kg > limit;
}

/// One weight against one badge.
struct LimitCheck {
    // Declared before kg and open because both are initialised from it. It is a reference, so a
    // LimitCheck must not outlive its passage.
    const Passage& passage;
    const Badges card;
    const bool grossOnly = false;
    const Decimal kg = passage.entries.grossweight.kg;
    const std::optional<Weeg2> open = passage.openWeighing();

    LoadWeights limits() const { return {card.bd_maxbrut, card.bd_maxtar, card.bd_maxnet}; }

    WeightCheck overrule(const QString& reason, const WeightVerdict& yes, const WeightVerdict& no) const
    {
        // With an open weighing this weight counts as the gross: 40000 after a first 15000 is
        // shown as 40000, 15000 and 25000. Without one it is shown as a tare.
        const LoadWeights weighed = open ? LoadWeights{kg, open->wg_wg1a, kg - open->wg_wg1a} : LoadWeights{.tare = kg};
        return {yes, WeightQuestion{.overload = KiesTaal(reason), .weighed = weighed, .maximum = limits()}, no};
    }

    WeightCheck targetLoad() const
    {
        // Both limits are needed for the sums below; with either missing every weight passes.
        if (card.bd_maxbrut.isZero() || card.bd_maxnet.isZero())
            return {};
        if (!open) {
            // Foresees the full load while the vehicle is still empty: 16000 plus a net of 25000
            // makes 41000, which is too much for a maximum gross of 40000.
            const bool cannotTakeLoad = kg + card.bd_maxnet > card.bd_maxbrut;
            return cannotTakeLoad ? overrule("Error.overladen weging 1", {}, {CycleState::Refused, reload.message})
                                  : WeightCheck();
        }
        if (kg > card.bd_maxbrut)
            return overrule("Error.overladen weging 2", {}, reload);
        const WeightVerdict exit{CycleState::Save, "Error.exit"};
        // Too little counts as much as too much. With a maximum net of 25000 and a maxverschil of
        // 500, a net of 24400 raises the question and 24500 does not.
        const bool isOffTarget = (kg - open->wg_wg1a - card.bd_maxnet).abs() > sysvar.maxverschil;
        return isOffTarget ? overrule("Error.overladen netto", exit, reload) : WeightCheck{exit};
    }

    // Reads the open weighing without a test, so callers must have made sure that there is one.
    WeightCheck reportOverweight(Decimal net) const
    {
        Overgw entry;
        entry.ov_datum = today();
        entry.ov_tijd = now().timeText();
        entry.ov_badge = open->wg_badge;
        entry.ov_weegnr = open->wg_nr;
        entry.ov_bruto = kg;
        entry.ov_netto = net;
        insert(entry);

        cycleServices.restoreMainWindow();
        xMessageBeep();
        showNotice(translated("Overgewicht !! \nbadge %1\nklant %2\ntransporteur %3")
                       .arg(open->wg_badge, open->wg_klnam.isEmpty() ? open->wg_info3 : open->wg_klnam,
                            open->wg_trnam.isEmpty() ? open->wg_info0 : open->wg_trnam),
                   30s);
        return {reload};
    }

    WeightCheck overweightLog() const
    {
        if (!open)
            return {};
        // The net is neither tested nor known on this path, so it is logged as 0 and the badge is
        // not marked.
        if (grossOnly)
            return exceeds(kg, card.bd_maxbrut) ? reportOverweight(0) : WeightCheck();
        const Decimal net = kg - firstWeight(*open);
        // The mark depends on the net alone, so it is set even when the gross is within its limit.
        if (exceeds(net, card.bd_maxnet) && card.bd_soort == Soort::Afvoer)
            changeBadge(card.bd_badgenr, [](Badges& overloaded) { overloaded.bd_overladen = true; });
        return exceeds(kg, card.bd_maxbrut) || exceeds(net, card.bd_maxnet) ? reportOverweight(net) : WeightCheck();
    }

    WeightCheck grossAndTare() const
    {
        if (open)
            return exceeds(kg, card.bd_maxbrut) ? reportOverweight(0) : WeightCheck();
        // A first weight is held against the site's own maxtar and not against the badge's tare
        // limit.
        return exceeds(kg, sysvar.maxtar) ? WeightCheck{{CycleState::Refused, "Error.Tarra overschreden"}}
                                          : WeightCheck();
    }

    WeightCheck confirmation() const
    {
        // A fixed tare makes even a first weighing complete, so it then falls under the setting
        // for the second.
        const bool completes = open || card.bd_vasttar;
        if (!(completes ? card.bd_controlewg2 : card.bd_controlewg1))
            return {};
        Decimal gross, tare, net;
        if (completes) {
            const Decimal first = open ? firstWeight(*open) : passage.knownTare();
            // The lighter of the two is the tare, whichever came first: 40000 and then 15000 gives
            // tare 15000, gross 40000 and net 25000.
            std::tie(tare, gross) = std::minmax(first, kg);
            net = gross - tare;
        } else {
            (card.bd_soort == Soort::Aanvoer ? gross : tare) = kg;
        }
        const bool isTooHeavy =
            exceeds(gross, card.bd_maxbrut) || exceeds(tare, card.bd_maxtar) || exceeds(net, card.bd_maxnet);
        // With this setting on the badge the operator is asked about an overweight alone; without
        // it, about each weight that gets here.
        if (card.bd_controle_overschreden && !isTooHeavy)
            return {};

        const QString alert = sysvar.autocyclus_controlegewicht_openfile.trimmed();
        if (alert.isEmpty() || !QFileInfo::exists(resolvePath(alert)) || !openOnDesktop(resolvePath(alert)))
            xMessageBeep(Beep::Exclamation);
        const WeightQuestion question{.id = "Badge " + card.bd_badgenr,
                                      .info1 = card.bd_info1.isEmpty() ? card.bd_deliverynote : card.bd_info1,
                                      .info2 = card.bd_info2,
                                      .weighed = {gross, tare, net},
                                      .maximum = limits()};
        return {.question = question, .ifDeclined = {CycleState::ReloadTicket}};
    }
};

} // namespace

WeightCheck checkWeight(const Passage& passage, bool grossOnly)
{
    // The limits are read again from the database, so a change made since the badge was accepted
    // counts.
    const LimitCheck withCurrentLimits{passage, find(Badges::badgenr, passage.row.badge).value_or(Badges()), grossOnly};
    switch (static_cast<CheckMode>(sysvar.typecontrolegewichten)) {
    case CheckMode::TargetLoad: return withCurrentLimits.targetLoad();
    case CheckMode::OverweightLog: return withCurrentLimits.overweightLog();
    case CheckMode::GrossAndTare: return withCurrentLimits.grossAndTare();
    // This check takes the card that the passage already holds, not the one just read.
    case CheckMode::Confirmation: return LimitCheck{passage, passage.card}.confirmation();
    }
    // Any other value of the setting means that no weight is checked.
    return {};
}

} // namespace quendral
