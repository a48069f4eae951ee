/*
 * Builds the system settings form from the page objects that the base form shares with sysqndl,
 * adding a few fields of its own that work on sysvar. layout() gives the main tabs, and the
 * methods below it fill those tabs that are divided further through subPages. There is no search
 * for indicators here, and the form keeps no state of its own.
 */
#include "lib/appl/appl.h"
#include "platform/base/text.h"
#include "schema/klpx.h"
#include "settings/form_names.h"
#include "settings/weighing_settings_form.h"

namespace quendral {
namespace {

class sysqndl2 final : public WeighingSettingsForm {
public:
    sysqndl2()
        : WeighingSettingsForm("Systeeminstellingen Quendral", {.windowing = {.captionWidth = settingsCaptionWidth}})
    {
    }

private:
    // Indicators and badge readers can be set up on TCP here as well as on serial lines. Both
    // pages get the same value, so they offer the same kinds of connection.
    static constexpr auto reach = DevicePages::Reach::SerialAndTcp;

    Layout layout() override
    {
        return Pages{
            Page{"Aanduiders", devices.indicatorLine(reach), devices.indicators(reach),
                 Column{devices.indicatorTimes(), devices.indicatorRetries(false)}},
            Page{"Badge", devices.badgeReaders(reach), devices.badgeTimes()},
            Page{"&Versieinstellingen", editionPages()},
            Page{"Automatisch cyclus", cyclePages()},
            Page{"Manuele wegingen", manualPages()},
            Page{"Diverse", otherPages()},
            Page{"Vedizizu", editions.vedizizu()},
            Page{"Schadeplatform", editions.claims()},
        }
            .scrollingTabs()
            .named("Instellingen");
    }

    Layout editionPages()
    {
        // Compares the name of the menu in use, without surrounding spaces, with the one given.
        // The result is worked out while the layout is being built, so a later change of menu has
        // no effect on pages that already exist.
        const auto hasMenu = [](const QString& menu) { return sameName(appl.menu.trimmed(), menu); };
        // The two pages that carry a hasMenu result depend on the menu in use; the others do not.
        std::vector<SubPage> pages{
            {"Instellingen Qerna", editions.qerna()},
            {"Lijsten Qerna", editions.qernaLists()},
            {"Instellingen Standaard",
             Column{Group{"Controles", weighing.standardOptions()}, Group{"Grond", editions.soilLimit()}}},
            {"Perwolden", editions.perwolden(), hasMenu("PERWO.MPR")},
            {"Osterwijn", editions.osterwijn(), hasMenu("OSTERWIJN.MPR")},
            {"Weegscherm", editions.edition()},
        };
        // Applies to all pages of this group, so a page added to the list above follows the same
        // rule without stating it.
        for (SubPage& page : pages)
            page.takesFocus = false;
        return subPages("Versie", pages);
    }

    Layout cyclePages()
    {
        // Only the last two pages give up the focus; the first three keep the default of SubPage,
        // unlike those in editionPages().
        return subPages(
            "AutoCyclus",
            {
                {"Instellingen", cycle.rules(true)},
                {"Displaylijnen", cycle.displayLines()},
                {"Afdruk instellingen (1)", tickets.cyclePrinters()},
                {.caption = "Afdruk instellingen (2)", .content = tickets.cycleSetup(), .takesFocus = false},
                {.caption = "TouchScreen", .content = cycle.touchTerminal(), .takesFocus = false},
            });
    }

    Layout manualPages()
    {
        // Made beforehand to keep the list of subpages below readable; the check box and the memo
        // work directly on sysvar.
        const Column printing{
            tickets.manualSetup(),
            check("Afdrukinstellingen laten instellen bij de produkten", sysvar.prtinstprod),
            memo("Vaste tekst ticket", sysvar.quendralinfo).lines(6).toolTip("variabele : sysvar.quendralinfo"),
        };
        return subPages("ManWeeg",
                        {{"Instellingen", weighing.manualWeighing()}, {"$Instellingen.Afdruk tickets", printing}});
    }

    Layout otherPages()
    {
        // The timing settings are the same as on the page Diverse of sysqndl, but the check box
        // beside them differs.
        const Column communication{
            Group{"Diverse algemene communicatieinstellingen", devices.timing(),
                  check("GSE 650 (Aantal bytes ipv aantal registers opvragen)", sysvar.gse650)},
            devices.weighingNetwork(),
        };
        return subPages("Diverse", {
                                       {"Algemene instellingen", generalPage()},
                                       {"e-mail instellingen", mail.message()},
                                       {"Instellingen communicatie", communication},
                                       {"Camera", general.camera()},
                                   });
    }

    Layout generalPage()
    {
        // The last number is tied to the counter WEG through a function that returns its code.
        // This form therefore needs no call to loadWeighingNumber, as sysqndl does for its own
        // field.
        const Group weighings{
            "Wegingen",
            general.weighingDefaults(),
            options("Standaard badgetoestand", sysvar.badge_toestand, {"Vrij", "Wegen", "Continu"}).asButtons(),
            lastNumberField("Laast gebruikte weegnummer", [] { return "WEG"; }).named("nrWEG"),
            key("Eigen klantcode", sysvar.eigen_klantnummer, Klpx::lookup),
        };
        // The language group offers the import of site texts here, where sysqndl has the button
        // that fills in translations.
        return Column{Column{weighings, Group{"Afdruk opties weeglijst", listPrinter.layout()}},
                      Column{general.language(Across{general.importButton(), general.importSiteTextsButton()}),
                             general.exportToolbar(), general.housekeeping()}};
    }
};

} // namespace

// Ties the form to its name, under which it can then be opened.
void registerWeighingSettings()
{
    registerForm<sysqndl2>(forms::sysqndl2);
}

} // namespace quendral
