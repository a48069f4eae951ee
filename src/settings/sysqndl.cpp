#include "devices/hubs/gse.h"
#include "settings/form_names.h"
#include "settings/tools/line_detection.h"
#include "settings/weighing_settings_form.h"

namespace quendral {
namespace {

class sysqndl final : public WeighingSettingsForm {
public:
    sysqndl() : WeighingSettingsForm("Instellingen communicatie", {.windowing = {.captionWidth = settingsCaptionWidth}})
    {
        m_detection.onProgress = [this] { refreshform(); };
        m_detection.onDone = [this] {
            refreshform();
            perform([] { Dsp_Message(translated("done")); });
        };
    }

private:
    static constexpr auto reach = DevicePages::Reach::Serial;

    Layout layout() override
    {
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

    void unload() override { m_detection.stop(); }

    Layout indicatorPage()
    {
        const auto isSearching = [this] { return m_detection.isRunning(); };
        const Across search{
            button("Detect", [this] { detect(); })
                .named("detect")
                .icon("edit-find")
                .enabledWhen(std::not_fn(isSearching)),
            button("Stoppen", [this] { m_detection.stop(); }).named("btStop").visibleWhen(isSearching),
            label([this] { return searchProgress(); }).named("progress"),
            label("Sluit eerst het controlecentrum: een poort in gebruik wordt niet doorzocht.")
                .tone(Tone::Muted)
                .visibleWhen([this] { return gse.Commcent && !m_detection.isRunning(); }),
        };
        return Column{Group{"Instellingen communicatie GSE", devices.indicatorLine(reach), search},
                      devices.indicators(reach), Column{devices.indicatorTimes(), devices.indicatorRetries(true)}};
    }

    void detect()
    {
        if (confirm(translated("Alle aanduiders worden opnieuw gedetecteerd, bent u zeker ?")))
            m_detection.start();
    }

    QString searchProgress() const
    {
        if (!m_detection.isRunning())
            return {};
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

    LineDetection m_detection;
};

} // namespace

void registerCommunicationSettings()
{
    registerForm<sysqndl>(forms::sysqndl);
}

} // namespace quendral
