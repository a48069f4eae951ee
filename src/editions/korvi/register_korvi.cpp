/*
 * Registers what the edition "Korvi" adds: the edition itself, the form that maintains quality
 * matrices, the searches for matrices and weighings, and the quality record. The edition places
 * forms::wgkwmt in the card role, and registerQualityRecord puts the form behind that name.
 * MatrixForm edits the same numbered fields from which the functions of quality_matrix.cpp read
 * captions, tool tips and quotations, so both sides have to build the names alike.
 */
#include "editions/korvi/register_korvi.h"

#include "editions/korvi/form_names.h"
#include "editions/korvi/quality_matrix.h"
#include "lib/editions/edition.h"
#include "schema/kwalmt.h"
#include "schema/weeg.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// A quality matrix: its criteria in columns, their options in rows, each with a caption, a tool tip and a quotation.
class MatrixForm final : public tmqdataform {
public:
    MatrixForm() : tmqdataform("Kwaliteitsmatrices", Kwalmt::lookup) {}

private:
    Kwalmt& r = bind<Kwalmt>();

    /// The six by six cells of one kind, below the headers of the columns when they are given.
    Layout cells(const char* prefix, int width, std::optional<Layout> headers = std::nullopt)
    {
        // The column numbers serve as headings; the captions that users give the criteria come as
        // a separate first line.
        QStringList headings;
        for (int column = 1; column <= korvi::matrixSize; ++column)
            headings << QString::number(column);
        Matrix lines(headings);
        if (headers)
            lines.add(*headers);
        for (int row = 1; row <= korvi::matrixSize; ++row) {
            Across line;
            // The row comes before the column in the name: prefix km_kt, row 2, column 3 gives
            // km_kt23. Only the first field of a line has a label, which names the whole row.
            for (int column = 1; column <= korvi::matrixSize; ++column)
                line.add(field(column == 1 ? QString("Rij %1").arg(row) : QString(),
                               {r, QString("%1%2%3").arg(prefix).arg(row).arg(column)})
                             .width(width));
            lines.add(line);
        }
        return lines;
    }

    Layout layout() override
    {
        Across headers;
        for (int column = 1; column <= korvi::matrixSize; ++column)
            headers.add(
                field(column == 1 ? QString("Hoofding") : QString(), {r, QString("km_hd%1").arg(column)}).width(10));
        // The pages show all 36 cells whatever the two counts say. Cells outside the counts can be
        // filled in, but optionsOf passes them over until the counts are raised.
        return Column{masterKey(r.km_code), field(r.km_oms),
                      Across{spinner(r.km_kol, 1, korvi::matrixSize), spinner(r.km_rij, 1, korvi::matrixSize)},
                      Pages{Page{"Opties", cells("km_oms", 10, headers)}, Page{"Quoteringen", cells("km_kt", 8)},
                            Page{"Toelichting", cells("km_memo", 10)}}};
    }
};

/// The site is the edition "Korvi": its weighing record is the quality record.
class Korvi final : public Edition {
public:
    QString name() const override { return "Korvi"; }
    QString offeredAs() const override { return "Korvi"; }

private:
    // The role refers to the form by name only, so the name has to match the one that
    // registerQualityRecord uses.
    void fill(Extensions& places) override { places.form(FormRole::Card, forms::wgkwmt); }
};

} // namespace

void registerKorvi()
{
    registerEdition(std::make_unique<Korvi>());
    registerForm<MatrixForm>(forms::kwalmt);
    // Both columns carry an index of their own, so the list can be ordered by code or by
    // description.
    registerSearch(forms::serkwalmt, [] {
        return ColumnSearch{.caption = "Opzoeken kwaliteitsmatrices",
                            .index = Kwalmt::code,
                            .columns = {column(&Kwalmt::km_code).order(Kwalmt::code),
                                        column(&Kwalmt::km_oms).order(Kwalmt::oms).width(30)}};
    });
    // The list is ordered by nr2 but returns wg_code, which is not among its columns: what the
    // user sees as the number is not the key that comes back.
    registerSearch(forms::serweegkwmt, [] {
        return ColumnSearch{.caption = "Opzoeken wegingen",
                            .index = Weeg::nr2,
                            .returnkey = &Weeg::wg_code,
                            .columns = {column(&Weeg::wg_nr).order(Weeg::nr2), column(&Weeg::wg_datum),
                                        column(&Weeg::wg_nrplaat), column(&Weeg::wg_lvnam).width(25),
                                        column(&Weeg::wg_prnam).width(25), column(&Weeg::wg_netto),
                                        column(&Weeg::wg_nrecep)}};
    });
    korvi::registerQualityRecord();
}

} // namespace quendral
