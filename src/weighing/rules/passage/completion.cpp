/*
 * Works out the results of a weighing in memory, from its two weights and its containers.
 * completeWeighing() runs the steps in a fixed order: weights, net result, weather, surcharges and
 * last the product's own script, which thus sees the finished values and may replace them.
 */
#include "weighing/rules/passage/completion.h"

#include "lib/appl/services.h"
#include "lib/interaction/errors.h"
#include "lib/money/prices.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/expr/isolated_script.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/pricing.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/row_of.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// Each weighing loses its own containers; gross and tare keep them.
void computeWeights(Weeg& wg)
{
    const Decimal first = firstWeight(wg);
    const Decimal second = secondWeight(wg);
    const Decimal firstContainers = containerWeight(wg.wg_container1) + containerWeight(wg.wg_container2);
    const Decimal secondContainers = containerWeight(wg.wg_container3) + containerWeight(wg.wg_container4);
    wg.wg_bruto = std::max(first, second);
    wg.wg_tarra = std::min(first, second);
    // The difference is absolute because an outgoing vehicle arrives empty. First 40000 with 2000
    // of containers and second 15000 with 2500 give 38000 - 12500 = 25500, while gross less tare
    // would give 25000.
    wg.wg_netto = ((first - firstContainers) - (second - secondContainers)).abs();
    wg.wg_netres = netResult(wg);
}

} // namespace

bool isComplete(const Weeg& wg)
{
    return wg.wg_status == WeegStatus::Complete;
}

void completeWeighing(Weeg& wg)
{
    // The status test keeps a second call from replacing the results of a weighing that is already
    // complete.
    if (!secondWeight(wg).isZero() && !isComplete(wg)) {
        wg.wg_status = WeegStatus::Complete;
        computeWeights(wg);
        wg.wg_weerinfo = GetWeather();
        fillSurchargeAmounts(wg);
        runNetCalculation(wg);
    }
    // Set in any case, so a weighing that still waits for its second weight gets 1.
    wg.wg_wgstatus = wg.wg_type == WeegType::First ? 1 : 2;
}

void completeWithoutWeight(Weeg& wg, Date date, const QString& time)
{
    // What was read for a save that did not go through.
    for (const WeightPart part : {WeightPart::A, WeightPart::B})
        setWeight(wg, WeegType::Second, part, {});
    // Both passages get the same moment. With no second weight and the status complete,
    // completeWeighing() later changes only `wg_wgstatus`, to 2.
    wg.wg_wg1adat = wg.wg_wg2adat = date;
    wg.wg_wg1auur = wg.wg_wg2auur = time;
    wg.wg_type = WeegType::Second;
    wg.wg_status = WeegStatus::Complete;
}

Decimal containerWeight(const QString& code)
{
    return rowOf<Containers>(code).con_gewicht;
}

Decimal pairWeight(const QString& first, const QString& second)
{
    return first.isEmpty() ? Decimal() : containerWeight(first) + containerWeight(second);
}

QString GetWeather()
{
    return applServices.weather ? applServices.weather() : QString();
}

Decimal netResult(const Weeg& wg)
{
    // The order matters: 25500 less 500 kg and then 2 percent is 24500; the percentage first would
    // give 24490.
    return MinPercent(wg.wg_netto - wg.wg_netaft, wg.wg_netaftp).rounded(2);
}

void runNetCalculation(Weeg& wg)
{
    const QString code = productOf(wg).av_berekening_netto;
    if (code.isEmpty())
        return;
    const QString name = "berekening_netto/" + safeFileName(code) + ".lua";
    const QString path = resolvePath(name);
    if (!QFileInfo::exists(path))
        return;

    // In a process of its own, so that one that hangs costs only this weighing's save and the lanes go on.
    Weeg calculated = wg;
    // Declared after the record it is bound to, so it is destroyed before that record.
    IsolatedScript script;
    script.bindRecord("weeg", calculated);
    try {
        script.run(readTextFile(path), name);
    } catch (const Error& error) {
        if (const auto* ended = dynamic_cast<const ScriptError*>(&error); ended && ended->overLimit())
            logError("Net calculation ended: " + error.message());
        throw Error(translated("De nettoberekening is mislukt") + '\n' + errorText(error));
    }
    // Reached only when the script succeeded, so a script that fails halfway leaves none of its
    // changes in `wg`.
    wg = calculated;
}

} // namespace quendral
