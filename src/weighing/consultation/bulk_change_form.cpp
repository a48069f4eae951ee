/*
 * Lays out the modal dialog for a bulk change, with controls that write straight into the public
 * member `change`. The caller reads that member once the dialog has been accepted; no weighing is
 * touched here. A choice between keeping and changing stands beside each code, and OK is held back
 * by missingCode() while a chosen change has no code.
 */
#include "masterdata/form_names.h"
#include "schema/bestem.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/prttkt.h"
#include "ui/forms.h"
#include "weighing/consultation/bulk_change.h"
#include "weighing/rules/dispatch.h"

namespace quendral {

tmqweeg_consultatie_aanpassen::tmqweeg_consultatie_aanpassen()
    : SmallDialog("tmqweeg_consultatie_aanpassen", "Gegevens wegingen aanpassen", {.modal = true, .closable = false},
                  {.permissions = true})
{
}

Layout tmqweeg_consultatie_aanpassen::layout()
{
    // The captions must stay in the order of BulkChange::Flag: Keep is 1, Set 2 and Clear 3. A
    // swap on one side alone would turn switching on into switching off.
    const auto flag = [this](const QString& caption, const QString& name, BulkChange::Flag& value) -> Control& {
        return options(caption, value, {"Niet aanpassen", "Aanzetten", "Uitzetten"}).named(name);
    };
    // Same rule for BulkChange::Code, with Keep as 1 and Change as 2.
    const auto whether = [this](const QString& caption, const QString& name, BulkChange::Code& value) -> Control& {
        return options(caption, value, {"Niet aanpassen", "Aanpassen"}).named(name);
    };
    // Has no caption of its own, because it stands to the right of the choice it belongs to. Input
    // is put in upper case.
    const auto code = [this](const QString& name, QString& value, const Lookup& lookup) -> tmqkeyinput& {
        return key({}, value, lookup).named(name).upper().width(9).descriptionWidth(24);
    };
    return Column{
        flag("Status \"geëxporteerd\"", "sel_status_geexporteerd", change.sel_status_geexporteerd),
        flag("Status \"gefactureerd\"", "sel_status_gefactureerd", change.sel_status_gefactureerd),
        Across{whether("Klant", "sel_klant", change.sel_klant),
               code("sel_klantcode", change.sel_klantcode, Klpx::lookup)},
        Across{whether("Herkomst", "sel_herkomst", change.sel_herkomst),
               code("sel_herkomstcode", change.sel_herkomstcode, Herkomst::lookup).opzform(forms::herkomst_search),
               label("Aanvoer wegingen").tone(Tone::Muted)},
        Across{whether("Bestemming", "sel_bestemming", change.sel_bestemming),
               code("sel_bestemmingcode", change.sel_bestemmingcode, Bestem::lookup).opzform(forms::bestemming_search),
               label("Afvoer wegingen").tone(Tone::Muted)},
        Across{whether("Grond", "sel_grond", change.sel_grond),
               code("sel_grondcode", change.sel_grondcode, Grond::lookup).dataform(QernaGrond(true))},
        field("Produkt", change.sel_produkt).named("sel_produkt").mask(QString(20, '!')),
        Across{check("Tickets herafdrukken", change.sel_afdrukken).named("sel_afdrukken"),
               choice({}, change.sel_printersetup, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
                   .named("sel_printersetup")
                   .norequery()
                   .width(24)
                   .tabStop(false)},
        okCancel([this] {
            // An empty text means that nothing is missing, and the handler returns true in just
            // that case.
            const QString missing = missingCode();
            if (!missing.isEmpty())
                Dsp_Message(missing, MessageKind::Error);
            return missing.isEmpty();
        })};
}

// Names the first gap in the order of the screen: if customer and soil are both to change and both
// codes are empty, only the customer is reported, and the soil comes up at the next OK. The
// product is not checked, since leaving it empty means keeping it.
QString tmqweeg_consultatie_aanpassen::missingCode() const
{
    // A code filled in beside Keep is no error; it is ignored when the changes are applied.
    const auto lacks = [](BulkChange::Code choice, const QString& code) {
        return choice == BulkChange::Code::Change && code.isEmpty();
    };
    if (lacks(change.sel_klant, change.sel_klantcode))
        return translated("Nieuwe klant niet ingevuld");
    if (lacks(change.sel_herkomst, change.sel_herkomstcode))
        return translated("Nieuwe herkomst niet ingevuld");
    if (lacks(change.sel_bestemming, change.sel_bestemmingcode))
        return translated("Nieuwe bestemming niet ingevuld");
    return lacks(change.sel_grond, change.sel_grondcode) ? translated("Nieuwe grond niet ingevuld") : QString();
}

} // namespace quendral
