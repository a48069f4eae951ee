/*
 * Offers the indicators whose sysvar setting is on, with a tick box each, and closes with the
 * ticked numbers joined in one string.
 */
#include "stations/windows/indicator_choice.h"

#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"

namespace quendral {

IndicatorChoice::IndicatorChoice()
    : tmqform("Aanduiders selecteren", {.windowing = {.modal = true, .closable = false, .preferredSize = {320, 0}}})
{
    for (int n = 1; n <= sysvar.aanduiderN.count(); ++n) {
        if (sysvar.aanduiderN[n])
            curAanduiders.push_back({n, tSlave[n].name, false});
    }
}

Layout IndicatorChoice::layout()
{
    Matrix rows(QStringList{"Weegbrug", "Gebruiken"});
    // Label and tick box refer to the offer itself, so curAanduiders must not grow once the rows
    // exist.
    for (Offer& offer : curAanduiders) {
        rows.add(Across{label([&offer] { return offer.Weegbrug; }),
                        check("", offer.Gebruiken).named("Gebruiken" + QString::number(offer.Aanduider))});
    }
    return Column{rows, Buttons{button("Ok", [this] { accept(tickedDigits()); }).byDefault().primary()}};
}

QString IndicatorChoice::tickedDigits() const
{
    // Ticking 1 and 3 gives "13"; ticking none gives an empty string.
    QString digits;
    for (const Offer& offer : curAanduiders) {
        if (offer.Gebruiken)
            digits += QString::number(offer.Aanduider);
    }
    return digits;
}

} // namespace quendral
