/*
 * Turns a matrix record and a weighing's own fields into the options, quotations, volumes and
 * weights that the quality record works with. Matrix cells are reached by field names built from a
 * prefix, a row and a column, so the fields of Kwalmt have to keep that naming. The calculations
 * write straight into the Weeg they are given and save nothing. A change of volume passes through
 * bereksteren, which ends in berekgewicht so that the weights follow.
 */
#include "editions/korvi/quality_matrix.h"

#include "platform/db/data.h"
#include "schema/kwalmt.h"
#include "schema/produkt.h"
#include "schema/weeg.h"

namespace quendral::korvi {
namespace {

/// How a product's loads are measured (pro_type).
namespace MeasuredIn {
constexpr int Nothing = 0;
constexpr int Steres = 2;
} // namespace MeasuredIn

QString cell(const Kwalmt& matrix, const char* prefix, int row, int column)
{
    return matrix.get(QString("%1%2%3").arg(prefix).arg(row).arg(column)).toString().trimmed();
}

// Any column outside 1 to 5 ends at the sixth pair, so callers have to keep to 1 to 6.
std::pair<int*, Decimal*> choiceOf(Weeg& wg, int column)
{
    switch (column) {
    case 1: return {&wg.wg_kmt1, &wg.wg_kt1};
    case 2: return {&wg.wg_kmt2, &wg.wg_kt2};
    case 3: return {&wg.wg_kmt3, &wg.wg_kt3};
    case 4: return {&wg.wg_kmt4, &wg.wg_kt4};
    case 5: return {&wg.wg_kmt5, &wg.wg_kt5};
    default: return {&wg.wg_kmt6, &wg.wg_kt6};
    }
}

Decimal perVolume(Decimal net, Decimal volume)
{
    return volume > 0 ? (net / volume).rounded(2) : Decimal(0);
}

} // namespace

int columnsOf(const Kwalmt& matrix)
{
    return std::clamp(matrix.km_kol, 0, matrixSize);
}

int rowsOf(const Kwalmt& matrix)
{
    return std::clamp(matrix.km_rij, 0, matrixSize);
}

QString headerOf(const Kwalmt& matrix, int column)
{
    return matrix.get(QString("km_hd%1").arg(column)).toString().trimmed();
}

std::vector<MatrixOption> optionsOf(const Kwalmt& matrix, int column)
{
    std::vector<MatrixOption> options;
    if (column < 1 || column > columnsOf(matrix))
        return options;
    // With four rows and no caption in row 2, the options carry rows 1, 3 and 4. The row number,
    // not the place in this list, is what a choice stores.
    for (int row = 1; row <= rowsOf(matrix); ++row) {
        if (const QString caption = cell(matrix, "km_oms", row, column); !caption.isEmpty())
            options.push_back({row, caption, cell(matrix, "km_memo", row, column)});
    }
    return options;
}

void takeQuotations(Weeg& wg, const Kwalmt& matrix)
{
    for (int column = 1; column <= matrixSize; ++column) {
        const auto [chosen, quotation] = choiceOf(wg, column);
        // A choice of 0 or beyond 6 has no cell, so no field name may be built from it.
        if (*chosen >= 1 && *chosen <= matrixSize)
            *quotation = matrix.get(QString("km_kt%1%2").arg(*chosen).arg(column)).number();
    }
}

Decimal stackVolume(const Weeg& wg)
{
    const auto stack = [](Decimal length, Decimal height, Decimal width) {
        return (length * height * width).rounded(2);
    };
    // A correction is added to the height before multiplying: 2.5 long, 1.2 high with 0.1
    // correction and 2 wide gives 6.5.
    return stack(wg.wg_afml1, wg.wg_afmh1 + wg.wg_corr, wg.wg_afmb1) +
           stack(wg.wg_afml2, wg.wg_afmh2 + wg.wg_corr2, wg.wg_afmb2) + stack(wg.wg_afml3, wg.wg_afmh3, wg.wg_afmb3) +
           stack(wg.wg_afml4, wg.wg_afmh4, wg.wg_afmb4);
}

void bereksteren(Weeg& wg)
{
    const Decimal volume = stackVolume(wg);
    const std::optional<Produkt> product = wg.wg_prod.isEmpty() ? std::nullopt : find(Produkt::code, wg.wg_prod);
    const int type = product ? product->pro_type : MeasuredIn::Nothing;
    if (type != MeasuredIn::Nothing && !volume.isZero()) {
        // A type other than Nothing and Steres counts as m3. The other volume goes to 0, which
        // makes its weight 0 too.
        wg.wg_steren = type == MeasuredIn::Steres ? volume : Decimal(0);
        wg.wg_m3 = type == MeasuredIn::Steres ? Decimal(0) : volume;
    }
    berekgewicht(wg);
}

void berekgewicht(Weeg& wg)
{
    wg.wg_gwm3 = perVolume(wg.wg_netto, wg.wg_m3);
    wg.wg_gwst = perVolume(wg.wg_netto, wg.wg_steren);
}

void takeProduct(Weeg& wg)
{
    const std::optional<Produkt> product = wg.wg_prod.isEmpty() ? std::nullopt : find(Produkt::code, wg.wg_prod);
    if (!product)
        return;
    wg.wg_hoofdgroep = product->pro_hoofdgroep;
    wg.wg_subgroep = product->pro_subgroep;
    wg.wg_kwmt = product->pro_kwmt;
    wg.wg_prijs = product->pro_prijs;
}

} // namespace quendral::korvi
