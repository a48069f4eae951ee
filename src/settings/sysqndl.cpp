/*
 * Shows the communication settings and runs the search for indicators on the serial ports. Most
 * pages come from the page objects of the base form; what is added here is the control of the
 * search. detect() asks for consent, refuses while an unattended weighing runs on a bridge
 * concerned, and passes the ports lent by the communication centre to m_detection. The search then
 * runs on its own timer and reports back through onProgress and onDone, which refresh the form and
 * finally show searchOutcome().
 */
#include "devices/centre/comm_centre.h"
#include "devices/centre/device_names.h"
#include "devices/hubs/gse.h"
#include "lib/interaction/errors.h"
#include "settings/form_names.h"
#include "settings/tools/line_detection.h"
#include "settings/weighing_settings_form.h"

#include <QKeyEvent>

#include <ranges>

namespace quendral {
namespace {

class sysqndl final : public WeighingSettingsForm {
public:
    sysqndl() : WeighingSettingsForm("Instellingen communicatie", {.windowing = {.captionWidth = settingsCaptionWidth}})
    {
        // Each new probe redraws the form, which is how the progress text moves on.
        m_detection.onProgress = [this] { refreshform(); };
        m_detection.onDone = [this] {
            // The search has already stopped and written its result by now, so the refresh shows
            // the new rows and enables Detect again.
            refreshform();
            perform([this] { Dsp_Message(searchOutcome()); });
        };
    }

private:
    // Limits the indicator and badge reader pages to serial lines; sysqndl2 passes SerialAndTcp to
    // the same pages.
    static constexpr auto reach = DevicePages::Reach::Serial;

    Layout layout() override
    {
        // The weighing number is read whenever its page is shown, not once when the form opens,
        // because weighings move the counter on in the meantime.
        return Pages{
            Page{"&Aanduiders", indicatorPage()},
            Page{"&Badge", devices.badgeReaders(reach)},
            Page{"TouchDisplays", devices.touchDisplays()},
            Page{"&Printer", printerPages()},
            Page{"Op&ties", optionsPage()},
            Page{"&e-mail", heading("Instellingen voor automatisch verzenden van e-mail"), mail.message()},
            Page{"e-mail planning", mail.schedule()},
            Page{"&Wegingen", weighingPage()}.onShown([this] { weighing.loadWeighingNumber(); }),
            Page{"Badge inst.", devices.badgeTimes()},
            Page{"&Diverse", otherPage()},
            Page{"Aut. cyclus", cycle.rules(false)},
            Page{"&Versie instellingen",
                 Group{"Instellingen versie STANDAARD", weighing.standardOptions(), editions.manualFromStation()},
                 editions.tareCheck()},
            Page{"Display &GSE", cycle.displayLines()},
        }
            .scrollingTabs();
    }

    // Closing the form halfway through a search closes the probed port and returns the lent ports.
    // The settings stay as they were, since the search writes only at its end.
    void unload() override { m_detection.stop(); }

    /// Escape stops a search as "Stoppen" does, and leaves the form open.
    bool keyPressed(const QKeyEvent& key) override
    {
        // With a modifier, or when no search is running, Escape keeps its usual meaning in the
        // base form.
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && m_detection.isRunning()) {
            m_detection.stop();
            // stop() calls neither onProgress nor onDone, so without this the form would go on
            // showing the search as running.
            refreshform();
            return true;
        }
        return WeighingSettingsForm::keyPressed(key);
    }

    Layout indicatorPage()
    {
        // Detect and Stoppen exclude each other through this one condition: during a search the
        // first is disabled and the second appears. The warning about the lent ports shows only
        // before a search, and only if there are ports to lend.
        const auto isSearching = [this] { return m_detection.isRunning(); };
        const Across search{
            button("Detect", [this] { detect(); })
                .named("detect")
                .icon("edit-find")
                .enabledWhen(std::not_fn(isSearching)),
            button("Stoppen", [this] { m_detection.stop(); }).named("btStop").visibleWhen(isSearching),
            label([this] { return searchProgress(); }).named("progress"),
            label([] { return translated("Detect legt de weegbruggen op %1 stil zolang het zoekt.").arg(lentPorts()); })
                .named("lentPorts")
                .tone(Tone::Muted)
                .visibleWhen([this] { return !m_detection.isRunning() && !lentPorts().isEmpty(); }),
        };
        return Column{Group{"Instellingen communicatie GSE", devices.indicatorLine(reach), search},
                      devices.indicators(reach), Column{devices.indicatorTimes(), devices.indicatorRetries(true)}};
    }

    /// The indicator ports that the communication centre holds and the search tries, with the indicators on each.
    static std::map<int, std::vector<int>> portsToLend()
    {
        std::map<int, std::vector<int>> ports;
        // Without a communication centre the map stays empty. Otherwise the ports that the search
        // does not try are dropped, so that their bridges keep weighing: of COM3 and COM7 only
        // COM3 remains, as the search covers ports 1 to 4.
        if (gse.Commcent)
            std::erase_if(ports = gse.Commcent->indicatorPorts(),
                          [](const auto& port) { return !LineDetection::searches(port.first); });
        return ports;
    }

    /// "COM1 (Weegbrug 1, Weegbrug 3)".
    static QString lentPorts()
    {
        QStringList ports;
        for (const auto& [port, indicators] : portsToLend()) {
            QStringList bridges;
            for (const int n : indicators)
                bridges << bridgeName(n);
            // A port without indicators is named alone, without empty brackets.
            ports << (bridges.isEmpty() ? QString("COM%1").arg(port)
                                        : QString("COM%1 (%2)").arg(port).arg(bridges.join(", ")));
        }
        return ports.join(", ");
    }

    // Asks first, then checks, then asks again when bridges will stand still. Until start() is
    // called nothing has changed, so every early return before it leaves ports and settings alone.
    void detect()
    {
        if (!confirm(translated("Alle aanduiders worden opnieuw gedetecteerd, bent u zeker ?")))
            return;
        // The check for busy bridges and the loan both work from this one copy, so they concern
        // the same ports.
        const std::map<int, std::vector<int>> held = portsToLend();
        // Nothing has to be lent, so the second question is skipped and the search starts with an
        // empty loan.
        if (held.empty())
            return m_detection.start();
        // A truck that is being weighed unattended would lose its indicator halfway.
        QStringList busy;
        for (const auto& [port, indicators] : held) {
            for (const int n : indicators) {
                // Both conditions count: a cycle that runs but is in state None has no weighing
                // under way and does not block the search.
                if (gse[n].Cyclussen.running && gse[n].Cyclussen.state != CycleState::None)
                    busy << bridgeName(n);
            }
        }
        if (!busy.isEmpty()) {
            Dsp_Message(translated("Er wordt gewogen op %1: probeer Detect opnieuw als die weging klaar is.")
                            .arg(busy.join(", ")));
            return;
        }
        // 72 probes of 500 ms make 36 seconds. That is the time without any answer; an indicator
        // that answers ends the wait for its probe early.
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(LineDetection::patience * LineDetection::probeCount);
        if (!confirm(translated("De weegbruggen op %1 wegen niet zolang Detect zoekt, ongeveer %2 seconden: het "
                                "controlecentrum geeft de poort vrij en neemt ze daarna terug. Doorgaan ?")
                         .arg(lentPorts())
                         .arg(seconds.count())))
            return;
        std::vector<int> ports;
        for (const auto& [port, indicators] : held)
            ports.push_back(port);
        // The search owns the loan from here on and returns the ports when it ends, is stopped or
        // is destroyed.
        m_detection.start(gse.Commcent->lendIndicatorPorts(ports));
    }

    /// "done", and what the search could not do.
    QString searchOutcome() const
    {
        const LineDetection::Outcome& outcome = m_detection.outcome();
        QStringList lines{translated("done")};
        for (const QString& why : outcome.notSearched | std::views::values)
            lines << translated("Niet doorzocht: %1").arg(errorText(why));
        // When the line was kept, nothing was written and only the reason is given. In the other
        // case ms_comportgse and ms_compar already hold the chosen line, because the search writes
        // them before it calls onDone.
        if (outcome.kept != 0)
            lines << translated("COM%1 is niet doorzocht: de aanduiders blijven zoals ze waren.").arg(outcome.kept);
        else if (!outcome.elsewhere.empty())
            lines << translated("Ingevuld zijn de aanduiders op COM%1, %2. Niet ingevuld, want de aanduiders delen "
                                "één lijn:")
                         .arg(ms_comportgse)
                         .arg(ms_compar);
        return (lines + foundElsewhere(outcome.elsewhere)).join('\n');
    }

    /// "Gevonden: COM3, 9600,n,8,1, adres 1, 2", a line for each port and line settings.
    static QStringList foundElsewhere(const std::vector<LineDetection::Probe>& found)
    {
        // A vector, not a map, so that the lines stay in the order in which the indicators
        // answered.
        std::vector<std::pair<LineDetection::Probe, QStringList>> lines;
        for (const LineDetection::Probe& indicator : found) {
            auto line = std::ranges::find_if(lines, [&](const auto& known) {
                return known.first.port == indicator.port && known.first.settings == indicator.settings;
            });
            // Slaves 1 and 2 on COM3 at the same settings share one line, while slave 1 on COM4
            // starts another. Inserting may move the vector's contents, so the iterator is taken
            // anew from insert().
            if (line == lines.end())
                line = lines.insert(line, {indicator, {}});
            line->second << QString::number(indicator.slave);
        }
        QStringList texts;
        for (const auto& [place, slaves] : lines)
            texts << translated("Gevonden: COM%1, %2, adres %3").arg(place.port).arg(place.settings, slaves.join(", "));
        return texts;
    }

    QString searchProgress() const
    {
        // At rest the probe number is 0, from which probe() would work out a slave 0 that is never
        // tried.
        if (!m_detection.isRunning())
            return {};
        // The names follow the order of the fields in Probe. Number 38, for example, gives
        // 9600,e,7,1, port 1 and slave 2: the first 36 probes use the other settings, and the 37th
        // is slave 1.
        const auto [settings, port, slave] = m_detection.probe();
        return translated("Poging %1 van %2: COM%3, %4, adres %5")
            .arg(m_detection.probeNumber())
            .arg(LineDetection::probeCount)
            .arg(port)
            .arg(settings)
            .arg(slave);
    }

    Layout printerPages()
    {
        return Pages{
            Page{"&Manuele wegingen", tickets.manualPrinters()},
            Page{"Aa&ntal tickets", tickets.manualCounts(), Group{"Afdrukinstellingen", tickets.manualSetup()}},
            Page{"Badge weg&ingen", tickets.cyclePrintersByTicket()},
        };
    }

    Layout optionsPage()
    {
        return Column{
            Group{"Opties programma", general.weighingDefaults(), check("Weegnummer per weging", sysvar.weegnr),
                  field("Standaard volume", sysvar.volume)},
            general.language(Across{general.importButton(), general.fillButton()}),
            general.housekeeping(),
        };
    }

    // The weighing number shown here depends on the onShown call that layout() attaches to this
    // page.
    Layout weighingPage()
    {
        return Column{
            Column{Group{"Afdruk opties weeglijst", listPrinter.layout()},
                   Group{"Wegingen", field("Afdeling", sysvar.afdeling), weighing.weighingNumber()},
                   general.exportToolbar()},
            Group{"Diverse opties", weighing.screenOptions(), check("Werken met touchscreen", sysvar.touchscreen)},
        };
    }

    Layout otherPage()
    {
        return Column{
            Group{"Diverse algemene communicatieinstellingen", devices.timing(), check("DoEvents", sysvar.doevents),
                  check("Controle Outputbuffer = 0", sysvar.checkoutputbuffer)},
            general.outsidePrograms(),
        };
    }

    // Its callbacks capture this form, so it has to live and die with it. Destroying it also ends
    // a running search.
    LineDetection m_detection;
};

} // namespace

// Ties the form to its name, under which it can then be opened.
void registerCommunicationSettings()
{
    registerForm<sysqndl>(forms::sysqndl);
}

} // namespace quendral
