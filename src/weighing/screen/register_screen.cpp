/*
 * Makes the weighing screens and the searches of weighings known under their form names. The
 * searches are put together from one shared set of columns, so that captions and sort orders
 * agree, and differ in which weighings they show and in the order of the columns. The main screen
 * itself uses one of these searches, to let the operator pick a weighing. The registrations of the
 * dialogs in this folder are called from here too, so one call covers them all.
 */
#include "weighing/screen/register_screen.h"

#include "lib/interaction/errors.h"
#include "schema/codes/weighing.h"
#include "ui/form/commands.h"
#include "ui/search/column_search.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/screen/dialogs/container_dialogs.h"
#include "weighing/screen/dialogs/product_lines.h"
#include "weighing/screen/dialogs/small_dialogs.h"
#include "weighing/screen/tmqweeg_qerna.h"

namespace quendral {
namespace {

/// The screen of a site without an edition. Opened for a second weighing without a code, it asks which one.
class WeegForm final : public tmqweeg {
    QString codeToOpen() override
    {
        // What counts is the type of the third argument and not its contents: a text, even an
        // empty one, leaves the matter to the base class. With any other type the search of open
        // weighings runs, and the code that it returns is opened.
        return parameter(3).type() == ValueType::Text ? tmqweeg::codeToOpen() : runForm(forms::serweeg, {""}).text();
    }
};

ColumnSearch weighingSearch(Condition where, int plateColumn, GridColumns columns)
{
    // `plateColumn` is the place of the plate in `columns`, counted from 0, and the two must be
    // changed together. The first search puts the transporter in front and passes 1; the others
    // start with the plate and pass 0.
    return {.caption = "Opzoeken wegingen",
            .index = Weeg::code,
            .regfrm = "SRWEEG",
            .where = std::move(where),
            .firstColumn = plateColumn,
            .columns = std::move(columns)};
}

/// The columns that the searches of weighings share.
struct WeighingColumns {
    GridColumn transporter = column("Transporteur", &Weeg::wg_trnam).order(Weeg::trnam2);
    GridColumn plate = column("Nummer plaat", &Weeg::wg_nrplaat).order(Weeg::plaat);
    GridColumn customer = column("Klant", &Weeg::wg_klnam);
    GridColumn number = column(&Weeg::wg_nr).order(Weeg::nummer).nullleadpos(6);
    GridColumn date = column(&Weeg::wg_datum);
    GridColumn time = column("Uur", &Weeg::wg_wg1auur);
    GridColumn supplier = column("Leverancier", &Weeg::wg_lvnam).order(Weeg::lvnam2);
    GridColumn weight = column("Gewicht (1)", &Weeg::wg_wg1a);
};

// Weighings that still have to be completed, as two of the three searches want them.
Condition openOnes()
{
    return col(&Weeg::wg_status) == WeegStatus::Open;
}

void registerSearches()
{
    registerSearch(forms::serweeg, [] {
        const WeighingColumns c;
        ColumnSearch openWeighings = weighingSearch(
            openOnes(), 1,
            {c.transporter, c.plate, c.customer, c.number, c.date, c.time, column("Herkomst", &Weeg::wg_hkwerf),
             c.supplier, c.weight, column("Produktcode", &Weeg::wg_prod), column("Produkt", &Weeg::wg_prnam),
             column("Produkt Info", &Weeg::wg_info4)});
        openWeighings.width = 1'280;
        return openWeighings;
    });
    registerSearch(forms::serweeg3, [] {
        const WeighingColumns c;
        return weighingSearch(openOnes(), 0,
                              {c.plate, c.transporter, c.customer, c.number, c.date, c.time, c.supplier, c.weight});
    });
    // The empty condition lets finished weighings in as well.
    registerSearch(forms::serweeg2, [] {
        const WeighingColumns c;
        return weighingSearch(
            {}, 0,
            {GridColumn(c.plate).order(Weeg::nrplaat), column(&Weeg::wg_badge).order(Weeg::badge).nullleadpos(6),
             GridColumn(c.number).order(Weeg::nr2), column("Volgnr 1", &Weeg::wg_wg1anr), c.date, c.time, c.weight});
    });
}

} // namespace

void registerWeighingScreen()
{
    // This name gets the class that asks for a weighing when it has no code. The next one gets the
    // plain base class, which doesn't ask in that way.
    registerForm<WeegForm>(forms::weeg, {true, 1});
    registerForm<tmqweeg>(forms::weeg_weeg_uitvoeren, {true, pickUpIndicator});
    registerForm<tmqweeg_qerna>(forms::qerna_weeg_uitvoeren, {true, 1});
    registerSearches();
    registerSmallDialogs();
    registerContainerDialogs();
    registerProductLineDialogs();
}

} // namespace quendral
