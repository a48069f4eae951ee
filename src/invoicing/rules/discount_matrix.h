#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <array>

namespace quendral {

/// The discount matrix (kortingsmatrix): a line discount in percent for a customer's code and an article's code.
/// Row 1 holds ten customer codes in columns 2 to 11, column 1 nine article codes in rows 2 to 10; a code of 0 marks
/// a column or row that is not used. Rows and columns count from 1, as they are stored.
struct DiscountMatrix {
    static constexpr int rows = 10;
    static constexpr int columns = 11;

    Decimal& at(int row, int column) { return cells[std::size_t(row - 1)][std::size_t(column - 1)]; }
    Decimal at(int row, int column) const { return cells[std::size_t(row - 1)][std::size_t(column - 1)]; }
    /// The discount for these codes; 0 when either is 0 or the matrix does not list it. The last row and column that
    /// list a code count.
    Decimal discount(int customerCode, int articleCode) const;

    std::array<std::array<Decimal, columns>, rows> cells{};
};

/// The matrix of this run, all zeros until `leesKM`.
DiscountMatrix& kortMatrix();
/// Reads the matrix from `kortmt` when the dossier works with it; once after the log-in.
void leesKM();
/// The matrix as stored; cells outside it are left out.
DiscountMatrix readDiscountMatrix();
/// Stores all 110 cells in one transaction, adding those that are not there yet.
void storeDiscountMatrix(const DiscountMatrix& matrix);
/// The discount for a customer and an article (group and code) by their codes; 0 when either is unknown.
Decimal KlKortMatrix(const QString& customer, const QString& group, const QString& article);

} // namespace quendral
