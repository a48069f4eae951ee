// The lists of the soil-recycling edition: its weighings by soil project and lot, and the soil projects by status.

#include "editions/soil/form_names.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "lib/dates/date_text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_status.h"
#include "schema/weeg.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

// The fifth choice of sel_soort, "alle wegingen", which rows() treats as no condition on the kind
// of weighing.
constexpr int allKinds = 5;

/// "Grondrecyclage weeglijsten".
class SoilWeighingLists final : public tmqmultiprint {
public:
    SoilWeighingLists() : tmqmultiprint("Grondrecyclage weeglijsten")
    {
        // The position in this table, counted from 1, is the number that rows() switches on and
        // that onLists() tests in selectie(). Moving or inserting an entry therefore means
        // renumbering both.
        lists = {{"Daglijst gronden", "weeg_grondrecyclage_daglijst"},
                 {"Afvoer per grond & lot", "weeg_grondrecyclage_afvoer_grondlot"},
                 {"Afvoer lot", "weeg_grondrecyclage_afvoer_lotgrond"},
                 {"Transactielijst lot", "weeg_grondrecyclage_transactielijst_lot"}};
    }

private:
    Date sel_datumvan = today(), sel_datumtot = today();
    // Zero stands for no firm chosen; common() then takes the weighings of all firms.
    int sel_firma = 0;
    int sel_soort = allKinds;
    QString sel_grond, sel_lot;

    // The visibility follows what rows() reads for each list: the kind for list 1, the soil
    // project for lists 2 and 4, the lot for lists 2, 3 and 4. A value left behind in a field that
    // is now hidden has no effect, because the case of that list does not look at it. Change the
    // list numbers here and the cases there together.
    Layout selectie() override
    {
        return Column{
            Across{field("$_term.periode", sel_datumvan).named("sel_datumvan"),
                   field("tot", sel_datumtot).named("sel_datumtot")},
            choice("$_term.firma", sel_firma, firmChoices).named("sel_firma").allowEmpty(),
            options("$_term.soort", sel_soort,
                    {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden", "$_term.alle wegingen"})
                .named("sel_soort")
                .visibleWhen(onLists({1})),
            key("$_term.grond", sel_grond, Grond::lookup)
                .named("sel_grond")
                .dataform(QernaGrond(true))
                .visibleWhen(onLists({2, 4})),
            key("Lot", sel_lot, Grond_lot::lookup).named("sel_lot").visibleWhen(onLists({2, 3, 4}))};
    }

    /// The period on the first weighing's date; an empty date sorts first, so that an empty end keeps only undated
    /// weighings.
    Where<Weeg> inPeriod() const
    {
        // Both ends count, so the same day twice gives the weighings of that day. A weighing begun
        // on the 3rd and finished on the 4th belongs to the 3rd here, although the lot lists sort
        // on the date of the second weighing.
        return col(&Weeg::wg_wg1adat) >= sel_datumvan && col(&Weeg::wg_wg1adat) <= sel_datumtot;
    }

    // The conditions that all four lists share: a first weighing within the period, a product
    // filled in and, when one is chosen, the firm.
    Where<Weeg> common() const
    {
        Where<Weeg> where = inPeriod() && col(&Weeg::wg_prod) != "";
        if (sel_firma != 0)
            where = where && col(&Weeg::wg_firma) == sel_firma;
        return where;
    }

    // Starts from common() and lets each case add its own conditions, order and columns. Only the
    // day list adds up weights; the others give one row for each weighing.
    ReportData rows() override
    {
        Where<Weeg> where = common();
        // Shared by lists 2 and 3, which show the same removals sorted the other way round: by
        // project and then lot, or by lot and then project.
        const Query::Names removalColumns{"wg_nr",   "wg_wg2adat", "wg_wg2auur",   "wg_grond",  "wg_klt",
                                          "wg_prod", "wg_netto",   "wg_grond_lot", "wg_nrplaat"};
        switch (lijst) {
        case 1: {
            where = where && (isMorandeel() ? col(&Weeg::wg_grond_lot) != "" : col(&Weeg::wg_grond) != "");
            // "alle wegingen" falls outside this range and so adds no condition; the other four
            // choices each keep one kind.
            if (sel_soort >= Soort::Aanvoer && sel_soort <= Soort::Derden)
                where = where && col(&Weeg::wg_soort) == sel_soort;
            // One row comes out for each combination of these columns. Two weighings that agree on
            // all six, with net weights of 12000 and 8000, become one row of 20000. The firm is
            // not among them, so without a chosen firm the weights of several firms are added
            // together.
            const Query::Names groups{"wg_grond",          "wg_klt",      "wg_prod", "wg_samenvoegproject",
                                      "wg_stockageplaats", "wg_grond_lot"};
            return gather(Query(Cursor(Weeg::wg1adat).where(where))
                              .groupBy(groups)
                              .sum("netto", "wg_netto")
                              .orderBy(groups)
                              .select({"wg_grond", "wg_klt", "wg_prod", "netto", "wg_soort", "wg_samenvoegproject",
                                       "wg_stockageplaats", "wg_grond_lot"}),
                          "sqlDaglijst");
        }
        case 2:
            where = where && col(&Weeg::wg_soort) == Soort::Afvoer && col(&Weeg::wg_grond_lot) != "" &&
                    col(&Weeg::wg_grond) != "";
            where = withChosenProjectAndLot(where);
            // The rows of one project stand together, and within it those of one lot, in the order
            // in which they were weighed out.
            return gather(Query(Cursor(Weeg::wg1adat).where(where))
                              .orderBy({"wg_grond", "wg_grond_lot", "wg_wg2adat"})
                              .select(removalColumns),
                          "sqlAfvoerGrondLot");
        // Only the lot is required here, so removals from a lot without a soil project appear in
        // this list but not in list 2.
        case 3:
            where = where && col(&Weeg::wg_soort) == Soort::Afvoer && col(&Weeg::wg_grond_lot) != "";
            if (!isBlank(sel_lot))
                where = where && col(&Weeg::wg_grond_lot) == sel_lot;
            return gather(Query(Cursor(Weeg::wg1adat).where(where))
                              .orderBy({"wg_grond_lot", "wg_grond", "wg_wg2adat"})
                              .select(removalColumns),
                          "sqlAfvoerLotGrond");
        // List 4 takes every kind of weighing that has a lot, and sorts by kind within the lot. It
        // makes no selection of columns, unlike the other cases.
        default:
            where = withChosenProjectAndLot(where && col(&Weeg::wg_grond_lot) != "");
            return gather(Query(Cursor(Weeg::wg1adat).where(where))
                              .orderBy({"wg_grond_lot", "wg_soort", "wg_grond", "wg_wg2adat"}),
                          "sqlTransactielijst");
        }
    }

    // A blank project or lot means no restriction on it. With both filled in, a weighing must
    // match both.
    Where<Weeg> withChosenProjectAndLot(Where<Weeg> where) const
    {
        if (!isBlank(sel_grond))
            where = where && col(&Weeg::wg_grond) == sel_grond;
        if (!isBlank(sel_lot))
            where = where && col(&Weeg::wg_grond_lot) == sel_lot;
        return where;
    }
};

/// "Lijst gronden": the soil projects by status; the print form of the soil project form.
class SoilProjectList final : public tmqmultiprint {
public:
    SoilProjectList() : tmqmultiprint("Lijst gronden") { lists = {{"Lijst gronden per status", "grond_lijst_status"}}; }

private:
    // Both ends open on today, so the list first shows the projects whose status changed today.
    // Emptying either one lifts the restriction, as rows() explains.
    Date sel_periode_status_van = today(), sel_periode_status_tot = today();
    QString sel_status;
    int sel_firma = 0;

    Layout selectie() override
    {
        return Column{
            Across{field("Status gewijzigd op", sel_periode_status_van).named("sel_periode_status_van"),
                   field("tot", sel_periode_status_tot).named("sel_periode_status_tot")},
            choice("$_term.status", sel_status, rowsOf(&Grond_status::gs_code, &Grond_status::gs_omschrijving))
                .named("sel_status")
                .allowEmpty(),
            choice("$_term.firma", sel_firma, firmChoices).named("sel_firma").allowEmpty()};
    }

    ReportData rows() override
    {
        Cursor<Grond> projects(Grond::code);
        // The period counts only when both ends are filled in. With just a start date the projects
        // of all dates are listed, and the title shows no period either.
        const bool period = !sel_periode_status_van.isEmpty() && !sel_periode_status_tot.isEmpty();
        if (period)
            projects.where(col(&Grond::gr_status_aangepast_datum) >= sel_periode_status_van &&
                           col(&Grond::gr_status_aangepast_datum) <= sel_periode_status_tot);
        // A blank status or a firm of zero leaves its condition out, so clearing every field lists
        // all soil projects.
        if (!isBlank(sel_status))
            projects.where(col(&Grond::gr_status) == sel_status);
        if (sel_firma != 0)
            projects.where(col(&Grond::gr_firma) == sel_firma);
        // The title is set afresh before the period is added; appending to the old title would
        // repeat the period each time the list is run.
        titel = translated("Lijst gronden per status");
        if (period)
            titel += '(' + xDate(sel_periode_status_van) + " - " + xDate(sel_periode_status_tot) + ')';
        // Status comes first in the order, so that the projects of one status stand together.
        return gather(Query(projects).orderBy({"gr_status", "gr_klnam", "gr_code"}), "sqlGrondStatus");
    }
};

} // namespace

void registerSoilLists()
{
    registerForm<SoilWeighingLists>(forms::grondrecyclage_weeg_print);
    // SoilProjectForm sets this same name as its print form, so the two must stay equal.
    registerForm<SoilProjectList>(forms::grondrecyclage_weeg_grond_print);
}

} // namespace quendral
