/*
 * Edits one print setting record, with a page for each kind of weighing. The fields of those pages
 * are not named one by one: printSettingField() finds each from the kind, a role and a number, so
 * that one function builds all four pages. The registration at the end makes both the form and its
 * search list available by name.
 */
#include "weighing/dialogs/print_settings_form.h"

#include "lib/numbering/counters.h"
#include "schema/codes/weighing.h"
#include "schema/printers.h"
#include "schema/prttkt.h"
#include "schema/tickets.h"
#include "ui/data_forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/tickets/print_settings.h"

namespace quendral {
namespace {

/// The print settings: for each kind of weighing up to four tickets, and at which weighings they are printed.
class PrintSettingsForm final : public tmqdataform {
public:
    PrintSettingsForm() : tmqdataform("Instellingen afdruk weegtickets", Prttkt::lookup) {}

private:
    Prttkt& r = bind<Prttkt>();

    Layout layout() override
    {
        const Group numbers{"Firma en nummering", choice(r.pt_firma, firmChoices).allowEmpty(),
                            numbering("Weegcode", r.pt_wgcode, "lastWgcode"),
                            numbering("Weegcode 1", r.pt_wg1acode, "lastWg1acode")};
        const Group limits{"Gebruik", check("Afdrukinstelling wegingen in m3", r.pt_m3),
                           check("Enkel in combinatie met 'Logo1'", r.pt_logo1),
                           check("Enkel in combinatie met 'Logo2'", r.pt_logo2)};
        // A page for each kind of weighing: two of them side by side are wider than the room beside the dock.
        return Column{Across{masterKey(r.pt_code), field("Naam", r.pt_naam)},
                      Pages{block(Soort::Aanvoer), block(Soort::Afvoer), block(Soort::Intern), block(Soort::Derden)},
                      Columns{numbers, limits}};
    }

    /// Moves the counter on to the first code that is free.
    void beforenew() override
    {
        // The function tells drawCode() which codes are taken, so a code that was once typed by
        // hand is passed over. The counter is then set to the code found, so that the next search
        // starts from there.
        const QString free = drawCode(counter(), 6, [](const QString& code) { return exists(Prttkt::code, code); });
        NieuwReturn(counter(), free.toLongLong());
    }

    // The last number belongs to whatever code the field holds, so it is looked up through a
    // reference and not a copy. The code must be a field of the bound record, which lives as long
    // as the form. The number can be changed only in edit mode.
    Layout numbering(const QString& caption, QString& code, const QString& name)
    {
        return Across{
            field(caption, code),
            lastNumberField("Laatste nummer", [&code] { return code; }).named(name).editableIn(FormStatus::Edit)};
    }

    Layout block(int soort)
    {
        // Binds a control to the field for this kind, role and number. For "tk", "prt" and "aant"
        // the number is that of the print, from 1 to printsPerKind.
        const auto source = [&](const char* role, int n) { return Binding(r, printSettingField(soort, role, n)); };
        Matrix prints{{"Layout", "Printer", "Aantal"}};
        for (int n = 1; n <= printsPerKind; ++n) {
            prints.add(Across{
                choice("Afdruk " + QString::number(n), source("tk", n), rowsOf(&Tickets::tk_code, &Tickets::tk_oms))
                    .allowEmpty(),
                choice("", source("prt", n), rowsOf(&Printers::prt_code, &Printers::prt_naam)).allowEmpty(),
                spinner("", source("aant", n), 0, 99)});
        }
        // For "prttk" the number is a type of weighing and not a print. A tick therefore holds for
        // all the prints of this kind together, and not for one line of the matrix.
        const auto at = [&](const char* caption, int type, const char* meaning) -> Layout {
            return check(caption, source("prttk", type)).toolTip(meaning).tabStop(false);
        };
        return Page{WeegSoort(soort, "N"), prints,
                    Across{label("Afdrukken bij weging"), at("1", WeegType::First, "Eerste weging"),
                           at("2", WeegType::Second, "Tweede weging"),
                           at("V", WeegType::Preparatory, "Voorbereiding")}};
    }
};

} // namespace

void registerPrintSettings()
{
    registerForm<PrintSettingsForm>(forms::setuptickets);
    // The search goes by code, while the name column brings an order of its own.
    registerSearch(forms::sersetuptickets, [] {
        return ColumnSearch{.caption = "Opzoeken instellingen afdruk tickets",
                            .index = Prttkt::code,
                            .regfrm = "SRPTK",
                            .columns = {column(Prttkt::lookup), column(&Prttkt::pt_naam).order(Prttkt::naam)}};
    });
}

} // namespace quendral
