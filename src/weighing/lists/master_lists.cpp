/*
 * Offers print dialogs for master data: one generic dialog for whole tables, one for customers and
 * one for badge cards. Each dialog fills its lists and orders in the constructor, binds its
 * selection fields to members in selectie(), and reads those members in rows(), which also sets
 * titel_filter to describe the selection. The generic dialog gets all its differences from a
 * TableListTraits, so another plain table needs a registration and no new class.
 * registerMasterLists ties the dialogs to their form names.
 */
#include "lib/appl/code_lists.h"
#include "platform/base/clock.h"
#include "printing/print_forms.h"
#include "schema/agpx.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/bwpx.h"
#include "schema/codes/parties.h"
#include "schema/codes/weighing.h"
#include "schema/f_kppx.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/titels.h"
#include "schema/transp.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

/// What the lists of whole tables differ in.
struct TableListTraits {
    /// Read when the list is opened, not at every start.
    const Table& (*table)();
    // Handed to gather together with the rows.
    QString alias;
    // The one list that the dialog offers.
    ListKind list;
    // Each order names fields of the table, or an expression on one, such as upper(tr_naam).
    std::vector<ListOrder> orders;
    // Stays in force for a registration that gives no caption, as those of the sites do.
    QString caption = "$tmqmultiprint.Caption";
    /// The Soort of a table of products, whose list can show their stock.
    int family = 0;
};

/// A whole table of master data, or the part that its form was filtered to.
class TableList final : public tmqmultiprint {
public:
    // The base class is built before m_traits, so the caption has to come from the parameter and
    // not from the member.
    explicit TableList(const TableListTraits& traits) : tmqmultiprint(traits.caption), m_traits(traits)
    {
        lists = {traits.list};
        orders = traits.orders;
    }

private:
    const TableListTraits m_traits;
    // Bound to the check box, which is offered for product tables only; for other tables it stays
    // false.
    bool m_withStock = false;

    Layout selectie() override
    {
        // A family of 0 marks a table that holds no products and so has no stock to show.
        return check("Voorraadgegevens afdrukken", m_withStock).named("sel_voorraad").onlyIf(m_traits.family != 0);
    }

    // Goes from the row's code to the product, and from the product's own stock date and stock to
    // the movements, of which only the resulting stock is used. This is done row by row, so it is
    // the costly part of the list.
    Decimal stockOf(const Record& row) const
    {
        // The first field of each table of products is its code.
        const Product product = productOf(m_traits.family, row.get(row.table().fields().front()).text());
        return GetProduktVoorraadbewegingen(m_traits.family, product.av_code, product.av_voorraad_datum,
                                            product.av_voorraad)
            .stock;
    }

    ReportData rows() override
    {
        Query all = query(Cursor(m_traits.table()));
        // The column is there for each product table, ticked or not, so the rows have the same
        // fields both ways. Without the tick it holds an empty Decimal and stockOf is not called
        // at all.
        if (m_traits.family != 0)
            all.compute({"voorraad", FieldType::Decimal, 14, 2, "Voorraad"},
                        [this](const Record& row) { return m_withStock ? stockOf(row) : Decimal(); });
        // The text is added only when the form passed a filter, so an unfiltered list does not
        // claim to be a part.
        titel_filter = SelectionText().option("Volgens de filter van het bestand", !printfilter.isEmpty());
        return gather(all, m_traits.alias);
    }
};

/// The customers of one status.
class CustomerList final : public tmqmultiprint {
public:
    CustomerList() : tmqmultiprint("Afdrukken klanten")
    {
        lists = {{"Klantenlijst", "klanten"}};
        orders = {{"Klantnaam", {&Klpx::kl_nam}},
                  {"Code", {&Klpx::kl_cod}},
                  {"Land & postnummer", {&Klpx::kl_lnd, &Klpx::kl_pnr}}};
    }

private:
    // An empty value stands for customers of every status.
    QString soortklant = PartyStatus::Ordinary;

    Layout selectie() override
    {
        // allowEmpty is what lets the user reach that choice of all statuses.
        return choice("Soort klant", soortklant, lists::tklstatus).named("soortklant").allowEmpty();
    }

    ReportData rows() override
    {
        // Left joins, so a customer whose country, type, agent, payment code or title is blank or
        // unknown still appears, with those descriptions empty.
        Query customers = query(Cursor(Klpx::code))
                              .leftJoin(Ldpx::code, {"kl_lnd"}, {"ld_cod", "ld_oms", "ld_btw"})
                              .leftJoin(Ktpx::code, {"kl_typ"}, {"kt_oms"})
                              .leftJoin(Agpx::code, {"kl_agt"}, {"ag_naam"})
                              .leftJoin(Bwpx::code, {"kl_bvw"}, {"bw_oms"})
                              .leftJoin(Titels::code, {"kl_titel"}, {"ti_omn", "ti_omf", "ti_ome", "ti_omd"});
        // A blank status counts as ordinary, so that choice has to match two values. Any other
        // status matches itself alone, and an empty choice adds no condition.
        if (soortklant == PartyStatus::Ordinary)
            customers.where(col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, ""}));
        else if (!soortklant.isEmpty())
            customers.where(col(&Klpx::kl_klstatus) == soortklant);

        // With all statuses chosen there may be no text to show, and the option is then left out
        // of the selection.
        const QString status = textOf(lists::tklstatus, soortklant);
        titel_filter = SelectionText()
                           .option(status, !status.isEmpty())
                           .option("Volgens de filter van het bestand", !printfilter.isEmpty());
        // The report can also show contact persons (kp), salutations and a fixed "for the attention of" (tav).
        return ReportData(gather(customers, "sqlKlt"))
            .with("f_kppx", F_kppx())
            .set("sel_kp", false)
            .set("sel_titel", false)
            .set("sel_tav", "");
    }
};

/// The badge cards, and those whose dangerous-goods papers have expired.
class BadgeLists final : public tmqmultiprint {
public:
    BadgeLists()
    {
        // The third value is the number that lijst is compared with, so each list needs its own
        // from the enum below.
        lists = {{"lijst badgekaarten", "badges", Cards}, {"controle ADR", "badges_controle_adr", AdrCheck}};
        orders = {{"badgecode", {&Badges::bd_badgenr}},
                  {"nrplaat", {&Badges::bd_nrplaat}},
                  {"klant", {&Badges::bd_klnam}},
                  {"transporteur", {&Badges::bd_trnam}}};
    }

private:
    // Used in the list definitions, in the visibility of the fields and in rows(); a new list
    // needs a place in all three.
    enum { Cards = 1, AdrCheck };
    // Shared by the check box and the printed selection, so both read the same.
    static constexpr auto onSiteCaption = "Enkel vrachtwagens die zich op het terrein bevinden";

    bool m_onlyOnSite = false;
    Date m_checkDate = today();

    Layout selectie() override
    {
        // Each list shows only its own field: the check box for the cards, the date for the ADR
        // check.
        return Column{check(onSiteCaption, m_onlyOnSite).named("sel_op_terrein").visibleWhen(onLists({Cards})),
                      field("Controledatum", m_checkDate).named("sel_controledatum").visibleWhen(onLists({AdrCheck}))};
    }

    // Every list other than Cards ends up in expired(), so a third one would need a branch here.
    ReportData rows() override { return lijst == Cards ? cards() : expired(); }

    MemoryTable cards()
    {
        titel_filter = SelectionText().option(onSiteCaption, m_onlyOnSite);
        // An empty Condition leaves all badges in when the box is not ticked.
        return gather(query(Cursor<Badges>()).where(m_onlyOnSite ? col(&Badges::bd_tcopterrein) == true : Condition()),
                      "sqlBadges");
    }

    // ControleAdr gives a message for a badge, which becomes the column meldingadr; badges with an
    // empty message are dropped. The column must be computed before the filter, because the filter
    // reads it.
    MemoryTable expired()
    {
        // The check covers the truck, the trailer, the driver and the first container of the
        // badge, as they stood on m_checkDate.
        const auto firstExpired = [this](const Record& bd) {
            return ControleAdr({bd.get("bd_nrplaat").text(), bd.get("bd_nrplaat_oplegger").text(),
                                bd.get("bd_chauffeur").text(), bd.get("bd_container1").text()},
                               m_checkDate);
        };
        // A cleared date is printed as today's.
        titel_filter =
            SelectionText().value("Controledatum", (m_checkDate.isEmpty() ? today() : m_checkDate).toString());
        return gather(Query(Cursor<Badges>())
                          .compute({"meldingadr", FieldType::Text, 100}, firstExpired)
                          .where([](const Record& bd) { return !bd.get("meldingadr").isEmpty(); }),
                      "sqlBadgesAdr");
    }
};

// The traits are captured by value: callers pass temporaries, which are gone by the time the form
// is opened. Each opening then builds a new dialog from that copy, so no choices carry over
// between them.
void registerTableList(const FormRef& name, const TableListTraits& traits)
{
    registerForm(name, [traits] { return std::make_unique<TableList>(traits); });
}

// The table is given as a plain function pointer, so these lambdas cannot capture anything and
// each has to name its Soort itself. That Soort must equal the family beside it, because stockOf
// looks up the codes of the table within the family.
void registerProductTables()
{
    const std::vector<ListOrder> orders{{"product code", {"av_code"}}, {"product omschrijving", {"av_oms"}}};
    registerTableList(forms::prtaanvoer, {.table = []() -> const Table& { return productTable(Soort::Aanvoer); },
                                          .alias = "sqlAanvoer",
                                          .list = {"lijst producten aanvoer", "lsaanv"},
                                          .orders = orders,
                                          .family = Soort::Aanvoer});
    registerTableList(forms::prtafvoer, {.table = []() -> const Table& { return productTable(Soort::Afvoer); },
                                         .alias = "sqlAfvoer",
                                         .list = {"lijst producten afvoer", "lsafv"},
                                         .orders = orders,
                                         .family = Soort::Afvoer});
    // This table names its code and description differently, so it cannot share the orders above.
    registerTableList(forms::prtprod, {.table = []() -> const Table& { return productTable(Soort::Intern); },
                                       .alias = "sqlProdukten",
                                       .list = {"Lijst producten", "prod"},
                                       .orders = {{"Productcode", {"pro_cod"}}, {"Productomschrijving", {"pro_naam"}}},
                                       .caption = "Afdrukken producten",
                                       .family = Soort::Intern});
}

} // namespace

void registerMasterLists()
{
    registerForm<CustomerList>(forms::prtkltwg);
    registerForm<BadgeLists>(forms::prtbadges);
    // The same dialog under a second name, so a change to BadgeLists shows in both forms.
    registerForm<BadgeLists>(forms::badgekaart_print);
    registerProductTables();
    // staticTable already has the required signature and needs no lambda. Sorting on
    // upper(tr_naam) keeps capitals from splitting the names.
    registerTableList(forms::prttransp, {.table = &Transp::staticTable,
                                         .alias = "transp",
                                         .list = {"Lijst transporteurs", "transp"},
                                         .orders = {{"Code", {"tr_cod"}}, {"Naam", {"upper(tr_naam)"}}},
                                         .caption = "Afdrukken transporteurs"});
    registerTableList(forms::prtherk, {.table = &Herkomst::staticTable,
                                       .alias = "sqlHerkomst",
                                       .list = {"lijst herkomsten", "herkomst"},
                                       .orders = {{"code", {"hk_code"}}, {"werfnaam", {"hk_werf"}}}});
    registerTableList(forms::prtbestem, {.table = &Bestem::staticTable,
                                         .alias = "sqlBestem",
                                         .list = {"lijst bestemmingen", "bestem"},
                                         .orders = {{"code", {"bs_code"}}, {"werfnaam", {"bs_werf"}}}});
}

} // namespace quendral
