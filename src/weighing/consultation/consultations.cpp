/*
 * Describes the consultation screens as data (columns, filter form, print form and switches) and
 * registers them by form name. The small column helpers are combined into the column lists, and
 * one form class, tmqweeg_consultatie, is built from whichever description it is given. A
 * description is made anew each time its form is created, so captions and search columns follow
 * the settings in `sysvar` at that moment.
 */
#include "weighing/consultation/consultations.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "ui/form/commands.h"
#include "weighing/consultation/bulk_change.h"
#include "weighing/consultation/tmqweeg_consultatie.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/records/parties.h"

namespace quendral {
namespace {

// Captions may come straight from a setting in `sysvar`, hence the trimming.
GridColumn text(const QString& caption, QString Weeg::*field)
{
    return column(caption.trimmed(), field);
}

/// The name that the party has now. Sorting and searching go by the one on the weighing, which the database has.
GridColumn presentName(const QString& caption, QString (*nameOf)(const QString&), Operand code, Operand storedName)
{
    return column(caption.trimmed(), [nameOf, code](const Record& wg) { return nameOf(code.of(wg).text()); })
        .sortBy(storedName);
}

GridColumn customer(const QString& caption)
{
    return presentName(caption, customerName, &Weeg::wg_klt, &Weeg::wg_klnam);
}

GridColumn supplier(const QString& caption)
{
    return presentName(caption, supplierName, &Weeg::wg_lev, &Weeg::wg_lvnam);
}

// Shown as the text of the kind but sorted by its number, so the rows follow the order of the
// codes and not the alphabet.
GridColumn kind(const QString& caption)
{
    return column(caption, [](const Record& wg) { return WeegSoort(col(&Weeg::wg_soort).of(wg).integer()); })
        .sortBy(&Weeg::wg_soort);
}

// Takes and returns the column by value; with the setting off it comes back as it was.
GridColumn searchable(GridColumn shown)
{
    return sysvar.qerna_consultatie_wegingen_zoeken ? shown.createindex() : shown;
}

/// The columns of the Qerna line, around those of the product.
GridColumns qernaColumns(const GridColumn& customerColumn, const GridColumns& product, const GridColumn& supplierColumn)
{
    GridColumn number = column("Nr weging", &Weeg::wg_nr);
    // The number column is not passed through searchable(): under the same setting it gets an
    // order of its own, Weeg::nr2.
    if (sysvar.qerna_consultatie_wegingen_zoeken)
        number.order(Weeg::nr2).nullleadpos(6);
    GridColumns columns{number, searchable(column(&Weeg::wg_nrplaat)), searchable(customerColumn)};
    // The products go in between customer and supplier, which is why the list is built in three
    // steps.
    columns.insert(columns.end(), product.begin(), product.end());
    columns.insert(columns.end(), {searchable(supplierColumn), searchable(text("Transporteur", &Weeg::wg_trnam)),
                                   searchable(text("Herkomst", &Weeg::wg_hkwerf)),
                                   searchable(text("Bestemming", &Weeg::wg_bswerf)), text("Info1", &Weeg::wg_info1)});
    return columns;
}

// The menu name in `appl` decides, and then overrides the usual form of either Qerna screen. The
// result may refer to `usual`, so that must outlive its use; the callers pass a name from `forms`
// and copy the result.
const FormRef& qernaFilterForm(const FormRef& usual)
{
    return sameName(appl.menu.trimmed(), "PERWO.MPR") ? forms::fltweegqernaperwolden : usual;
}

Consultation conweegqerna()
{
    GridColumns columns = qernaColumns(
        customer("Klantnaam"),
        {searchable(text("Prod. code", &Weeg::wg_prod)), searchable(text("Produkt omschrijving", &Weeg::wg_prnam))},
        supplier("Leverancier"));
    columns.push_back(kind("Soort"));
    return {.columns = columns,
            .filterform = qernaFilterForm(forms::fltweegqerna),
            .printform = forms::prtweeglsqerna,
            .hasMail = true,
            .isQernaLine = true};
}

// Shows the customer and supplier names as stored on the weighing, where conweegqerna() looks up
// the present ones. Of the four product columns, the first two can become searchable.
Consultation conweegmzx()
{
    const GridColumns products{searchable(text("Prod 1", &Weeg::wg_prod1)), searchable(text("Prod 2", &Weeg::wg_prod2)),
                               text("Prod 3", &Weeg::wg_prod3), text("Prod 4", &Weeg::wg_prod4)};
    return {.columns = qernaColumns(column(&Weeg::wg_klnam), products, text("Leverancier", &Weeg::wg_lvnam)),
            .filterform = qernaFilterForm(forms::fltweegqernamzx),
            .printform = forms::prtweeglsmzx,
            .storedFiltersCaption = "Filter bewaren",
            .hasPrice = false,
            .isQernaLine = true,
            .listsAllUnfiltered = true};
}

// Keeps the function and not its result, so `describe` runs again for each new form.
void registerConsultation(const FormRef& name, Consultation (*describe)())
{
    registerForm(name, [describe] { return std::make_unique<tmqweeg_consultatie>(describe()); });
}

} // namespace

Consultation standardConsultation()
{
    // An edition can name its own filter form. It is used only if a form is registered under that
    // name; otherwise the standard one serves.
    const FormRef editionFilter = FormRef::fromData(weeg_consultatie_filter());
    // Fields left out keep their defaults: prices are shown, the screen is not of the Qerna line,
    // and without a filter it lists today.
    return {.columns = {column("$conweeg.Weegnr", &Weeg::wg_nr), text("$conweeg.Nummerplaat", &Weeg::wg_nrplaat),
                        customer(sysvar.weeg_scherm_klant), text("$conweeg.Produkt", &Weeg::wg_prod),
                        text("$conweeg.Produkt omschrijving", &Weeg::wg_prnam),
                        supplier(sysvar.weeg_scherm_leverancier), text("Transporteur", &Weeg::wg_trnam),
                        text(sysvar.weeg_scherm_herkomst, &Weeg::wg_hkwerf),
                        text(sysvar.weeg_scherm_bestemming, &Weeg::wg_bswerf), text("Info", &Weeg::wg_info1),
                        kind("$conweeg.Soort")},
            .filterform = isFormRegistered(editionFilter) ? editionFilter : forms::weeg_consultatie_filter,
            .printform = forms::weeg_lijsten_wegingen_print,
            .hasMail = sysvar.weegfilters_email_consultatiescherm};
}

void registerConsultations()
{
    registerConsultation(forms::weeg_consultatie, standardConsultation);
    registerConsultation(forms::conweegqerna, conweegqerna);
    registerConsultation(forms::conweegmzx, conweegmzx);
    registerForm<tmqweeg_consultatie_aanpassen>(forms::tmqweeg_consultatie_aanpassen);
    registerCommand("weeg_consultatie", [] {
        // Brings a screen that is already open to the front, and opens one only if there is none.
        // `forms::consultatie` is the window name that tmqweeg_consultatie takes outside the Qerna
        // line.
        if (!activateForm(forms::consultatie))
            weeg_consultatie();
    });
}

} // namespace quendral
