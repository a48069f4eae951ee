/*
 * Converts the three times to minutes, calculates twice and formats the results back to text. The
 * rounded total is cut off at "00:00", while the registered time can come out negative.
 */
#include "invoicing/procedures/work_time.h"

#include "invoicing/procedures/trace.h"
#include "lib/dates/time_of_day.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

const QString none = QStringLiteral("00:00");

/// "hh:mm" with at least two hour digits, and "-" in front when negative.
QString hoursAndMinutes(Decimal minutes)
{
    const bool negative = minutes < Decimal();
    QString text = Min2Uur(negative ? -minutes : minutes, true);
    if (text.indexOf(u':') < 2)
        text.prepend(u'0');
    return negative ? "-" + text : text;
}

} // namespace

WorkTimes WerkTijd(const QString& rg_bw, const QString& rg_ew, const QString& rg_pauze)
{
    SetAssert(true, "afronden");
    if (isBlank(rg_ew) || rg_ew.trimmed() == ":")
        return {none, none};
    const Decimal begin = Uur2Min(rg_bw);
    const Decimal end = Uur2Min(rg_ew);
    const Decimal pause = Uur2Min(rg_pauze);
    // From 07:50 to 16:10 with a pause of 00:30 counts as 08:00 to 16:00, so 480 - 30 = 450
    // minutes or "07:30"; as registered it is 500 - 30 = 470 minutes or "07:50".
    const Decimal counted = RNDUren(end, true) - RNDUren(begin) - pause;
    return {.rg_tottijd = counted > Decimal() ? hoursAndMinutes(counted) : none,
            .rg_werktijd = hoursAndMinutes(end - begin - pause)};
}

} // namespace quendral
