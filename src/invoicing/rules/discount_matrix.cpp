/*
 * Holds the discount matrix in one copy for the whole process, moves it to and from its table cell
 * by cell, and looks up the percentage for a customer and an article. KlKortMatrix reads the
 * shared copy, which leesKM fills; storing a matrix writes the table and leaves that copy alone.
 */
#include "invoicing/rules/discount_matrix.h"

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/kortmt.h"

namespace quendral {

Decimal DiscountMatrix::discount(int customerCode, int articleCode) const
{
    if (customerCode == 0 || articleCode == 0)
        return 0;
    // 0 stands for not found, as the codes start at row and column 2. The loops run on after a
    // match: a code in columns 3 and 7 gives 7.
    int row = 0, column = 0;
    for (int r = 2; r <= rows; ++r)
        row = at(r, 1) == articleCode ? r : row;
    for (int c = 2; c <= columns; ++c)
        column = at(1, c) == customerCode ? c : column;
    return row != 0 && column != 0 ? at(row, column) : Decimal();
}

DiscountMatrix& kortMatrix()
{
    static DiscountMatrix matrix;
    return matrix;
}

void leesKM()
{
    if (sysvar.kortmatrix)
        kortMatrix() = readDiscountMatrix();
}

DiscountMatrix readDiscountMatrix()
{
    DiscountMatrix matrix;
    for (const Kortmt& cell : Cursor<Kortmt>()) {
        // `at` does not check its range, so a stored cell outside the matrix must be stopped here.
        if (cell.km_rij >= 1 && cell.km_rij <= DiscountMatrix::rows && cell.km_kol >= 1 &&
            cell.km_kol <= DiscountMatrix::columns)
            matrix.at(cell.km_rij, cell.km_kol) = cell.km_waarde;
    }
    return matrix;
}

void storeDiscountMatrix(const DiscountMatrix& matrix)
{
    transaction([&] {
        for (int row = 1; row <= DiscountMatrix::rows; ++row) {
            for (int column = 1; column <= DiscountMatrix::columns; ++column) {
                Kortmt cell = find(Kortmt::cel, row, column).value_or(Kortmt());
                cell.km_rij = row;
                cell.km_kol = column;
                // The corner belongs to neither the codes nor the discounts, so it is stored as 0.
                cell.km_waarde = row == 1 && column == 1 ? Decimal() : matrix.at(row, column);
                save(cell);
            }
        }
    });
}

Decimal KlKortMatrix(const QString& customer, const QString& group, const QString& article)
{
    // A special price of the customer for the article is its whole bargain.
    if (exists(F_oprpx::code, customer, group, article))
        return 0;
    const int customerCode = find(Klpx::code, customer).value_or(Klpx()).kl_kortcode;
    const int articleCode = find(F_arpx::artikel, group, article).value_or(F_arpx()).ar_kortcode;
    return kortMatrix().discount(customerCode, articleCode);
}

} // namespace quendral
