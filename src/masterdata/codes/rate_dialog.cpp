/*
 * Shows a modal dialog that fills in a rate record owned by the caller, and inserts the record
 * only when the dialog was accepted with a rate other than zero.
 */
#include "masterdata/codes/rate_dialog.h"

#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/koersen.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Fills in the date and the rate of a row. Argument: the currency's abbreviation.
class tmqkoers final : public tmqform {
public:
    explicit tmqkoers(Koersen& rate) : tmqform("Ingave Koers", {.windowing = {.modal = true}}), r(rate)
    {
        rename(forms::koers);
        bind(r);
    }

private:
    Layout layout() override
    {
        const QString currency = parameter(1).text().trimmed();
        return Column{shown("Muntcode", [currency] { return currency; }).width(5), field(r.ks_dat),
                      Across{field(r.ks_coef2),
                             label([currency] { return QString("(1 EUR = ... %1)").arg(currency); }).named("hint")},
                      okCancel()};
    }

    // Refers to the caller's record, which must outlive the dialog.
    Koersen& r;
};

} // namespace

bool addExchangeRate(const QString& currencyCode, const QString& abbreviation)
{
    Koersen rate;
    rate.ks_munt = currencyCode;
    // Today is only a preset; the user can change the date in the dialog.
    rate.ks_dat = today();
    if (tmqkoers dialog(rate); !runModal(dialog, {abbreviation}) || rate.ks_coef2.isZero())
        return false;
    insert(rate);
    return true;
}

} // namespace quendral
