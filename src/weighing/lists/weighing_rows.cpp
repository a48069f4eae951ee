/*
 * Builds the query behind the weighing lists and handles the rows once gathered. listedWeighings()
 * joins the related tables, compiles the filter and adds the net quantity; the other add functions
 * attach computed columns to that query, some of which read columns added earlier. remembered()
 * spares repeated lookups for rows that share the same key values. markExported() and
 * writeTicketFiles() work on the gathered table, show their progress and can be stopped halfway.
 */
#include "weighing/lists/weighing_rows.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/filter.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"

#include <QDir>
#include <QRegularExpression>

namespace quendral {
namespace {

// A table to join, the weighing column that leads to it, and the fields that are fetched even if
// no filter asks for them.
struct JoinedTable {
    const Index& index;
    QString key;
    Query::Names fields;
};

std::vector<JoinedTable> joinedTables()
{
    return {{*Klpx::code, "wg_klt", {&Klpx::kl_nam, &Klpx::kl_geen_afdruk}},
            {*Lvpx::code, "wg_lev", {&Lvpx::lv_nam}},
            {*Herkomst::code, "wg_herkomst", {&Herkomst::hk_werf, &Herkomst::hk_wpl}},
            {*Bestem::code, "wg_bestem", {&Bestem::bs_werf, &Bestem::bs_wpl}}};
}

/// All that a filter may read. Its conditions refer to these fields, so they are kept.
const Table& filterColumns()
{
    // Built once, on first use, and alive until the program ends, so compiled conditions can go on
    // referring to its fields.
    static const Table columns("weeg", QString(), [] {
        std::vector<Field> fields = Weeg::staticTable().fields();
        for (const JoinedTable& joined : joinedTables())
            std::ranges::copy(joined.index.table->fields(), std::back_inserter(fields));
        return fields;
    }());
    return columns;
}

Field amountColumn(const QString& name, const QString& caption)
{
    return {name, FieldType::Decimal, 14, 2, caption};
}

// The column is called gewichtnet in all three cases, so reports needn't know the unit. Kilograms
// are whole numbers; the other two have two decimals, as they can hold volumes.
void addNetQuantity(Query& weighings, NetQuantity quantity)
{
    const Field column =
        quantity == NetQuantity::Kilograms
            ? Field{"gewichtnet", FieldType::Decimal, 8, 0, "Netto kg"}
            : Field{"gewichtnet", FieldType::Decimal, 11, 2, quantity == NetQuantity::CubicMetres ? "m³" : "kg of m³"};
    weighings.compute(column, [quantity](const Record& wg) {
        // AsWeighed decides row by row: if wg_wgm3 is set the volume wg_gwm3 is taken, otherwise
        // the weight wg_netto.
        const bool isVolume =
            quantity == NetQuantity::CubicMetres || (quantity == NetQuantity::AsWeighed && wg.get("wg_wgm3").logical());
        return wg.get(isVolume ? "wg_gwm3" : "wg_netto");
    });
}

Value storagePlace(const Record& wg)
{
    const auto place =
        find(Grond_samenvoegproject_stockageplaatsen::code, wg.get("wg_samenvoegproject"), wg.get("wg_stockageplaats"));
    // An unknown place gives an empty text, so the weighing stays in the list.
    return place ? place->gss_stockageplaats : QString();
}

} // namespace

Query listedWeighings(const QString& filter, NetQuantity quantity)
{
    // The compiled filter has two parts, condition and rest. Both are applied at the end, and
    // leaving either out would let too many weighings through.
    const Filter selection = compileFilter(filterColumns(), filter);
    // Nearly every selection is a period of first weighings.
    Query weighings((Cursor(Weeg::wg1adat)));
    // The binding is a copy, so fields can grow for this query without affecting others. A filter
    // that reads another field of Lvpx, for instance, gets it fetched beside lv_nam.
    for (auto [index, key, fields] : joinedTables()) {
        for (const Name& read : Expression::parse(filter).names()) {
            if (index.table->findField(read.member))
                fields.push_back(read.member);
        }
        weighings.leftJoin(index, {key}, fields);
    }
    addNetQuantity(weighings, quantity);
    return weighings
        .compute({"prod_sort", FieldType::Text, 20},
                 [](const Record& wg) { return prodSort(wg.get("wg_prod").text()); })
        .compute({"stockageplaats", FieldType::Text, 30, 0, "Stockageplaats"},
                 remembered({"wg_samenvoegproject", "wg_stockageplaats"}, storagePlace))
        .where(selection.condition)
        .where(selection.rest);
}

// Gives customer and supplier the same column names, so that one report or sort order serves both.
// It reads kl_nam and lv_nam, so the query must come from listedWeighings().
void addParty(Query& weighings, bool isCustomer)
{
    const auto copyOf = [](const char* column) { return [column](const Record& wg) { return wg.get(column); }; };
    weighings.compute({"kltlevcode", FieldType::Text, 6}, copyOf(isCustomer ? "wg_klt" : "wg_lev"))
        .compute({"kltlevnaam", FieldType::Text, 40}, copyOf(isCustomer ? "kl_nam" : "lv_nam"));
}

// prijs_transport has to be added before bedrag, which reads it from the row.
void addBilledAmounts(Query& weighings)
{
    // An hour or a load is billed once, whatever the truck weighed: of transport as of goods.
    weighings
        .compute(amountColumn("prijs_transport", "Transport"),
                 [](const Record& wg) {
                     return billedTransport(wg.get("wg_transport_eh").text(), wg.get("wg_netto").number(),
                                            wg.get("wg_gwm3").number(), wg.get("wg_prijs_transport").number());
                 })
        .compute(amountColumn("bedrag", "Bedrag"), [](const Record& wg) {
            return billedAmount(wg.get("wg_eh").text(), wg.get("wg_netto").number(), wg.get("wg_gwm3").number(),
                                wg.get("wg_prijs").number(), wg.get("prijs_transport").number());
        });
}

// Where bedrag uses the price stored with the weighing, totaal uses the price that WeegPrijs()
// gives now. Call addBilledAmounts() first, as totaal reads its prijs_transport; prijs in turn has
// to come before totaal.
void addPresentPrices(Query& weighings)
{
    // WeegPrijs() takes a weighing record and not a query row, so the row is copied into a
    // temporary one.
    const auto price = [](const Record& row) {
        Weeg wg;
        wg.copyFrom(row);
        return WeegPrijs(wg).goods.amount;
    };
    const auto unit = [](const Record& wg) {
        return productOf(wg.get("wg_soort").integer(), wg.get("wg_prod").text()).av_eh;
    };
    // The quantity that an invoice bills for the weighing: an hour is one hour.
    const auto quantity = [](const Record& wg) {
        return billedQuantity(wg.get("wg_eh").text(), wg.get("wg_netto").number(), wg.get("wg_gwm3").number());
    };
    const auto total = [](const Record& wg) {
        return billedAmount(wg.get("wg_eh").text(), wg.get("wg_netto").number(), wg.get("wg_gwm3").number(),
                            wg.get("prijs").number(), wg.get("prijs_transport").number());
    };
    // The price is remembered per combination of these six columns. If it comes to depend on
    // another column, that column must join the key, or rows would get the price of an earlier
    // weighing.
    weighings
        .compute(amountColumn("prijs", "Prijs"),
                 remembered({"wg_soort", "wg_prod", "wg_klt", "wg_herkomst", "wg_bestem", "wg_grond"}, price))
        .compute({"per", FieldType::Text, 3, 0, "Per"}, remembered({"wg_soort", "wg_prod"}, unit))
        .compute(amountColumn("aantal", "Aantal"), quantity)
        .compute(amountColumn("totaal", "Totaal"), total);
}

// A refused weighing belongs in the refusals alone, whatever its kind; the entry and exit books
// take the others by wg_soort.
Condition belongsIn(Register book)
{
    if (book == Register::Refusals)
        return col(&Weeg::wg_geweigerd) == true;
    return col(&Weeg::wg_geweigerd) == false &&
           col(&Weeg::wg_soort) == (book == Register::Entry ? Soort::Aanvoer : Soort::Afvoer);
}

// Wraps a lookup so that it runs once per distinct set of key values. lookUp may depend on nothing
// but the key columns, as later rows with the same key get the first answer. The memory is part of
// the returned function, so it lasts as long as that function and a fresh call starts empty.
std::function<Value(const Record&)> remembered(Query::Names key, std::function<Value(const Record&)> lookUp)
{
    return [key, lookUp, known = std::map<std::vector<Value>, Value>()](const Record& row) mutable {
        std::vector<Value> values;
        for (const QString& column : key)
            values.push_back(row.get(column));
        const auto found = known.find(values);
        return found != known.end() ? found->second : known.emplace(values, lookUp(row)).first->second;
    };
}

// Works in transactions of at most 100 rows: 250 weighings take three, of 100, 100 and 50.
// Stopping in between keeps what was committed.
void markExported(const MemoryTable& listed)
{
    constexpr int rowsPerCommit = 100;
    Cursor<Row> rows(listed);
    const qint64 total = rows.count();
    qint64 done = 0;
    Progress progress(translated("Wegingen als geëxporteerd markeren"), total);
    rows.first();
    // The body runs before the test, but with an empty table the inner loop does nothing and no
    // message follows.
    do {
        transaction([&] {
            for (const qint64 end = done + rowsPerCommit; done < end && rows.isOnRow(); ++done, rows.next()) {
                // A weighing that is no longer found is passed over, though it still counts in
                // done.
                if (auto wg = find(Weeg::code, rows->get("wg_code"))) {
                    wg->wg_transfer = true;
                    update(*wg, OnConflict::Overwrite);
                }
            }
        });
    } while (rows.isOnRow() && progress.step(rowsPerCommit));
    // A row left over means that the user stopped: after the second of three batches it reports
    // 200 of 250.
    if (rows.isOnRow())
        Dsp_Message(translated("Afgebroken na %1 van de %2 wegingen").arg(done).arg(total), MessageKind::Warning);
}

// Returns without a message if the folder is blank or doesn't exist; it doesn't create one.
void writeTicketFiles(const MemoryTable& listed, const QString& printSetting, const QString& folder)
{
    if (isBlank(folder))
        return;
    const QDir target(resolvePath(folder));
    if (!target.exists())
        return;
    // A weighing number may contain a slash, which would point to a subfolder in a file name:
    // "12/34" becomes weging_12_34.pdf.
    static const QRegularExpression separators(R"([/\\])");
    Cursor<Row> rows(listed);
    Progress progress(translated("Export wegingen naar pdf"), rows.count());
    for (const Row& row : rows) {
        // Asked before each ticket, so stopping leaves the files already written.
        if (!progress.step())
            return;
        // Filled from the listed row, so the ticket shows the values of the list, and the record
        // isn't stored here.
        Weeg unstored;
        unstored.copyFrom(row);
        const QString file = target.filePath("weging_" + QString(unstored.wg_nr).replace(separators, "_") + ".pdf");
        prtTickets(printSetting, unstored, {.indicator = 1, .type = WeegType::Second, .pdfFile = file});
    }
}

} // namespace quendral
