/*
 * Lays out the settings on language, upkeep, export and camera, and the buttons that work on the
 * translations. Those buttons are made apart from the language group: the caller arranges them and
 * passes the line to language(), which puts it last. Both imports end in reportImport(), whichever
 * way they get their count.
 */
#include "settings/pages/general_pages.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/prompts.h"
#include "settings/tools/translation_tools.h"

namespace quendral {
namespace {

// An import without a count stays silent; a count of 0 is still a count and is reported as
// "updates = 0".
void reportImport(std::optional<int> count)
{
    if (count)
        Dsp_Message(translated("Import is voltooid, updates = %1 !").arg(*count));
}

void importChosenFile()
{
    // An empty path means that no file was chosen, and then nothing is imported or reported.
    if (const QString path = chooseFile(translated("Vertaalbestand importeren .."), "DBF;*.dbf"); !path.isEmpty())
        reportImport(importTranslations(path));
}

Choices languages()
{
    // language() passes this to choice() as a function, so the names are translated when the list
    // is asked for. A language with code N and text Nederlands gives the row "Nederlands (N)",
    // which stores the code.
    Choices choices;
    for (const Code& language : std::as_const(lists::talen))
        choices.emplace_back(language.code, QString("%1 (%2)").arg(translated(language.text), language.code.text()));
    return choices;
}

} // namespace

Layout GeneralPages::weighingDefaults()
{
    return Column{
        options("Standaard weegtype", ms_weegsoort, {"Aanvoer", "Afvoer", "Intern", "Derden", "Geen"}).asButtons(),
        check("Werken met deelwegingen", sysvar.deelweeg),
    };
}

Layout GeneralPages::language(const Layout& tools)
{
    return Group{"Taal", choice("Taal pakket", ms_taal, languages).width(20),
                 check("Vertalingen gebruiken", sysvar.vertaal), tools};
}

Control& GeneralPages::importButton()
{
    return button("Importeer", importChosenFile).icon("document-import");
}

Control& GeneralPages::importSiteTextsButton()
{
    return button("Importeer Usr", [] { reportImport(adoptSiteTranslations()); }).icon("document-import");
}

Control& GeneralPages::fillButton()
{
    return button("Zoeken", fillTranslations).icon("edit-find").visibleWhen([] { return appl.tmq; });
}

Layout GeneralPages::housekeeping()
{
    // One ceiling serves two units: 999,999 seconds is about eleven and a half days, 999,999
    // minutes about 694 days. The amounts have no caption because the check before them begins the
    // sentence that the unit ends.
    constexpr int longestInterval = 999'999;
    return Group{"Onderhoud", Matrix{{},
                                     Across{check("Buffers automatisch bewaren iedere", sysvar.flush),
                                            amount("", sysvar.flushinterval, longestInterval).unit("seconden")},
                                     Across{check("Read events herstarten iedere", sysvar.resetread),
                                            amount("", sysvar.readinterval, longestInterval).unit("minuten")}}};
}

Layout GeneralPages::exportToolbar()
{
    return Group{
        "Export en import",
        check("Export / Import werkbalk gebruiken", sysvar.expimpbar),
        check("Export toelaten", sysvar.allowexport),
        check("Import toelaten", sysvar.allowimport),
    };
}

Layout GeneralPages::outsidePrograms()
{
    // The field and the button both work on the string passed in, so a picked program replaces a
    // typed one.
    const auto program = [this](const QString& caption, QString& setting) {
        return Across{field(caption, setting).width(50), fileButton(setting, "Selecteer een importbestand", {})};
    };
    return Group{
        "Programma",
        program("Programma uitvoeren voor het importeren", sysvar.importprog),
        field("Exacte 'caption'", sysvar.importcaption).width(50),
        program("Programma uitvoeren na het exporteren", sysvar.exportprog),
    };
}

Layout GeneralPages::camera()
{
    return Group{
        "Instellingen camera",
        check("Gebruik camera", sysvar.camera_gebruik),
        field("Ip adres", sysvar.camera_ip).width(50),
        field("Parameters", sysvar.camera_parameters).width(50),
        Across{field("Fotopath", sysvar.camera_foto_path).width(50), folderButton(sysvar.camera_foto_path)},
        field("Fototext expressie", sysvar.camera_text).width(50),
    };
}

} // namespace quendral
