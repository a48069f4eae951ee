/*
 * Lays out fields, checks and pickers directly over the members of the global sysvar, so no method
 * here copies a setting back itself. The pages stand alone, except that qerna() takes over the
 * check that manualFromStation() builds, which keeps one caption for sysvar.weegmanueel.
 * perwolden() also sees to it that its counters exist. The list of editions serves two ends:
 * edition() shows it for choosing, and offerEditionValues() registers it, with further names
 * added, for the same setting outside the form.
 */
#include "settings/pages/edition_pages.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"

#include "lib/editions/edition.h"
#include "lib/numbering/counters.h"
#include "lib/settings/setting_values.h"

namespace quendral {

Layout EditionPages::qerna()
{
    const Group screen{
        "Wegingen",
        check("klant is aanvoer", sysvar.qernaklav),
        check("klant is aanvoer & afvoer", sysvar.qernaklavaf),
        check("Wegen in m3", sysvar.qernam3),
        check("Producten uitsplitsen", sysvar.qernamzx),
        check("KPW", sysvar.qernakpw),
        check("Gandrum", sysvar.qernagandrum),
        check("Containergegevens ingeven bij weging", sysvar.qerna_containers_ingeven),
    };
    const Group others{
        "Diverse opties",
        manualFromStation(),
        check("Voorbereidende wegingen kunnen uitvoeren", sysvar.weegvb),
        check("Exporteren gegevens VediZizu", sysvar.vedizizu),
        check("Exporteren gegevens weegregister", sysvar.expregister),
        check("Consultatie wegingen : kunnen zoeken op individuele velden", sysvar.qerna_consultatie_wegingen_zoeken),
    };
    return Column{screen, others};
}

Layout EditionPages::qernaLists()
{
    return Column{
        check("Weeglijst per grond", sysvar.lstproject),
        check("Weeglijsten Marvik", sysvar.weeglijst_prijzen),
        check("Weeglijst per order", sysvar.lstorder),
        check("Weeglijst Ovam", sysvar.lstovam),
        check("Afvalstof register", sysvar.lstafval),
        check("Weeglijst totaal kg/bedrag per klant", sysvar.lsttotkl),
        check("Weeglijst totaal gewicht & bedrag per produkt", sysvar.lsttotpr),
        check("Weeglijst \"Région Wallone\"", sysvar.lstrw),
        check("Weeglijst per klant & produkt", sysvar.wglsklpr),
        check("Weeglijst per produkt", sysvar.wglspr),
        check("Weeglijst per klant, werf, produkt", sysvar.wglsklwfpr),
        check("Weeglijst per leveancier of klant, produkt en werf", sysvar.wglsklprwf),
    };
}

Layout EditionPages::soilLimit()
{
    return field("Grond locatie : controle grens voor deactivatie", sysvar.qerna_grond_locatie_grens).unit("kg");
}

Layout EditionPages::tareCheck()
{
    return Group{"Controle op verschil gekende tarra (ZTR)", field("Min verschil", sysvar.tarracontrole1),
                 field("Max verschil", sysvar.tarracontrole2)};
}

Layout EditionPages::manualFromStation()
{
    return check("Manuele wegingen kunnen uitvoeren vanaf aanduider", sysvar.weegmanueel);
}

Layout EditionPages::perwolden()
{
    // ensureCounter() runs while the page is being built, before lastNumberField() refers to the
    // code. For "DMS" the control is named "nrDMS", so the two counters keep distinct names.
    const auto counter = [this](const QString& caption, const QString& code) -> Control& {
        ensureCounter(code); // also where the page is not offered
        // The code is captured by copy because the parameter refers to a temporary QString made
        // from the literal, which is gone when the call ends.
        return lastNumberField(caption, [code] { return code; }).named("nr" + code);
    };
    return Column{
        counter("Laaste gebruikte nummer register DM", "DMS"),
        counter("Laaste gebruikte nummer register DMZ", "DMZ"),
        key("Produkt aanvoer", sysvar.lcprodav, Praanv::lookup),
        key("Produkt afvoer DM", sysvar.lcproddm, Prafvoer::lookup),
        key("Produkt afvoer DMZ", sysvar.lcproddmz, Produkt::lookup),
    };
}

Layout EditionPages::osterwijn()
{
    return field("Referentiewaarde kg/m3 (leeg laten om niet te gebruiken)", sysvar.osterwijn_controlekgm3)
        .unit("kg")
        .toolTip("Aan de hand van deze waarde wordt voor aanvoer een aftrek berekend");
}

void offerEditionValues()
{
    // The setting is found by its address in sysvar and dereferenced at once, so settingAt() must
    // know weeg_versie before this runs. What is handed over is a function, so the list holds the
    // editions known at the time it is called.
    offerValues(*settingAt(&sysvar.weeg_versie), [] {
        std::vector<OfferedValue> values;
        for (const auto& [value, text] : offeredEditions())
            values.push_back({value, text});
        // Beside those offered, the editions that the value alone turns on, such as Rulvana; not those that a
        // program name, a menu or a routine turns on.
        for (const Edition* edition : registeredEditions()) {
            // Compares the stored value, not the text: an edition that the list already has keeps
            // its offered text and is not added twice. Since values grows during the loop, two
            // registered editions with one name also give a single entry.
            const bool offered =
                std::ranges::any_of(values, [&](const OfferedValue& v) { return v.stored == Value(edition->name()); });
            // Only the value is filled in; the other members of the EditionChoice keep their
            // defaults, so an edition that needs more than its name to be active answers no and is
            // left out.
            if (!offered && edition->isActive(EditionChoice{.value = edition->name()}))
                values.push_back({edition->name(), edition->name()});
        }
        return values;
    });
}

Layout EditionPages::edition()
{
    Choices tWeegVersies;
    for (const auto& [value, text] : offeredEditions())
        tWeegVersies.emplace_back(value, text);
    return choice("Versie", sysvar.weeg_versie, tWeegVersies).named("cboWeegVersies").width(24);
}

Layout EditionPages::claims()
{
    const Group login{
        "Aanmelding platform",
        field("Bemiddelaarsnummer", sysvar.infbemiddelaar).named("txtBemiddelaar").maxLength(9),
        field("Paswoord bemiddelaar", sysvar.infpaswoord).password().named("txtPaswoord").maxLength(5),
        field("Goedkeuringsnummer", sysvar.infgoedknr).named("txtGoedkNr").maxLength(3),
        field("Stationnummer", sysvar.infstationnr).named("txtStationNr").maxLength(4),
        field("Tweede stationnummer", sysvar.informex_stationnr2).named("txtStationNr2").maxLength(4),
        field("Standaard expert", sysvar.standaard_expert).named("txtExpert").maxLength(6),
    };
    // A path field and the button beside it share one setting, so a path typed and a path picked
    // end up in the same string. The buttons are out of the tab order, which takes the keyboard
    // from field to field.
    const Group files{
        "Uitwisseling",
        Across{field("Berichtbestand", sysvar.infbestand).named("txtBestand").width(40),
               fileButton(sysvar.infbestand, "Bestand kiezen", "Alle bestanden;*.*").tabStop(false)},
        Across{field("Antwoordbestand", sysvar.informex_importbestand).named("txtImportbestand").width(40),
               fileButton(sysvar.informex_importbestand, "Bestand kiezen", "Alle bestanden;*.*").tabStop(false)},
        field("Wachttijd transfer (sec.)", sysvar.informex_wachttijd).named("txtWachttijd").mask("9999"),
        check("Berichten zonder hoofding", sysvar.informex_winform2).named("chkWinform2"),
        check("Berekening afdrukken", sysvar.informex_printberekening).named("chkPrintBerekening"),
        check("Brieven van gebeurtenissen bewaren in het dossier", sysvar.word_save_event_docs).named("chkSaveDocs"),
    };
    const Group client{
        "Herstelprojecten",
        Across{field("Communicatiemap", sysvar.winformex2_map_communicatie).named("txtMapCommunicatie").width(40),
               folderButton(sysvar.winformex2_map_communicatie).tabStop(false)},
        Across{field("Map toolbox", sysvar.winformex2_map_toolbox).named("txtMapToolbox").width(40),
               folderButton(sysvar.winformex2_map_toolbox).tabStop(false)},
        Across{field("Java", sysvar.winformex2_java).named("txtJava").width(40),
               fileButton(sysvar.winformex2_java, "Bestand kiezen", "Alle bestanden;*.*").tabStop(false)},
        field("Omgeving", sysvar.winformex2_omgeving).named("txtOmgeving").width(20),
        field("Goedkeuringsnummer software", sysvar.winformex2_goedkeurings_nummer).named("txtGoedkeuring2").width(20),
    };
    // No group here is hidden while schadeplatform is off, so the details can be filled in before
    // the platform is switched on.
    return Column{check("Schadedossiers en schadeplatform", sysvar.schadeplatform).named("chkSchadeplatform"),
                  Column{login, files}, client};
}

Layout EditionPages::vedizizu()
{
    // Shows what the function returns and has no setting to write to, so the path changes through
    // the button and not by typing. A stored "c:\in\livcol.bat" appears as "C:\IN\LIVCOL.BAT" and
    // keeps its own case in the setting.
    Control& program =
        shown("Importprogramma fostplus livcol bonnen", [] { return sysvar.vedizizu_importprog.toUpper(); })
            .named("txtProg")
            .width(50);
    return Column{
        Across{program, fileButton(sysvar.vedizizu_importprog, "Bestand kiezen", "BAT;*.bat")
                            .tabStop(false)
                            .shortcut(Qt::ALT | Qt::Key_I)},
        Across{field("Export path", sysvar.vedizizu_path).named("txtExportPath").width(50),
               folderButton(sysvar.vedizizu_path).tabStop(false).shortcut(Qt::ALT | Qt::Key_E)},
        field("Vedizizu nummer", sysvar.vedizizu_nr),
    };
}

} // namespace quendral
