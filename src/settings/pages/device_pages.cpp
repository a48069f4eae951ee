/*
 * Builds the pages for indicators, badge readers, touch displays and their timing, with controls
 * that edit sysvar and a few ms_ variables in place. A Reach argument runs through most of the
 * device pages: with SerialAndTcp they allow port 0, offer other protocols and add a second matrix
 * for network addresses. Device rows are numbered from 1 up to the count of their sysvar array.
 * serialLine(), address(), retries() and restartHint() are shared by several pages, so a change to
 * one shows up on each of them.
 */
#include "settings/pages/device_pages.h"
#include "schema/aanduid.h"
#include "schema/badgepar.h"
#include "schema/touchscreen.h"

#include "devices/frames/badge_frames.h"
#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/port_map.h"

namespace quendral {
namespace {

constexpr int highestAddress = 99;
// Upper limit for waits that are entered in milliseconds, so just under 100 seconds.
constexpr int longestWait = 99'999;

// Turns a port number into the text beside the spinner: 0 gives the "no port" text, 3 gives "COM3
// = " and its device.
QString describePort(int number)
{
    if (number <= 0)
        return translated("geen poort");
    const QString port = "COM" + QString::number(number);
    // A port without an entry is an ordinary state while someone steps through the numbers, so the
    // error becomes text instead of leaving the page.
    try {
        return port + " = " + deviceOfPort(port);
    } catch (const PortError&) {
        return translated("%1 staat niet in ports.ini").arg(port);
    }
}

/// The protocols in the order of their numbers; see IndicatorProtocol.
QStringList protocolsOf(int indicator, DevicePages::Reach reach)
{
    // The entries "3" and "4" hold their places so that "1+2" lands on number 5. This list applies
    // to serial reach only; with TCP, indicator 3 gets the same four names as the others.
    constexpr int summingIndicator = 3;
    if (reach == DevicePages::Reach::SerialAndTcp)
        return {"ASCII", "RTU", "KORVALEN", "TCP"};
    return indicator == summingIndicator ? QStringList{"ASCII", "RTU", "3", "4", "1+2"} : QStringList{"ASCII", "RTU"};
}

/// What the list of an indicator offers, and the protocol that it has when that is none of them: an indicator set
/// up elsewhere for the network or a stream shows that by its name, not by its bare number.
ChoiceSource protocolChoices(int indicator, DevicePages::Reach reach)
{
    // The captures are copies because the returned function outlives the parameters. The stored
    // protocol is read when that function runs, not when the page is laid out.
    return [indicator, reach] {
        const QStringList offered = protocolsOf(indicator, reach);
        Choices choices(offered.begin(), offered.end());
        static const QStringList names{"ASCII", "RTU", "KORVALEN", "TCP", "VANST", "ORBISANT"};
        // Example: indicator 1 on serial offers two names. A stored 4 is above 2 and within the
        // six known names, so "TCP" is added with the value 4, which its third place in the list
        // would not give. A stored 2 is already offered, and 0 or 7 adds nothing.
        const int stored = sysvar.gseNprot[indicator];
        if (stored > offered.size() && stored <= names.size())
            choices.emplace_back(Value(stored), names[stored - 1]);
        return choices;
    };
}
} // namespace

// port and settings are edited in place, and the label keeps a reference to port, so both must
// outlive the page. name also yields the label's own name, as in "commport_device".
Layout DevicePages::serialLine(const QString& name, int& port, QString& settings, Reach reach)
{
    // A site whose devices are all on the network needs no port.
    const int lowest = reach == Reach::SerialAndTcp ? 0 : 1;
    return Column{
        Across{spinner("CommPoort", port, lowest, 9).named(name),
               label([&port] { return describePort(port); }).named(name + "_device").tone(Tone::Muted).width(26)},
        field("Initialisatie", settings).width(14)};
}

tmqspinner& DevicePages::address(int& setting)
{
    // The range accepts 0, while the arrows are given 1 as their lowest value.
    return spinner("", setting, 0, highestAddress).arrows(1, highestAddress);
}

tmqspinner& DevicePages::retries(int& setting)
{
    // gsenotimeout governs this for whichever count is passed in, so it disables the retries of
    // the touch displays too.
    return spinner("Retrys", setting, 1, 999).width(7).enabledWhen([] { return !sysvar.gsenotimeout; });
}

Layout DevicePages::restartHint()
{
    return label("Wijzigingen aan de toestellen gelden vanaf de volgende start van het programma.").tone(Tone::Muted);
}

Layout DevicePages::indicatorLine(Reach reach)
{
    return serialLine("commport", ms_comportgse, ms_compar, reach);
}

Layout DevicePages::indicators(Reach reach)
{
    const bool tcp = reach == Reach::SerialAndTcp;
    Matrix rows(QStringList{"", "Slave adress", "Naam", "Type", "Protocol"});
    // The address on the network has lines of its own: beside the others it makes the page wider than the room
    // beside the stations' dock.
    Matrix network(QStringList{"IP adres", "IP port"});
    // The same n indexes the sysvar arrays and the ms_ ones, so those must reach at least as far
    // as aanduiderN. Each row supplies five cells, in the order of the headings.
    for (int n = 1; n <= sysvar.aanduiderN.count(); ++n) {
        rows.add(Across{
            check(QString("Aanduider %1").arg(n), sysvar.aanduiderN[n]).tabStop(false),
            address(ms_slaveN[n]).named(QString("slave%1").arg(n)),
            field("", ms_slavenameN[n]).width(14),
            key("", sysvar.adtypeN[n], Aanduid::lookup).descriptionWidth(21),
            choice("", sysvar.gseNprot[n], protocolChoices(n, reach)).untranslated().width(10),
        });
        if (tcp)
            network.add(Across{field(QString("Aanduider %1").arg(n), sysvar.gseipN[n]).width(15),
                               field("", sysvar.gseportN[n]).width(6)});
    }
    // Without TCP the network matrix has no rows, and an empty Layout replaces it so that its
    // headings do not appear either.
    return Group{"Instellingen Aanduiders", rows, tcp ? Layout(network) : Layout(),
                 check("Weegbruggen openen bij de start, op dit werkstation", sysvar.__communicatie_autostart),
                 restartHint()};
}

Layout DevicePages::indicatorTimes()
{
    return Group{
        "Tijden",
        field("Timeout Keyboard", sysvar.timeoutgsekeyboard).unit("sec"),
        field("Errormeld. actief", sysvar.timeouterr).unit("sec"),
        field("Lichten actief", sysvar.timeoutlight).unit("sec"),
        field("Delay na printen", sysvar.printerdelay).unit("millisec"),
    };
}

Layout DevicePages::indicatorRetries(bool offersEndless)
{
    // onlyIf concerns the check box alone; the retry count follows the stored gsenotimeout even
    // where the box is not offered. waitts is also edited in touchDisplays().
    return Group{
        "Zonder antwoord",
        check("Oneindig aantal retrys (nooit offline)", sysvar.gsenotimeout).onlyIf(offersEndless),
        retries(sysvar.gseretrys).named("retrys"),
        amount("Max. duur RTU com.", sysvar.waitts, longestWait).unit("millisec"),
    };
}

Layout DevicePages::badgeReaders(Reach reach)
{
    const bool tcp = reach == Reach::SerialAndTcp;
    Matrix rows(QStringList{"", "Slave adress", "Naam", "Firmacode", "Parameters"});
    // The protocol and the network address have lines of their own, as those of the indicators.
    Matrix network(QStringList{"Protocol", "IP adres"});
    // Unlike address(), the spinner for a reader starts at 1, so 0 cannot be chosen.
    for (int n = 1; n <= sysvar.badgeN.count(); ++n) {
        rows.add(Across{
            check(QString("Badge%1").arg(n), sysvar.badgeN[n]),
            spinner("", sysvar.badgeslaveN[n], 1, highestAddress),
            field("", sysvar.badgenameN[n]).width(16),
            field("", sysvar.badgefirmaN[n]),
            key("", sysvar.badgeparN[n], Badgepar::lookup).descriptionWidth(18),
        });
        if (tcp)
            network.add(Across{choice(QString("Badge%1").arg(n), sysvar.badgeprotN[n], {"SERIEEL", "TCP"}).width(10),
                               field("", sysvar.badgeipN[n]).width(15)});
    }
    return Column{check("Werken met badge", sysvar.badge),
                  serialLine("badgeport", sysvar.badgeport, sysvar.badgeinit, reach),
                  Group{"Instellingen Badge-toestellen", rows, tcp ? Layout(network) : Layout(),
                        field("Poort badgelezers TCP", sysvar.badgetcpport).onlyIf(tcp), restartHint()}};
}

Layout DevicePages::badgeTimes()
{
    // count() drops the unit of the duration, so this limit holds only while longestDuration is
    // counted in seconds.
    const auto terminalTime = [this](const QString& caption, int& seconds) -> Control& {
        return spinner(caption, seconds, 0, terminal::longestDuration.count()).unit("seconden");
    };
    return Group{"Diverse algemene communicatieinstellingen",
                 Column{Column{
                            field("Timeout Keyboard", sysvar.timeoutkeyboard).unit("seconden"),
                            terminalTime("Duur meldingen op badge", sysvar.timeouterrbadge),
                            terminalTime("Duur time-out pulse", sysvar.timeoutpulse),
                        },
                        Column{
                            field("Display Firma", sysvar.dspfirma),
                            Across{check("Controle op maximumduur IN-cyclus", sysvar.checktimeoutcyclus),
                                   field("", sysvar.timeoutcyclus).unit("minuten")},
                            check("Geen controle op geldigheid input", sysvar.noinputcheck),
                        }}};
}

Layout DevicePages::touchDisplays()
{
    Matrix rows({"", "Slave adress", "Naam", "Type"});
    for (int n = 1; n <= sysvar.rtutouchscreenN.count(); ++n) {
        rows.add(Across{
            check(QString("TouchScreen %1").arg(n), sysvar.rtutouchscreenN[n]).tabStop(false),
            address(sysvar.rtuslaveN[n]),
            field("", sysvar.rtuslavenameN[n]).width(18),
            key("", sysvar.rtutypeN[n], Touchscreen::lookup),
        });
    }
    // Reach::Serial is fixed here, so the port starts at 1 and cannot be set to none.
    const Column line{
        serialLine("rtucomport", sysvar.rtucomport, sysvar.rtuinit, Reach::Serial),
        retries(sysvar.rturetrys),
    };
    const Column times{
        amount("Controle commando's iedere", sysvar.sendts, longestWait).unit("miliseconden"),
        amount("Max. duur commando", sysvar.waitts, longestWait).unit("miliseconden"),
        amount("Timeout commando", sysvar.tstimeout, longestWait).unit("miliseconden"),
        amount("Timeout coils", sysvar.timeoutcoils, longestWait).unit("miliseconden"),
    };
    return Column{Group{"Instellingen communicatie GSE", Column{line, times}},
                  Group{"Instellingen Aanduiders", rows, restartHint()}};
}

Layout DevicePages::timing()
{
    // Units differ from line to line: the reset interval is in seconds, the timeout and both send
    // intervals in milliseconds, the printer buffer in characters.
    return Column{
        field("Timeout GSE/Badgelezer", sysvar.timeout).width(7).unit("miliseconden"),
        amount("Reset de communicatie iedere", sysvar.resetcomm).unit("seconden"),
        amount("Stuur GSE commando's iedere", sysvar.sendgse).unit("miliseconden"),
        amount("Stuur Badge commando's iedere", sysvar.sendbadge).unit("miliseconden"),
        field("buffergrootte ser. printer (tekens)", sysvar.bufferser).width(7),
        check("AutoYield (niet veranderen !!!)", sysvar.autoyield),
    };
}

Layout DevicePages::weighingNetwork()
{
    // The print setup and the stable weight switch stay available whichever of the three types is
    // chosen.
    return Group{
        "Weegnetwerk",
        options("Type communicatie GSE", sysvar.__weegnetwerk_type,
                {"Stand-alone wegen", "Netwerk : Server", "Netwerk : Client"}),
        printSetup("Client afdrukinstellingen", sysvar.__weegnetwerk_printerset),
        check("Enkel stabiele gewichten doorsturen", sysvar.weegnetwerk_stuurstabielgewicht),
    };
}

} // namespace quendral
