/*
 * Computes or looks up a few values for tickets and reports, and makes them known to expressions
 * by name. The functions share no state of their own; they work from their arguments, the settings
 * and stored rows.
 */
#include "weighing/rules/expressions/edition_values.h"

#include "lib/functions/functions.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/cursor.h"
#include "schema/olvaq_product_clausules.h"
#include "weighing/rules/records/signature.h"

namespace quendral {

Decimal Leeftijd(Date birth, Date slaughter)
{
    if (birth.isEmpty() || slaughter.isEmpty())
        return 0;
    // From 20 January 2023 to 5 March 2024 this gives 12 + 3 - 1 = 14 months; the days then add (5
    // - 20) / 30 = -0.5, which makes 13.5.
    const int months = (slaughter.year() - birth.year()) * 12 + slaughter.month() - birth.month();
    return Decimal(months) + Decimal(slaughter.day() - birth.day()) / Decimal(30);
}

Decimal Koudgewicht(Decimal weight)
{
    // With a deduction of 2 percent, 405 gives 396.9 and so 397.
    return (weight - weight * sysvar.sterbold_koud_gewicht_aftrek / Decimal(100)).rounded();
}

QString handtekening(const QString& id)
{
    return signatureFile(id);
}

QString OlvaqClausule(const QString& product)
{
    QStringList lines;
    for (const Olvaq_product_clausules& clause : Cursor(Olvaq_product_clausules::volgnr).range({product}))
        lines << clause.cl_tekst.trimmed();
    return lines.join("\r\n");
}

QString OlvaqMenuPrompt()
{
    return KiesTaal("Menu.Olvaq");
}

void registerEditionValues()
{
    expose("Leeftijd", Leeftijd);
    expose("Koudgewicht", Koudgewicht);
    expose(
        "handtekening", +[](QString id) { return handtekening(id); });
    expose(
        "OlvaqClausule", +[](QString product) { return OlvaqClausule(product); }, 0, FunctionKind::Lookup);
    expose("OlvaqMenuPrompt", OlvaqMenuPrompt);
}

} // namespace quendral
