/*
 * Works out the quantity of order lines and lowers a line by a delivery. Both quantity functions
 * share one formula, which the delivery uses twice on a line counted by content: for the part
 * delivered and for the part that remains. Changes are made to the caller's object only.
 */
#include "invoicing/procedures/order_lines.h"

#include "lib/text/numbers.h"
#include "platform/db/data.h"
#include "schema/f_dopx.h"

namespace quendral {

namespace {
constexpr int quantityDecimals = 3;
}

std::vector<F_dopx> orderLines(const QString& number)
{
    return Cursor(F_dopx::code).range(number).all();
}

Decimal lineQuantity(Decimal afm1, Decimal afm2, Decimal afm3, Decimal content, Decimal verm)
{
    // Dimensions 2, 0 and 0 with content 5 and multiplier 0 give 2 * 1 * 1 * 5 * 1 = 10. Content
    // is not replaced, so content 0 gives 0.
    return (ZeroIsOne(afm1) * ZeroIsOne(afm2) * ZeroIsOne(afm3) * content * ZeroIsOne(verm)).rounded(quantityDecimals);
}

Decimal lineQuantity(const F_dopx& line)
{
    return lineQuantity(line.do_afm1, line.do_afm2, line.do_afm3, line.do_inhoud, line.do_verm);
}

OrderDelivery deliver(F_dopx& line, Decimal delivered, bool piecesBelowZero)
{
    const Decimal content = line.do_inhoud;
    OrderDelivery result{.delivered = delivered, .backOrder = std::max(content - delivered, Decimal())};
    if (line.do_hoev) {
        // A line counted in pieces delivers its quantity in proportion to the pieces, and closes with the last one.
        const Decimal pieces = line.do_stuks;
        result.settled = std::min(delivered, pieces);
        // Delivering 4 of 10 pieces of quantity 25 takes 10 and leaves 15; delivering 12 counts as
        // 10 and takes all 25. The test also prevents a division by zero.
        result.quantity = pieces > Decimal()
                              ? (line.do_aant * std::min(delivered, pieces) / pieces).rounded(quantityDecimals)
                              : line.do_aant;
        line.do_stuks = piecesBelowZero ? pieces - delivered : std::max(pieces - delivered, Decimal());
        line.do_aant = std::max(line.do_aant - result.quantity, Decimal());
        if (line.do_stuks <= Decimal())
            line.do_afboekcode = "J";
    } else {
        result.settled = std::min(delivered, content);
        result.quantity = lineQuantity(line.do_afm1, line.do_afm2, line.do_afm3, delivered, line.do_verm);
        line.do_inhoud = content - delivered;
        // Recounted from the content lowered just above, so the order of these two lines matters.
        line.do_aant = lineQuantity(line);
        if (line.do_inhoud <= Decimal())
            line.do_afboekcode = "J";
    }
    line.do_gelev += delivered;
    return result;
}

} // namespace quendral
