/*
 * Gives the screen tests a site in which a weighing runs from the typed plate to the printed
 * ticket. The constructor fills the tables and settings and starts the station; the helpers then
 * open a form, put a weight on lane 1, press the button and move the test clock, because readings
 * and tickets come with the passing of time.
 */
#pragma once

#include "lib/settings/ms_sys.h"
#include "platform/base/background.h"
#include "support/stations/site_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/print_queue.h"

namespace quendral {

/// The sample site with a running station on lane 1, whose indicator prints the tickets.
class ScreenTest : public SiteFormTest {
protected:
    // The rows and settings are all in place before the station starts at the end. A test that
    // needs another setting changes it before it opens its screen.
    explicit ScreenTest(Engine engine = Engine::Embedded) : SiteFormTest(ShippedRows::None, engine)
    {
        registerWeighing();
        addSampleSite();
        addRow("printers", {{"prt_code", "000001"}, {"prt_poort", "GSE"}});
        // The three texts tell tickets apart: IN with the first weight, NET with the net weight
        // and VOOR for a preparatory weighing.
        addRow("tickets", {{"tk_code", "000001"},
                           {"tk_tkwg1", "IN [.xSTR(wg_wg1a + wg_wg1b)]"},
                           {"tk_tkwg2", "NET [.xSTR(wg_netto)]"},
                           {"tk_tkwg3", "VOOR"}});
        addRow("prttkt", {{"pt_code", "000001"},
                          {"pt_naam", "Standaard"},
                          {"pt_avprt1", "000001"},
                          {"pt_avtk1", "000001"},
                          {"pt_avaant1", 1},
                          {"pt_avprttk1", true},
                          {"pt_avprttk2", true},
                          {"pt_avprttk3", true}});
        sysvar.newinstprt = true;
        sysvar.newinstprtstd = "000001";
        // A completed save closes the form, so tests can read success from isOpen(). Set it to
        // false to go on with the same form.
        sysvar.weegsluit = true;
        ms_weegsoort = Soort::Aanvoer;
        site.addLane(1).Regs.ad_alibi = true;
        site.start();
    }

    ~ScreenTest() override { dropQueuedTickets(); }

    /// A new weighing with plate, customer and product typed in.
    FormDriver arrive(const QString& screen = "weeg", const Value& type = {})
    {
        const FormDriver form = open(screen, {true, 1, type});
        form.enter("keyNummerplaat", "1-abc-123").enter("keyKlantLeverancier", "1").enter("keyProdukt", "puin");
        return form;
    }

    // Looks the record up by the last weighing, so call it right after the store that is meant.
    FormDriver reopen() { return open("weeg", {false, 1, lastWeighing().wg_code}); }

    // The weight stays on the bridge afterwards. Five seconds are enough for a steady reading and
    // its save; a restless scale needs more steps.
    void weigh(const FormDriver& form, Decimal kg, const QString& button = "btnWeeg")
    {
        site.standOn(1, kg);
        form.click(button);
        clock.advance(5s);
        // The export script runs in a process of its own.
        finishBackgroundWork();
    }

    /// Stores a first weighing of 32,000 kg and opens it again.
    FormDriver weighedIn()
    {
        weigh(arrive(), 32'000);
        return reopen();
    }

    QStringList tickets()
    {
        // Gives the queue time to print. The list is not emptied, so a later call returns the
        // earlier tickets too.
        clock.advance(30s);
        QStringList texts;
        for (const QByteArray& ticket : site.indicator(1).printed)
            texts << QString::fromLatin1(ticket).remove('\x01').trimmed();
        return texts;
    }

    static QString display(const FormDriver& form, const char* line)
    {
        return form.control("weights").widget()->findChild<QLabel*>(line)->text();
    }
};

} // namespace quendral
