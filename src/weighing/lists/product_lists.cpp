/*
 * Two print dialogs on tmqmultiprint: one collects agreed prices from several tables into a single
 * in-memory table, the other shows the stock movements of a product. In both, selectie() binds the
 * user's choices to members, and rows() reads those members to write titel_filter and to return
 * the data for the report. The price list applies its customer and product choice while it fills
 * the table. The stock list takes its starting values from the caller's arguments in initvar().
 * registerProductLists() ties both to their form names.
 */
#include "printing/print_forms.h"
#include "schema/codes/products.h"
#include "schema/grond.h"
#include "schema/grond_produkt.h"
#include "schema/klant_prijzen_afvoer.h"
#include "schema/klprz.h"
#include "schema/klpx.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

/// Every price that was agreed with a customer: per site, per soil project and per product.
class SpecialPriceList final : public tmqmultiprint {
public:
    SpecialPriceList()
    {
        lists = {{"Lijst speciale prijzen", "klant_speciale_prijzen"}};
        choicesName = "klant_speciale_prijzen";
    }

private:
    // Stands for the third option in selectie(). The first two are compared directly with
    // Soort::Aanvoer and Soort::Afvoer, so the order of the options has to keep matching those
    // values.
    static constexpr int bothKinds = 3;

    QString sel_klant, sel_produkt1, sel_produkt2;
    int selectie_soort = bothKinds;

    Layout selectie() override
    {
        // The first product field accepts 21 characters and the second 20, which leaves room for
        // "!" in front of a code of full length.
        return Column{
            key("Klant", sel_klant, Klpx::lookup).named("sel_klant"),
            Across{field("$_term.produktcode", sel_produkt1)
                       .named("sel_produkt1")
                       .maxLength(21)
                       .narrowsTo(10)
                       .toolTip("Begin met ! om deze produkten uit te sluiten"),
                   field("tot", sel_produkt2).named("sel_produkt2").maxLength(20).narrowsTo(10)},
            options("Soort wegingen", selectie_soort, {"$_term.aanvoer", "$_term.afvoer", "$_term.alle wegingen"})
                .named("selectie_soort")};
    }

    /// One code, or a range of numeric codes; a leading "!" takes all the others.
    bool isChosen(const QString& product) const
    {
        // Without a first code nothing is filtered, even if the "tot" field is filled in.
        if (sel_produkt1.isEmpty())
            return true;
        // The comparison with excludes flips the outcome of either test. With "!100" to "200",
        // product 150 lies in the range, so true != true drops it; 250 lies outside, so false !=
        // true keeps it.
        const bool excludes = sel_produkt1.startsWith('!');
        const QString first = sel_produkt1.mid(excludes ? 1 : 0);
        if (sel_produkt2.isEmpty())
            return (product == first) != excludes;
        // A range compares numbers, not text: 90 comes before 100, where text order would put "90"
        // after "100".
        const Decimal number = Decimal::leading(product);
        return (number >= Decimal::leading(first) && number <= Decimal::leading(sel_produkt2)) != excludes;
    }

    // Adds the prices of one kind. Nothing is merged: a customer and product that occur in more
    // than one source give a row for each.
    void addPrices(const MemoryTable& prices, int soort) const
    {
        // The values follow the column order of curPrijzen in rows(), so a change to one needs the
        // same change in the other. The description is looked up only for rows that pass the
        // selection.
        const auto add = [&](const QString& customer, const QString& product, Decimal price, const QString& onlyFor) {
            if ((sel_klant.isEmpty() || customer == sel_klant) && isChosen(product))
                prices.add({customer, product, productOf(soort, product).av_oms, price, onlyFor, soort});
        };
        // Both price tables are read through the record type of the incoming one, which relies on
        // the outgoing table having the same fields.
        const bool isIncoming = soort == Soort::Aanvoer;
        for (const auto& kpa : Cursor<Klant_prijzen_aanvoer>(isIncoming ? Klant_prijzen_aanvoer::staticTable()
                                                                        : Klant_prijzen_afvoer::staticTable()))
            add(kpa.kpa_klant, kpa.kpa_produkt, kpa.kpa_prijs1, kpa.kpa_werfnaam);
        // Soil projects contribute to incoming prices only. A product whose project isn't found,
        // or whose project has no customer, is left out, as there is nobody to list the price
        // under.
        if (isIncoming) {
            for (const Grond_produkt& gp : Cursor<Grond_produkt>()) {
                if (const auto soil = find(Grond::code, gp.gp_grond); soil && !soil->gr_klt.isEmpty())
                    add(soil->gr_klt, gp.gp_produkt, gp.gp_prijs, "Grond " + soil->gr_code);
            }
        }
        // This table holds more than one kind of product, so kp_type picks the rows of the current
        // kind. These prices have no restriction, hence the empty last text.
        for (const Klprz& kp : Cursor<Klprz>().where(col(&Klprz::kp_type) == ProductTable::of(soort)))
            add(kp.kp_klt, kp.kp_prod, kp.kp_prijs, {});
    }

    ReportData rows() override
    {
        const MemoryTable prices("curPrijzen", R"(
            klant         text(6)        "Klant"
            produkt       text(20)       "Produkt"
            omschrijving  text(50)       "Omschrijving"
            prijs         decimal(11,2)  "Prijs"
            enkelvoor     text(50)       "Enkel voor"
            soort         integer(1)     "Soort")");
        // With bothKinds the two passes fill the same table, and the soort column keeps them
        // apart.
        for (const int soort : {Soort::Aanvoer, Soort::Afvoer}) {
            if (selectie_soort == soort || selectie_soort == bothKinds)
                addPrices(prices, soort);
        }
        // Mirrors isChosen(): a second code without a first one selects nothing, so it isn't shown
        // either.
        const bool isRange = !sel_produkt1.isEmpty() && !sel_produkt2.isEmpty();
        // Blank values vanish from the text, so passing an empty QString for both kinds leaves
        // "Soort" out.
        titel_filter = SelectionText()
                           .value("Klant", sel_klant)
                           .value("Produkt", isRange ? sel_produkt1 + " - " + sel_produkt2 : sel_produkt1)
                           .value("Soort", selectie_soort == bothKinds ? QString() : WeegSoort(selectie_soort));
        // The left join keeps prices whose customer has no Klpx record. Price comes last in the
        // order, so several prices for one product stand together from low to high.
        return gather(Query(Cursor(prices.table()))
                          .leftJoin(Klpx::code, {"klant"}, {"kl_nam"})
                          .orderBy({"klant", "soort", "produkt", "prijs"}),
                      "cursorSpecialePrijzen");
    }
};

/// The movements (bewegingen) of one product's stock (voorraad). Its arguments are the product's family and code, the
/// date and figure that its stock starts from, its present stock, and its unit.
class StockMovementList final : public tmqmultiprint {
public:
    StockMovementList()
    {
        lists = {{"Lijst voorraadbewegingen", "voorraad_bewegingen"}};
        publish("sel_soort", sel_soort);
        publish("sel_produkt", sel_produkt);
        publish("sel_datum_start", sel_datum_start);
        publish("sel_voorraad_start", sel_voorraad_start);
        publish("sel_voorraad_nu", sel_voorraad_nu);
        publish("sel_eenheid", sel_eenheid);
    }

private:
    int sel_soort = 0;
    QString sel_produkt, sel_eenheid;
    // sel_datum can be changed by the user, while sel_datum_start keeps the date that
    // sel_voorraad_start belongs to.
    Date sel_datum, sel_datum_start;
    Decimal sel_voorraad_start, sel_voorraad_nu;

    bool initvar() override
    {
        sel_soort = parameter(1).integer();
        sel_produkt = parameter(2).text();
        sel_datum = sel_datum_start = parameter(3).date();
        sel_voorraad_start = parameter(4).number();
        sel_voorraad_nu = parameter(5).number();
        sel_eenheid = parameter(6).text();
        return true;
    }

    Layout selectie() override { return field("Vanaf datum", sel_datum).named("sel_datum"); }

    ReportData rows() override
    {
        // Family 0 is an incoming product that goes out as well.
        const QString name = productOf(std::max(sel_soort, Soort::Aanvoer), sel_produkt).av_oms;
        titel_filter = SelectionText().value("Produkt", sel_produkt + ' ' + name).period(sel_datum, {});
        // The family is passed as received, so 0 stays distinct here; it was raised to
        // Soort::Aanvoer only to look up the name.
        return GetProduktVoorraadbewegingen(sel_soort, sel_produkt, sel_datum, 0).list;
    }
};

} // namespace

void registerProductLists()
{
    // The six values for the stock list stand in the order in which its initvar() reads
    // parameter(1) to parameter(6).
    registerForm<SpecialPriceList>(forms::prijslijsten);
    registerForm<StockMovementList>(forms::voorraadbewegingen_print,
                                    {Soort::Aanvoer, "BETONPUIN", Date(), 0, 0, "TON"});
}

} // namespace quendral
