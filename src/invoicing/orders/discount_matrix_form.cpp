/*
 * Edits the discount matrix in a grid of spinners: codes in the first row and the first column,
 * discounts from 0 to 100 in the other cells. The layout copies the codes into whole numbers,
 * which their spinners edit, while the discounts are edited in the form's matrix itself. On Ok the
 * codes go back into that matrix before it is stored and handed to kortMatrix().
 */
#include "invoicing/orders/discount_matrix_form.h"
#include "invoicing/form_names.h"
#include "invoicing/rules/discount_matrix.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// The discount matrix: customer codes across, article codes down. It edits a copy of the stored matrix, so that
/// a run that did not load it cannot store zeros over it, and Cancel takes nothing over.
class tmqkortingsmatrix final : public tmqform {
public:
    tmqkortingsmatrix() : tmqform("Definitie kortingsmatrix", {.windowing = {.modal = true}})
    {
        rename(forms::kortmatrix);
    }

private:
    DiscountMatrix m_matrix = readDiscountMatrix();
    // Counts from zero where the matrix counts from one: at(3, 1) stands in m_codes[2][0]. Just
    // the first row and the first column are used.
    std::array<std::array<int, DiscountMatrix::columns>, DiscountMatrix::rows> m_codes{};

    Layout layout() override
    {
        // The inner loop runs for the first row alone. Cell (1, 1) is read too, but it has no
        // spinner and store() does not write it back, so it keeps its stored value.
        for (int row = 1; row <= DiscountMatrix::rows; ++row) {
            m_codes[std::size_t(row - 1)][0] = m_matrix.at(row, 1).toInt64();
            for (int column = 2; row == 1 && column <= DiscountMatrix::columns; ++column)
                m_codes[0][std::size_t(column - 1)] = m_matrix.at(1, column).toInt64();
        }
        QStringList headings{"ARTIKELCODES"};
        // The columns after the second get an empty heading, so that there are as many headings as
        // columns.
        for (int column = 2; column <= DiscountMatrix::columns; ++column)
            headings << (column == 2 ? QString("KLANTCODES") : QString());
        Matrix grid{headings};
        Across customers{label("")};
        for (int column = 2; column <= DiscountMatrix::columns; ++column)
            customers.add(spinner("", m_codes[0][std::size_t(column - 1)], 0, 99).named(cellName(1, column)));
        grid.add(customers);
        for (int row = 2; row <= DiscountMatrix::rows; ++row) {
            Across line{spinner("", m_codes[std::size_t(row - 1)][0], 0, 99).named(cellName(row, 1))};
            for (int column = 2; column <= DiscountMatrix::columns; ++column)
                line.add(spinner("", m_matrix.at(row, column), 0, 100).mask("999.9").named(cellName(row, column)));
            grid.add(line);
        }
        return Column{grid, okCancel([this] { store(); })};
    }

    static QString cellName(int row, int column) { return QString("cel%1_%2").arg(row).arg(column); }

    // The discounts are in m_matrix already, so just the codes are put back. This has to come
    // first: both the stored matrix and the one in kortMatrix() are taken from m_matrix
    // afterwards.
    void store()
    {
        for (int row = 2; row <= DiscountMatrix::rows; ++row)
            m_matrix.at(row, 1) = m_codes[std::size_t(row - 1)][0];
        for (int column = 2; column <= DiscountMatrix::columns; ++column)
            m_matrix.at(1, column) = m_codes[0][std::size_t(column - 1)];
        storeDiscountMatrix(m_matrix);
        kortMatrix() = m_matrix;
    }
};

} // namespace

void registerDiscountMatrix()
{
    registerForm<tmqkortingsmatrix>(forms::kortmatrix);
}

} // namespace quendral
