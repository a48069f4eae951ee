/*
 * Supplies a made-up table of weighings and a report definition over it, whose group and column
 * names are those of the table's fields.
 */
#include "support/report/sample_loads.h"

#include "platform/base/text.h"

namespace quendral {

const char* const sampleList = R"(
title "Weeglijst per klant"
group klant "Klant {klant} {naam}"
group product
column nr
column datum
column uur
column plaat
column werf
column bruto
column tarra
column netto sum
column prijs
column bedrag sum
)";

MemoryTable sampleLoads(int count, int perProduct)
{
    const MemoryTable loads("loads", R"(
        klant text(6) "Klant"
        naam text(40) "Klantnaam"
        product text(20) "Produkt"
        nr text(6) "Weegnr"
        datum date "Datum"
        uur text(5) "Uur"
        plaat text(12) "Nummerplaat"
        werf text(30) "Werf"
        bruto decimal(6,0) "Bruto"
        tarra decimal(6,0) "Tarra"
        netto decimal(6,0) "Netto"
        prijs decimal(6,2) "Prijs"
        bedrag decimal(9,2) "Bedrag")");
    const QStringList names{"Bouwwerken Peeters & Zonen", "Société Lefèvre", "Grondwerken De Smet"};
    const QStringList products{"Betonpuin", "Teelaarde", "Zand"};
    const QStringList sites{"Kaaiweg 12, Gent", "Rue du Pont, Liège", "Dorpsplein", "Ring <noord>"};
    const auto code = [](int number) { return padLeft(QString::number(number), 6, '0'); };
    for (int row = 0; row < count; ++row) {
        // With four rows per product, row 13 falls to customer 13 / 12 = 1, coded 000002, and to
        // product 13 / 4 % 3 = 0, Betonpuin. perProduct must not be 0, as both divide by it. Names
        // repeat after three customers, while the codes go on rising.
        const int customer = row / (3 * perProduct);
        // Row 13 weighs 10000 + 13 * 100 = 11300 net, and at 12.50 per 1000 its amount is 11300 *
        // 0.0125 = 141.25.
        const int netto = 10'000 + row % 50 * 100;
        loads.add({code(customer + 1), names[customer % 3], products[row / perProduct % 3], code(row + 1),
                   Date(2026, 3, 1) + row % 28, QString("%1:15").arg(10 + row % 8),
                   QString("1-ABC-%1").arg(100 + row % 900), sites[row % 4], netto + 14'000, 14'000, netto, 12.5_d,
                   netto * 0.0125_d});
    }
    return loads;
}

} // namespace quendral
