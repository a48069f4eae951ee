/*
 * Builds the groups of weighing options that the settings forms place on their pages. The check
 * boxes work directly on fields of sysvar, while the last weighing number goes through
 * m_lastNumber: loadWeighingNumber fills it from the counter WEG and each change in the field is
 * registered there again. A form that shows weighingNumber has to call loadWeighingNumber first,
 * because until then the field holds 0.
 */
#include "settings/pages/weighing_pages.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "platform/base/files.h"
#include "ui/form_names.h"

#include <QFileInfo>

namespace quendral {
namespace {

void editExportScript()
{
    // Leaves quietly when the program folder does not exist, before a folder is made or the editor
    // opens.
    if (!QFileInfo(appl.progdir).isDir())
        return;
    // The folder comes first, so that the editor has a place to save the script.
    makeFolder(appl.path("Export"));
    runForm(forms::tmqcodeeditor, {appl.path("Export/expweeg.lua")});
}

} // namespace

Layout WeighingPages::screenOptions()
{
    return Column{
        check("Communicatiecentrum automatisch starten", sysvar.autocom)
            .toolTip("Wordt enkel bewaard. Het starten stelt u per werkstation in, op de pagina Aanduiders."),
        check("Enkel nummerplaten uit het tarrabestand toelaten", sysvar.nrplaatstrict),
        check("Wijzigen vaste tarra bij overname gewicht", sysvar.updtarra),
        check("Vaste tarra ook wijzigen indien leeg", sysvar.alwaysupdtar),
        check("Werken met klantprijzen en kortingen", sysvar.klantprijzen),
        check("Prijzen altijd aanpassen bij wijzigen weegfiche", sysvar.qernaalwuppr),
        check("Bevestiging vragen voor afdruk ticket", sysvar.asktoprint),
        check("Automatische receptie na uitvoeren van 1st weging", sysvar.korviautoreceptie),
        check("Na het wegen de exportfunctie uitvoeren", sysvar.exportafterweeg),
        check("Weegscherm afsluiten na weging", sysvar.weegsluit),
    };
}

Layout WeighingPages::standardOptions()
{
    return Column{
        check("Controle product - silo", sysvar.controlesilo),
        check("Werken met tussenweging voor retour", sysvar.retour),
    };
}

Layout WeighingPages::manualWeighing()
{
    return Column{
        Group{"Diverse opties", screenOptions()},
        Column{Group{"Controles", standardOptions(),
                     check("Vergelijken netto gewicht met theoretisch gewicht", sysvar.gewicht_controle)},
               Group{"Maatwerk", button("Code uitvoeren na weging", editExportScript)
                                     .named("btCode")
                                     .icon("text-x-script")
                                     .enabledWhen([] { return appl.tmq; })}},
    };
}

Layout WeighingPages::weighingNumber()
{
    // An empty text means valid. Zero passes, and only a negative number is refused.
    const auto isValid = [this] { return m_lastNumber >= 0 ? QString() : translated("Ongeldige invoer !"); };
    return field("Laast gebruikte weegnummer", m_lastNumber)
        .named("nr_laatste")
        .mask("99999999")
        .valid(isValid)
        .changed([this] { RegisterKey("WEG", m_lastNumber); });
}

void WeighingPages::loadWeighingNumber()
{
    // The counter has to exist before its last number can be read.
    ensureCounter("WEG");
    m_lastNumber = lastNumber("WEG");
}

} // namespace quendral
