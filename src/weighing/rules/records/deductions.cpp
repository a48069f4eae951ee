/*
 * Computes what is taken off a weighing: the weight of its containers, split over the gross and
 * the tare side, and a deduction for incoming loads that are denser than a reference. The
 * container lines can also be listed as text.
 */
#include "weighing/rules/records/deductions.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "schema/weeg_containers.h"

namespace quendral {

ContainerWeights ContainerGewicht(const Weeg& wg)
{
    Decimal atFirst, atSecond;
    for (const Weeg_containers& line : Cursor(Weeg_containers::code).range(wg.wg_code)) {
        if (line.wc_type == WeegType::First)
            atFirst += line.wc_gewicht * line.wc_aantal;
        else if (line.wc_type == WeegType::Second)
            atSecond += line.wc_gewicht * line.wc_aantal;
    }
    // The heavier weighing is the gross one. With 30000 kg first and 12000 kg second, the
    // containers of the first count at gross; equal weights make the second the gross one.
    if (wg.wg_wg1a + wg.wg_wg1b > wg.wg_wg2a + wg.wg_wg2b)
        return {.atGross = atFirst, .atTare = atSecond};
    return {.atGross = atSecond, .atTare = atFirst};
}

QString ContainerInfo(const QString& weighingCode)
{
    QStringList lines;
    for (const Weeg_containers& line : Cursor(Weeg_containers::code).range(weighingCode)) {
        lines << QString("%1 - %2 x %3 (%4kg )")
                     .arg(QString::number(line.wc_type), QString::number(line.wc_aantal), line.wc_concode.trimmed(),
                          line.wc_gewicht.toString(0));
    }
    return lines.join("\r\n");
}

Decimal berekenAftrek(int soort, const QString& plate, Decimal net, const QString& freeHeight)
{
    const Decimal reference = sysvar.osterwijn_controlekgm3;
    if (!sameName(appl.progname.trimmed(), "OSTERWIJN") || soort != Soort::Aanvoer || reference.isZero() ||
        isBlank(freeHeight))
        return 0;
    const Tarra vehicle = find(Tarra::code, plate).value_or(Tarra());
    // The free height is divided by 100 to match the vehicle's measures: 2.00 high with 50 free
    // leaves 1.50 of load.
    const Decimal height = vehicle.tar_hoogte - Decimal::leading(freeHeight) / 100;
    const Decimal volume = height * vehicle.tar_breedte * vehicle.tar_lengte;
    // Also catches an unknown vehicle, whose measures are 0, before the division below.
    if (volume <= 0)
        return 0;
    const Decimal density = (net / volume).rounded(2);
    // For 40500 kg in 22.5 m3 the density is 1800; against a reference of 1700 the deduction is
    // 100 x 22.5 = 2250 kg.
    return density > reference ? ((density - reference) * volume).rounded() : 0;
}

} // namespace quendral
