#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <vector>

// The quality matrix of an incoming load and the volume of its stacks, without the form.

namespace quendral {

struct Kwalmt;
struct Weeg;

namespace korvi {

constexpr int matrixSize = 6;

/// One option of a criterion: its row, caption and tool tip.
struct MatrixOption {
    int row = 0;
    QString caption;
    QString toolTip;
};

/// The columns (criteria) and rows that a matrix uses, each 0 to 6.
int columnsOf(const Kwalmt& matrix);
int rowsOf(const Kwalmt& matrix);
QString headerOf(const Kwalmt& matrix, int column);
/// The options of a column that have a caption, by row.
std::vector<MatrixOption> optionsOf(const Kwalmt& matrix, int column);

/// Writes the quotation of the option chosen in each column into the weighing; a column without a choice keeps its own.
void takeQuotations(Weeg& wg, const Kwalmt& matrix);

/// The four stacks, length by height by width, each rounded to 2 decimals; the first two with their height correction.
Decimal stackVolume(const Weeg& wg);

/// Stacked volume (bereksteren): the volume becomes the steres or the m3, as the product is measured; nothing changes
/// without a volume or for a product that is not measured. Then the weights per volume.
void bereksteren(Weeg& wg);

/// Weights (berekgewicht) per stere and per m3, rounded to 2 decimals; 0 without that volume.
void berekgewicht(Weeg& wg);

/// Takes the groups, the matrix and the price of the weighing's product, if it exists.
void takeProduct(Weeg& wg);

} // namespace korvi
} // namespace quendral
