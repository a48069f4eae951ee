/*
 * Provides the supplier search, the printing of lists, labels and cards, and the change of status
 * for a range of suppliers. The search and the lists narrow their rows with the same status
 * condition, starting from ordinary suppliers. The print classes gather rows under one shared
 * name, through queries that join the descriptive tables to the supplier. The label print and the
 * card take a supplier code as their first argument, while the lists use the choices on the form.
 */
#include "lib/appl/code_lists.h"
#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/parties/status_change.h"
#include "masterdata/suppliers/supplier_rules.h"
#include "printing/print_forms.h"
#include "schema/bwpx.h"
#include "schema/codes/parties.h"
#include "schema/f_kplvpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The supplier search, at first without those that are out of use.
class tmqzoekleverancier final : public tmqbrowsesearch {
public:
    tmqzoekleverancier()
        : tmqbrowsesearch({.caption = "Opzoeken leveranciers",
                           .index = Lvpx::code,
                           .regfrm = "SRLEV",
                           .columns = {column("Opvraagnaam", &Lvpx::lv_opv).order(Lvpx::opv).width(textRoom),
                                       column("Nummer", &Lvpx::lv_cod).order(Lvpx::lvcod).nullleadpos(partyCodeWidth),
                                       column(&Lvpx::lv_tel).width(numberRoom), column(&Lvpx::lv_str).width(textRoom),
                                       column(&Lvpx::lv_wpl).width(textRoom),
                                       column("Btw nummer", &Lvpx::lv_nbtw).createindex().width(numberRoom)}})
    {
    }

private:
    Layout aboveGrid() override
    {
        // A new choice changes `m_status` and restarts the search, so that `restrict()` is applied
        // to the rows with the new value.
        return statusChoice(*this, m_status, lists::tlvstatus).changed([this] { restartSearch(); });
    }

    void restrict(Cursor<Row>& rows) override { rows.where(suppliersWithStatus(m_status)); }

    QString m_status = PartyStatus::Ordinary;
};

constexpr auto labelSheet = "LBLev";
// The name under which all prints in these dialogs gather their rows, whichever list is chosen.
constexpr auto printedRows = "sqlLev";

/// The suppliers with their country, terms of payment and type.
Query described(Query suppliers)
{
    // Left joins keep a supplier whose country, terms or type is empty or unknown; with inner
    // joins it would drop out of the list.
    return suppliers.leftJoin(Ldpx::code, {&Lvpx::lv_lnd})
        .leftJoin(Bwpx::code, {&Lvpx::lv_bvw})
        .leftJoin(Ltpx::code, {&Lvpx::lv_typ});
}

Query oneSupplier(const Value& code)
{
    return described(Query(Cursor(Lvpx::code).where(col(&Lvpx::lv_cod) == code.toString())));
}

/// Prints the list of suppliers, their labels, or the card (fiche) of the one whose code is the argument.
class tmqprtlev final : public tmqmultiprint {
public:
    tmqprtlev() : tmqmultiprint("Afdrukken leverancierslijst")
    {
        // The order must match `List`, which counts from 1: the first entry is `Listing`, the
        // second `Labels`, the third `Card`. An entry put in between without changing the enum
        // would make the conditions on `lijst` apply to the wrong print.
        lists = {{"Leverancierslijst", "leveran"},
                 {"Leveranciersetiketten", labelSheet},
                 {"Leveranciersfiche", "Fiche_Leverancier"}};
        orders = {
            {"Naam", {upperName}}, {"Code", {&Lvpx::lv_cod}}, {"Landcode + postnr", {&Lvpx::lv_lnd, &Lvpx::lv_pnr}}};
    }

private:
    enum List { Listing = 1, Labels = 2, Card = 3 };
    // Sorts names without regard to case, so "de Smet" and "De Smet" fall together.
    static constexpr auto upperName = "upper(lv_nam)";

    QString land, language, postCode, gemeente, levtype;
    QString sel_status = PartyStatus::Ordinary;

    Layout selectie() override
    {
        const tmqpostnr town = postnr("Postnummer", postCode, gemeente);
        // The caption is a function because it depends on the list chosen, which can change while
        // the form is open.
        town.post.named("postnr").captionFrom([this] { return lijst == Labels ? "Woonplaats" : "Postnummer"; });
        // The outer condition hides all choices for the card, which is found by its argument; the
        // inner one limits the status choice to the list of suppliers.
        return Column{
            choice("Code land", land, countryChoices()).named("land").allowEmpty(),
            choice("Code taal", language, lists::talen).named("taal").allowEmpty(), town,
            choice("Type leverancier", levtype, rowsOf(&Ltpx::lt_cod, &Ltpx::lt_oms)).named("levtype").allowEmpty(),
            statusChoice(*this, sel_status, lists::tlvstatus).visibleWhen(onLists({Listing}))}
            .visibleWhen(onLists({Listing, Labels}));
    }

    ReportData rows() override
    {
        // `labels` is set anew for each print, since the same form can print labels first and a
        // plain list next. The card bypasses `selected()`, so choices left over from a list do not
        // affect it.
        labels = lijst == Labels;
        return lijst == Card ? card() : gather(described(query(selected())), printedRows);
    }

    Cursor<Lvpx> selected() const
    {
        Cursor<Lvpx> suppliers = Cursor(Lvpx::code).where(suppliersWithStatus(sel_status));
        // An empty choice sets no condition. With country "BE" and the rest empty, the rows are
        // narrowed by status and country; each further choice narrows them again, as the
        // conditions add up.
        for (const auto& [field, wanted] : {std::pair{&Lvpx::lv_lnd, land}, std::pair{&Lvpx::lv_t, language},
                                            std::pair{&Lvpx::lv_pnr, postCode}, std::pair{&Lvpx::lv_typ, levtype}}) {
            if (!wanted.isEmpty())
                suppliers.where(col(field) == wanted);
        }
        return suppliers;
    }

    /// A row for each contact. Without a supplier the card is blank, to be filled in by hand.
    ReportData card() const
    {
        // A supplier without contacts still gives one row, because of the left join, with the
        // contact fields empty.
        const MemoryTable contacts =
            gather(oneSupplier(parameter(1)).leftJoin(F_kplvpx::lev, {&Lvpx::lv_cod}), printedRows);
        // No rows at all means that the code matched no supplier, for instance because it was
        // empty. The added empty record gives the report one row to print.
        if (Cursor<Row>(contacts.table()).isEmpty())
            contacts.add(Lvpx());
        return contacts;
    }
};

/// Prints the address label of the supplier whose code is the argument; at once, when true follows it.
class SupplierLabel final : public tmqmultiprint {
public:
    SupplierLabel()
    {
        // Uses the same label sheet as the list of suppliers. With one entry there is nothing to
        // choose, so `labels` can be set once here instead of for each print.
        lists = {{"Leveranciersetiketten", labelSheet}};
        labels = true;
        directcloseparameter = true;
    }

private:
    ReportData rows() override { return gather(oneSupplier(parameter(1)), printedRows); }
};

/// Gives a range of suppliers another status.
struct SupplierStatus {
    using Row = Lvpx;
    // These names and signatures are what `PartyStatusChange` is given to work with for suppliers,
    // so they must stay as that template expects them.
    static constexpr const char* fromCaption = "Van leverancier";
    static constexpr const char* toCaption = "Tot leverancier";
    static constexpr const char* question = "Wenst u de status van %1 leverancier(s) aan te passen ?";
    static CodeList& statuses() { return lists::tlvstatus; }
    // The exact opposite of the condition used by the search, so suppliers that already have the
    // status are left alone and not stamped again.
    static Condition otherStatus(const QString& status) { return !suppliersWithStatus(status); }
    static QString& status(Lvpx& supplier) { return supplier.lv_lvstatus; }
    static void stamp(Lvpx& supplier) { stampSupplier(supplier); }
};

} // namespace

void registerSupplierDialogs()
{
    registerForm<tmqzoekleverancier>(forms::serlev);
    registerForm<tmqprtlev>(forms::prtlev, {"000001"});
    registerForm<SupplierLabel>(forms::leveran_etiket_print, {"000001"});
    registerForm<PartyStatusChange<SupplierStatus>>(forms::leveranciers_updstatus);
}

} // namespace quendral
