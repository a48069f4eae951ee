/*
 * Lays out the settings of the unattended weighing cycle, tying each control to a member of the
 * shared sysvar. rules() joins two groups of its own with the private weightChecks() and
 * quantityLimits(), and perSite decides how much of those appears. displayLines() and
 * touchTerminal() stand alone. The functions only describe controls: none of them saves sysvar or
 * compares one setting with another.
 */
#include "settings/pages/cycle_pages.h"

namespace quendral {

// perSite works in two places: weightChecks() uses it to add its extras, and quantityLimits() is
// called only when it is set. Without it the controls are left out, but the settings behind them
// keep their values.
Layout CyclePages::rules(bool perSite)
{
    const Group start{
        "Start van de cyclus",
        check("Controle nulgewicht bij start autom. cyclus", sysvar.controlenul),
        check("Controle status slagbomen voor start (kemport)", sysvar.controlebarsclosed),
        check("Geen badge aanvaarden als weegcyclus is gestart", sysvar.controlestartbadge),
        check("Onafgewerkte badgewg enkel op vandaag zoeken", sysvar.badgeweegdag),
        check("Controle firma bij ingave produkt via badge", sysvar.controlefirma),
        check("Geluid op PC bij badge voor 1st weging", sysvar.messagebeep1),
        check("Geluid op PC bij badge voor 2de weging", sysvar.messagebeep2),
    };
    const Group end{
        "Einde van de cyclus",
        check("Nettogewicht op aanduider tonen", sysvar.dspnetgw),
        check("Weegscherm op voorgrond brengen bij 2de weging", sysvar.toonwgscherm),
        check("Badgewegingen automatisch importeren", sysvar.autoimport),
        check("Volledige wegingen direct importeren (touchdisplay)", sysvar.autoimportdirect),
    };
    // An empty Layout stands in for the limits, since both arms of the conditional need a common
    // type.
    return Column{Column{start, end}, Column{weightChecks(perSite), perSite ? quantityLimits() : Layout()}};
}

Layout CyclePages::weightChecks(bool perSite)
{
    // The per-site variant is appended last, so the first two keep their positions whether or not
    // it is offered.
    QStringList variants{"Holbe", "Vormelinck"};
    if (perSite)
        variants << "Les Varnol";
    return Group{
        "Controles",
        field("Interval tussen gebruik van een badge", sysvar.badgeinterval).unit("min"),
        check("Controle van gewichten (bij badge)", sysvar.controlegewichten),
        options("", sysvar.typecontrolegewichten, variants).untranslated(),
        field("Max verschil berekend en effectief net", sysvar.maxverschil).unit("kg"),
        field("Max tarragewicht (1st weging, Les varnol)", sysvar.maxtar).unit("kg").onlyIf(perSite),
    };
}

Layout CyclePages::quantityLimits()
{
    const QString siloTip = "Bij het vragen van produkt uit een automatisch silo is dit de minimum hoeveelheid";
    return Group{
        "Silo's en orders",
        field("Minimum hoeveelheid silo (Morsenhove)", sysvar.autocyclus_silomingevraagd).unit("kg").toolTip(siloTip),
        field("Max hoeveelheid", sysvar.autocyclus_silomaxgevraagd).unit("kg").toolTip(siloTip),
        field("Maximum verschil gevraagd (Morsenhove)", sysvar.autocyclus_silomaxverschil)
            .unit("%")
            .toolTip("Wegingen met een groter verschil worden in een ander kleur getoond in consultatie"),
        field("Order afsluiten op verschil van (Pontel)", sysvar.autocyclus_ordergrens)
            .unit("kg")
            .toolTip("Het order wordt afgesloten indien een verschil van x kg is bereikt"),
    };
}

Layout CyclePages::displayLines()
{
    // Line 1 shows the weight.
    const auto line = [this](const QString& caption, int& setting) -> Control& {
        return spinner(caption, setting, 2, 4);
    };
    return Group{
        "Instellingen displaylijnen",
        line("Displaylijn vraag input", sysvar.dspinputvr),
        line("Displaylijn info (ok/cancel)", sysvar.dspinfo),
        line("Displaylijn ok/cancel", sysvar.dspokcancel),
        line("Displaylijn errormelding", sysvar.dsperror),
    };
}

Layout CyclePages::touchTerminal()
{
    // No control here is hidden or disabled by another; the button expression stays editable with
    // the number plate list switched off.
    return Column{
        check("Werken met touchscreen", sysvar.touchscreen),
        check("Werken met nieuwe versie touchscreen", sysvar.qerna_touchscreen_nieuw),
        check("Werken met touchscreen Zedra", sysvar.qerna_touchscreen_zedra),
        check("Werken met projectnummers (gronden)", sysvar.qerna_touchscreen_projecten),
        check("Werken met klanten", sysvar.qerna_touchscreen_klant),
        check("Identificatie via lijst nummerplaten", sysvar.qerna_touchscreen_nummerplaten_lijst),
        field("Expressie voor knoppen", sysvar.qerna_touchscreen_nummerplaten_lijst_velden).stretch(),
        memo("Tekst afwerken weging", sysvar.qerna_touchvastetekst).lines(5),
    };
}

} // namespace quendral
