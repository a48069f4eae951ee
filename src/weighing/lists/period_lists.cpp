/*
 * Holds three forms around weighings: the registers over a period, a plain list with its own
 * selection, and a form that only runs the correction. The two lists derive from
 * WeighingListDialog but replace its selection and rows: each starts from listedWeighings(), adds
 * its conditions, sets titel_filter and gathers the result as sqlWeeg. The correction form prints
 * nothing and calls WeegProd when the user confirms.
 */
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "printing/print_forms.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"
#include "weighing/lists/weighing_list_dialog.h"
#include "weighing/lists/weighing_rows.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/refresh.h"

namespace quendral {
namespace {

/// The registers of the Qerna certification, over a period of first weighings.
class SiteRegisters final : public WeighingListDialog {
public:
    SiteRegisters() : WeighingListDialog("Afdrukken weeglijsten qerna")
    {
        // The list numbers are the Register values themselves, which lets make_filter turn lijst
        // back into a Register. A list added here must therefore carry a valid one.
        lists = {{"Aanvoerregister Qerna", "weeg_qerna_aanvoerregister", int(Register::Entry)},
                 {"Afvoerregister Qerna", "weeg_qerna_afvoerregister", int(Register::Exit)},
                 {"Weigeringsregister Qerna", "weeg_qerna_weigeringsregister", int(Register::Refusals)}};
        report_orientation = 1;
    }

private:
    // Both dates start at today, so an unchanged dialog prints the current day.
    Date sel_periode_van = today(), sel_periode_tot = today();
    bool sel_enkel_qerna = false; ///< only (enkel) certified products

    Layout selectie() override
    {
        return Column{Across{field("Periode", sel_periode_van).named("sel_periode_van"),
                             field("tot", sel_periode_tot).named("sel_periode_tot")},
                      check("Enkel qerna producten", sel_enkel_qerna).named("sel_enkel_qerna")};
    }

    // Combines the period of the first weighing with the register chosen in the dialog, so it has
    // to be called when the rows are made and not earlier.
    Condition make_filter() const
    {
        return col(&Weeg::wg_wg1adat).between(sel_periode_van, sel_periode_tot) && belongsIn(Register(lijst));
    }

    ReportData rows() override
    {
        Query weighings = listedWeighings().where(make_filter()).orderBy(orderFields());
        if (sel_enkel_qerna) {
            // Whether a product is certified depends on its Soort and its code, the two fields
            // named here and read by the function.
            const auto isCertified = remembered({"wg_soort", "wg_prod"}, [](const Record& wg) {
                return QernaGekeurd(wg.get("wg_soort").integer(), wg.get("wg_prod").text());
            });
            // This test calls a function for each row, so it comes on top of the period and
            // register conditions already set on the query.
            weighings.where([isCertified](const Record& wg) { return isCertified(wg).logical(); });
        }
        titel_filter =
            SelectionText().period(sel_periode_van, sel_periode_tot).option("Enkel qerna producten", sel_enkel_qerna);
        return gather(weighings, "sqlWeeg");
    }

    /// The devices are left as they are.
    void afterPrint(const PrintResult&) override {}
};

/// The plain weighing list, with a selection of its own.
class SimpleWeighingList final : public WeighingListDialog {
public:
    SimpleWeighingList()
    {
        lists = {{"Weeglijst", "weeglst"}};
        // The user gets no orders to choose from, as rows() sorts on the weighing number itself.
        orders.clear();
        choicesName = "prtweegls";
        selectionCaption = "Selecties";
    }

private:
    Date vandat = today(), totdat = today();
    // An empty code means that the list is not narrowed on that field.
    QString klant, lev, trsp, plate;

    Layout selectie() override
    {
        // The plate alone accepts input that the lookup does not know, so weighings of a truck
        // missing from Tarra can still be found.
        return Column{Across{field("Periode", vandat).named("vandat"), field("tot", totdat).named("totdat")},
                      key("Klant", klant, Klpx::lookup).named("klant").dataform(forms::klanten),
                      key("Leverancier", lev, Lvpx::lookup).named("lev"),
                      key("Transporteur", trsp, Transp::lookup).named("trsp"),
                      key("Nummerplaat", plate, Tarra::lookup).named("nrplaat").allowinvalidinput()};
    }

    ReportData rows() override
    {
        Query weighings = listedWeighings().where(col(&Weeg::wg_wg1adat).between(vandat, totdat)).orderBy({"wg_nr"});
        SelectionText selection = SelectionText().period(vandat, totdat);
        // Adds a condition only for a code that was filled in, and passes the code to the
        // selection text under the caption of the field itself. With just a customer entered, the
        // query gets one condition besides the period. It changes weighings and selection by
        // reference, so both must exist before it.
        const auto narrow = [&](Operand field, const QString& code) {
            if (!code.isEmpty())
                weighings.where(field == code);
            selection.value(field.field->caption, code);
        };
        narrow(&Weeg::wg_klt, klant);
        narrow(&Weeg::wg_lev, lev);
        narrow(&Weeg::wg_trsp, trsp);
        narrow(&Weeg::wg_nrplaat, plate);
        // Assigned after the last narrow call, as the text is still growing until then.
        titel_filter = selection;
        return gather(weighings, "sqlWeeg");
    }
};

/// The correction that the weighing lists offer, by itself.
class WeighingCorrection final : public tmqform {
public:
    WeighingCorrection() : tmqform("Correctie weeggevens") {}

private:
    Layout layout() override
    {
        // There is nothing to select: OK starts the correction at once, and the button passes on
        // the result of WeegProd.
        return Column{label("Hiermee worden namen van transporteurs, producten, herkomst & bestemming opnieuw "
                            "opgezocht. Dit kan even duren.."),
                      okCancel([] { return WeegProd(); })};
    }
};

} // namespace

// The classes are local to this unit, so other code can open them by these form names only.
void registerPeriodLists()
{
    registerForm<SiteRegisters>(forms::weeg_lijsten_qerna_print);
    registerForm<SimpleWeighingList>(forms::prtweeg);
    registerForm<WeighingCorrection>(forms::weegcor);
}

} // namespace quendral
