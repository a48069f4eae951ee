/*
 * Looks up VAT rates and codes, and calculates the figures of a document's VAT summary. ExclBTW,
 * rateText and amountOf all take their percentage from vatRate, so a change there reaches every
 * amount. DocumentTot keeps the lines of one document and passes them to amountOf, either one line
 * or all of them for a total.
 */
#include "lib/money/vat.h"

#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/btwcodes.h"
#include "schema/rkpx.h"

#include <QHash>

namespace quendral {
namespace {

Decimal amountOf(const VatLine& line, VatFigure figure)
{
    const Decimal taxable = line.amount - line.deduction;
    // Rounded here, per line, so that a total equals the sum of the lines shown. At a rate of 21,
    // two lines of 107 give 22 each and 44 together, where 214 at once would give 45.
    const Decimal vat = (taxable * vatRate(line.code) / 100).rounded();
    switch (figure) {
    case VatFigure::Amount:
    case VatFigure::TotalAmount: return line.amount;
    case VatFigure::Deduction:
    case VatFigure::TotalDeduction: return line.deduction;
    case VatFigure::Taxable:
    case VatFigure::TotalTaxable: return taxable;
    case VatFigure::Vat:
    case VatFigure::TotalVat: return vat;
    case VatFigure::TotalWithVat: return taxable + vat;
    default: return 0;
    }
}

QString rateText(const QString& code)
{
    const Decimal rate = vatRate(code);
    return rate > 0 ? rate.toString(2) + " %" : code;
}

} // namespace

Decimal vatRate(const QString& code)
{
    // Only a single character can have a rate, and a letter converts to 0, so the index into the
    // settings stays within 1 to 9.
    const int number = code.trimmed().size() == 1 ? code.toInt() : 0;
    return number > 0 ? ms_btwN[number] : Decimal();
}

Decimal ExclBTW(Decimal amount, const QString& code)
{
    if (isBlank(code))
        return amount;
    const Decimal rate = vatRate(code);
    // At a rate of 21, an amount of 121 becomes 121 * 100 / 121 = 100.
    return rate > 0 ? (amount * 100 / (100 + rate)).rounded(2) : Decimal();
}

QString KiesBtw(const QString& taal, const QString& code)
{
    const auto row = find(Btwcodes::code, code);
    return row ? Kt(taal, row->btw_omsn, row->btw_omsf, row->btw_omse, row->btw_omsd) : QString();
}

QString Conversie_Btw_code(const QString& code)
{
    static const QHash<QString, QString> accounting{{"1", "6"},   {"2", "12"},  {"3", "21"}, {"E", "ICL"}, {"B", "ICD"},
                                                    {"T", "ICT"}, {"C", "ICM"}, {"N", "E"},  {"Z", "0"},   {"V", "0"}};
    return accounting.value(code.trimmed(), code.trimmed());
}

QString Bepaal_Btw_Info_Aankoop(const QString& account)
{
    // A category filled in on the account itself goes before the one derived from its number.
    if (const auto row = find(Rkpx::code, account); row && !row->rk_btwinfo.isEmpty())
        return row->rk_btwinfo;
    const QString group = account.left(2);
    // Compared as text on the first two characters: "240000" gives "24" and so "I".
    if (group >= "20" && group <= "27")
        return "I";
    return group == "60" ? "H" : group == "61" ? "D" : "B";
}

Value DocumentTot(const QList<VatLine>& tfakbtw, const QString& document, VatFigure figure, int line)
{
    QList<VatLine> lines = tfakbtw;
    // Works on a copy, so the caller's list stays whole. A line without a document number never
    // matches, not even when the number asked for is blank.
    lines.removeIf(
        [&](const VatLine& one) { return isBlank(one.document) || trimRight(one.document) != trimRight(document); });
    // Relies on the order of the enum: every total must come after the figures of a single line.
    if (figure >= VatFigure::TotalAmount) {
        Decimal total;
        for (const VatLine& one : lines)
            total += amountOf(one, figure);
        return total;
    }
    // A line number below 1 counts as the first line; one past the last gives 0, also when the
    // rate text was asked for.
    const int index = std::max(line, 1) - 1;
    if (index >= lines.size())
        return 0;
    return figure == VatFigure::RateText ? Value(rateText(lines[index].code)) : amountOf(lines[index], figure);
}

} // namespace quendral
