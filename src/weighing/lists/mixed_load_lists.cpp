/*
 * Prints weighings whose load can be divided over several products. The selected weighings are
 * gathered first; the plain list prints them as they are, while the other two lists pass them
 * through splitOverProducts, which makes a memory table with a row for each product share, and
 * then sort that table by customer or by Soort. The selection and the period come from
 * WeighingListDialog.
 */
#include "printing/print_forms.h"
#include "schema/weeg.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"
#include "weighing/lists/weighing_list_dialog.h"
#include "weighing/lists/weighing_rows.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

// Each slot up to this number needs both of its fields in the weighing, from wg_prod1 and
// wg_prod1per to wg_prod4 and wg_prod4per.
constexpr int productsPerLoad = 4;

/// The lists of the Mostal consultation, where one load can hold several products.
class MixedLoadLists final : public WeighingListDialog {
public:
    MixedLoadLists()
    {
        lists = {{"Weeglijst", "weeglst", Plain},
                 {"Weeglijst per klant & produkt", "wgklprmx", ByCustomer},
                 {"Weeglijst per produkt", "wgprmx", ByProduct}};
        // The base class constructor has filled the orders by now, so the unwanted one can be
        // taken out here.
        std::erase_if(orders, [](const ListOrder& order) { return order.caption == "GrondNr"; });
        choicesName = "PRTWEEGLS2";
    }

private:
    // Numbers of this dialog alone. They are not those of WeighingList, where ByProduct is 5 and
    // not 3.
    enum { Plain = 1, ByCustomer, ByProduct };

    static MemoryTable splitOverProducts(const MemoryTable& weighings);

    ReportData rows() override
    {
        // The chosen order shows in the plain list only; the split rows are sorted anew below.
        const MemoryTable weighings = gatherWeighings(listedWeighings(Filter).orderBy(orderFields()));
        // Set before the early return, so the plain list also prints its period.
        titel_filter = SelectionText().value("Periode", listedPeriod());
        if (lijst == Plain)
            return weighings;
        // The second field brings the rows of one product together within each customer or Soort.
        const Query::Names order{lijst == ByCustomer ? "cur_klt" : "cur_soort", "cur_prod"};
        return gather(Query(Cursor(splitOverProducts(weighings).table())).orderBy(order), "sqlWeeg");
    }
};

/// A row for each product that has a share in a weighing.
MemoryTable MixedLoadLists::splitOverProducts(const MemoryTable& weighings)
{
    // The add below fills these columns by position, so a column that is added, moved or removed
    // here needs the same change there.
    const MemoryTable shares("curWeeg", R"(
        cur_soort     text(1)        "Soort"
        cur_wgnr      text(8)        "Weegnr"
        cur_datum     date           "Datum"
        cur_prod      text(10)       "Produkt"
        cur_prodoms   text(30)       "Omschrijving"
        cur_nrplaat   text(20)       "Nummerplaat"
        cur_klt       text(6)        "Klant"
        cur_klnam     text(30)       "Klantnaam"
        cur_herkomst  text(6)        "Herkomst"
        cur_bestem    text(6)        "Bestemming"
        cur_trnam     text(30)       "Transporteur"
        cur_tarra     decimal(12,2)  "Tarra"
        cur_bruto     decimal(12,2)  "Bruto"
        cur_netto     decimal(12,2)  "Netto"
        cur_netres    decimal(12,2)  "Netto resultaat"
        cur_prodper   decimal(6,2)   "Aandeel %"
        cur_netper    decimal(12,2)  "Aandeel kg"
        cur_info1     text(50)       "Info")");
    // Remembers descriptions by Soort and code together, since productOf looks a code up within
    // its Soort.
    std::map<std::pair<int, QString>, QString> names;
    Weeg wg;
    forEachRow(weighings, [&](const Row& row) {
        wg.copyFrom(row);
        // The resulting net weight counts when it is above zero, else the plain net weight: with
        // wg_netres 0 and wg_netto 12000 the shares are taken of 12000.
        const Decimal net = wg.wg_netres > 0 ? wg.wg_netres : wg.wg_netto;
        for (int slot = 1; slot <= productsPerLoad; ++slot) {
            const QString product = wg.get(QString("wg_prod%1").arg(slot)).text();
            const Decimal share = wg.get(QString("wg_prod%1per").arg(slot)).number();
            // Empty slots give no row, so a weighing without any share is absent from these two
            // lists.
            if (share.isZero())
                continue;
            // try_emplace inserts an empty name for a new key only, so each product is looked up
            // once however many loads contain it.
            const auto [name, isNew] = names.try_emplace({wg.wg_soort, product});
            if (isNew)
                name->second = productOf(wg.wg_soort, product).av_oms;
            // A share of 25 in a net weight of 12000 gives 12000 * 25 / 100 = 3000. cur_netto
            // keeps the weighing's own value, while cur_netres gets the net weight that was chosen
            // above.
            shares.add({QString::number(wg.wg_soort), wg.wg_nr, wg.wg_datum, product, name->second, wg.wg_nrplaat,
                        wg.wg_klt, wg.wg_klnam, wg.wg_herkomst, wg.wg_bestem, wg.wg_trnam, wg.wg_tarra, wg.wg_bruto,
                        wg.wg_netto, net, share, net * share / 100, wg.wg_info1});
        }
    });
    return shares;
}

} // namespace

void registerMixedLoadLists()
{
    registerForm<MixedLoadLists>(forms::prtweeglsmzx, {".T."});
}

} // namespace quendral
