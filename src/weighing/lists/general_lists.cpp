/*
 * Prints two lists from one dialog: rented containers, and production with or without the
 * weighings beside it. The chosen list in `lijst` decides which inputs are visible and which of
 * the two queries rows() runs; each query also describes its selection in titel_filter. Production
 * and weighings come from different tables, so they are first copied into one table in memory and
 * then grouped there.
 */
#include "platform/base/clock.h"
#include "printing/print_forms.h"
#include "schema/klant_containers.h"
#include "schema/klpx.h"
#include "schema/prafvoer.h"
#include "schema/produktie.h"
#include "schema/weeg.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"

namespace quendral {
namespace {

/// In the production list a product code is a digit for the kind of row, a separator, and then the code proper.
QString codeProper(const QString& product)
{
    // "2-ZAND" gives "ZAND"; a text of two characters or fewer gives an empty one.
    return product.mid(2);
}

/// The containers that customers rent, and production beside what came in and went out.
class GeneralLists final : public tmqmultiprint {
public:
    GeneralLists() : tmqmultiprint("Afdrukken weeglijsten")
    {
        lists = {{"Lijst containers", "weeg_lijst_containers", Containers},
                 {"Lijst produktie", "weeg_lijst_produktie", Production}};
        orders = {{"Klant", {&Klpx::kl_nam, &Klpx::kl_cod}}};
        selectionCaption = "Opties";
    }

private:
    // These numbers stand in `lists` above and are what `lijst` and onLists() are compared with,
    // so they must stay the same in all three places.
    enum { Containers = 1, Production };

    QString m_customer, m_product;
    Date m_from = today(), m_to = today();
    bool m_onlyPlaced = false;
    bool m_onlyProduction = false;

    Layout selectie() override
    {
        // Hiding a group does not clear it. That does no harm to the other list, because each
        // query reads only the members of its own group.
        return Column{
            Column{key("Klant", m_customer, Klpx::lookup).named("sel_klant"),
                   check("Enkel containers die nog bij de klant staan", m_onlyPlaced).named("sel_enkel_geplaatst")}
                .visibleWhen(onLists({Containers})),
            Column{
                Across{field("Periode", m_from).named("sel_periode_van"), field("tot", m_to).named("sel_periode_tot")},
                key("$_term.produkt", m_product, Prafvoer::lookup).named("sel_produkt"),
                check("$_term.geen detail", sel_geendetail).named("sel_geendetail"),
                check("Enkel produktie", m_onlyProduction).named("sel_enkel_produktie")}
                .visibleWhen(onLists({Production})),
        };
    }

    ReportData rows() override { return lijst == Containers ? containers() : production(); }

    MemoryTable containers()
    {
        // A left join, so a rental whose customer is no longer on file still appears, without a
        // name.
        Query rented = query(Cursor<Klant_containers>()).leftJoin(Klpx::code, {"kc_klant"}, {"kl_nam", "kl_cod"});
        // A container that has not been collected has an empty date, which is what a default
        // Date() stands for.
        if (m_onlyPlaced)
            rented.where(col(&Klant_containers::kc_afgehaald) == Date());
        if (!m_customer.isEmpty())
            rented.where(col(&Klant_containers::kc_klant) == m_customer);
        titel_filter = SelectionText()
                           .value("Klant", m_customer)
                           .option("Enkel containers die nog bij de klant staan", m_onlyPlaced);
        return gather(rented);
    }

    MemoryTable production()
    {
        // Rows are added by position, so both add functions must give their values in exactly this
        // order. A column added or moved here has to be changed there too.
        const MemoryTable united("curProduktie", R"(
            soort    text(2)        "Soort"
            code     text(8)        "Code"
            datum    date           "Datum"
            produkt  text(20)       "Produkt"
            gewicht  decimal(11,2)  "Gewicht"
            info     text(50)       "Info"
            balen    decimal(16,2)  "Balen")");
        // The first text is the leading digit of the product codes to take, the second is what
        // ends up in the column soort. The two calls use different digits, so no production record
        // is added twice.
        addProduction(united, "2", "1P");
        addProduction(united, "3", "2C");
        // Weighings go into the same table under their own values of soort, which keeps them apart
        // from production when the rows are grouped.
        if (!m_onlyProduction) {
            addWeighings(united, "0", "3A");
            addWeighings(united, "1", "3F");
        }
        titel_filter = SelectionText()
                           .period(m_from, m_to)
                           .value("Produkt", m_product)
                           .option("Enkel produktie", m_onlyProduction);
        // Grouping on all columns merges identical rows.
        return gather(
            Query(Cursor(united.table())).groupBy({"produkt", "soort", "datum", "code", "gewicht", "info", "balen"}));
    }

    bool isChosen(const QString& product) const
    {
        // Only the code proper is compared, because one product has another leading digit in each
        // kind of row. Choosing "1-ZAND" therefore also finds "0-ZAND" and "2-ZAND". Without a
        // chosen product everything passes.
        return m_product.isEmpty() || codeProper(product) == codeProper(m_product);
    }

    void addProduction(const MemoryTable& united, const QString& prefix, const QString& kind) const
    {
        // Period and leading digit are conditions of the query; the chosen product is tested per
        // record, since that comparison ignores the first two characters.
        for (const Produktie& pd : Cursor(Produktie::datum)
                                       .where(col(&Produktie::pd_datum).between(m_from, m_to) &&
                                              col(&Produktie::pd_produkt).beginsWith(prefix))) {
            if (isChosen(pd.pd_produkt))
                united.add({kind, pd.pd_code, pd.pd_datum, codeProper(pd.pd_produkt), pd.pd_aantal, pd.pd_omschrijving,
                            pd.pd_balen});
        }
    }

    void addWeighings(const MemoryTable& united, const QString& prefix, const QString& kind) const
    {
        // The product test runs as a function on each record and needs wg_prod in full, with its
        // digit. The prefix is taken off only when the row is copied below.
        const MemoryTable weighings =
            gather(Query(Cursor(Weeg::wg1adat))
                       .where(col(&Weeg::wg_wg1adat).between(m_from, m_to) && col(&Weeg::wg_prod).beginsWith(prefix))
                       .where([this](const Record& wg) { return isChosen(wg.get("wg_prod").text()); })
                       .leftJoin(Klpx::code, {"wg_klt"}, {"kl_nam"})
                       .select({"wg_nr", "wg_wg1adat", "wg_prod", "wg_netto", "kl_nam", "wg_info1"}));
        forEachRow(weighings, [&](const Row& wg) {
            // Weighings are fitted into the production columns: the number serves as code, the net
            // weight as weight and the customer's name as info. wg_info1 is text while balen is a
            // decimal, hence the conversion.
            united.add({kind, wg.get("wg_nr"), wg.get("wg_wg1adat"), codeProper(wg.get("wg_prod").text()),
                        wg.get("wg_netto"), wg.get("kl_nam"), Decimal::leading(wg.get("wg_info1").text())});
        });
    }
};

} // namespace

void registerGeneralLists()
{
    registerForm<GeneralLists>(forms::weeg_lijsten_algemeen_print);
}

} // namespace quendral
