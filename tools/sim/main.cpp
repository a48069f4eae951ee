// quendral-sim: stands in for the indicators and badge terminals of a site.

#include "devices/lines/stream_line.h"
#include "lib/appl/appl.h"
#include "platform/base/os/system.h"
#include "platform/base/os/termination.h"
#include "sim/devices/journal.h"
#include "sim/window/site_window.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

using namespace quendral;

namespace {

// Keys must be lower case, because readOptions lowers the name before it looks it up. The help
// text lists these keys and finds its default by value, so the default protocol has to be among
// them.
const QMap<QString, IndicatorProtocol> protocols{
    {"ascii", IndicatorProtocol::Ascii},       {"rtu", IndicatorProtocol::Rtu},
    {"korvalen", IndicatorProtocol::Korvalen}, {"tcp", IndicatorProtocol::Tcp},
    {"vanst", IndicatorProtocol::Vanst},       {"orbisant", IndicatorProtocol::Orbisant}};

void describeOptions(QCommandLineParser& parser)
{
    // Most defaults come from a fresh SiteOptions, so the help shows what the site would really
    // use. The parser returns them for options that were not given, which then pass through the
    // same checks as typed ones.
    const sim::SiteOptions demo;
    parser.setApplicationDescription(
        "Simulates indicators and badge terminals on pseudo-terminals, and lists those in "
        "ports.ini of QUENDRAL_HOME until it ends.\nWithout options it serves the demo dossier.");
    parser.addHelpOption();
    parser.addOptions({
        {"indicators", "How many indicators, 0 to 4.", "count", QString::number(demo.indicators)},
        {"protocol", "What they speak: " + protocols.keys().join(", ") + '.', "name", protocols.key(demo.protocol)},
        {"scale", "Kilograms per unit in the weight register.", "kg", demo.scale.toString()},
        {"port", "Their port.", "name", demo.indicatorPort},
        {"tcp-indicators", "How many more indicators on TCP, numbered after those, on free ports of 127.0.0.1.",
         "count", "1"},
        {"tcp-scale", "Kilograms per unit in the weight register of those on TCP.", "kg", demo.tcpScale.toString()},
        {"readers", "How many badge terminals, 0 to 6.", "count", QString::number(demo.readers)},
        {"reader-port", "Their port.", "name", demo.readerPort},
        {"tag-readers", "How many RFID tag readers on TCP, 0 to 4, on free ports of 127.0.0.1.", "count",
         QString::number(demo.tagReaders)},
        {"tcp-readers", "How many more badge terminals on TCP, numbered after those, on free ports of 127.0.0.1.",
         "count", QString::number(demo.tcpReaders)},
        {"printer-port", "The port of the receipt printer.", "name", demo.printerPort},
        {"language", "N for Dutch or F for French.", "letter", appl.taal},
        {"loading-controllers", "Puts the loading controller of a tank-loading site behind each Modbus indicator."},
        {"touch-panels", "How many touch displays on Modbus RTU, 0 to 4.", "count", QString::number(demo.touchPanels)},
        {"touch-port", "Their port.", "name", demo.touchPort},
        {"journal", "Appends every frame that the devices hear to the file, a line per piece: port, blank, bytes.",
         "file"},
        {"yard", "Serves the yard dossier instead: indicator 1, and six badge terminals around a gate."},
    });
}

int countOption(const QCommandLineParser& parser, const QString& name, int most)
{
    bool isNumber = false;
    // The flag tells text that is no number from a real 0; without it "abc" would count as none.
    // Both ends of the range are allowed.
    const int count = parser.value(name).toInt(&isNumber);
    if (!isNumber || count < 0 || count > most)
        throw Error(QString("--%1 must be 0 to %2").arg(name).arg(most));
    return count;
}

/// The program reaches a port by the name that ports.ini gives it, such as COM1; a path would never be found.
QString portOption(const QCommandLineParser& parser, const QString& name)
{
    // Matched after trimming and raising to upper case, so "com3" is taken as COM3, while COM0,
    // COM07 and COM100 are refused.
    static const QRegularExpression comPort("^COM[1-9][0-9]?$");
    const QString port = parser.value(name).trimmed().toUpper();
    if (!comPort.match(port).hasMatch())
        throw Error(QString("--%1 must be a port name from COM1 to COM99, not %2").arg(name, parser.value(name)));
    return port;
}

/// Two kinds of device cannot share a line: each end takes it for its own.
void refuseSharedPorts(const sim::SiteOptions& options)
{
    // A kind with a count of 0 opens no line, so its port may be the same as another's. The
    // printer has no count and always takes its port.
    const std::pair<QString, bool> ports[] = {{options.indicatorPort, options.indicators > 0},
                                              {options.readerPort, options.readers > 0},
                                              {options.printerPort, true}};
    QStringList used;
    for (const auto& [port, isUsed] : ports) {
        // Compares with the ports of the kinds before it: readers and printer both on COM2 are
        // refused when the printer's turn comes.
        if (isUsed && used.contains(port))
            throw Error(QString("%1 is given to two kinds of device; give each its own port").arg(port));
        if (isUsed)
            used << port;
    }
}

QString languageOption(const QCommandLineParser& parser)
{
    // A small letter is accepted and returned as a capital; the error shows what was typed.
    const QString language = parser.value("language").trimmed().toUpper();
    if (language != "N" && language != "F")
        throw Error("--language must be N for Dutch or F for French, not " + parser.value("language"));
    return language;
}

sim::SiteOptions readOptions(const QCommandLineParser& parser)
{
    const QString name = parser.value("protocol").toLower();
    if (!protocols.contains(name))
        throw Error("Unknown protocol: " + name);
    // Text that cannot be read as a number becomes 0, so the check below refuses it together with
    // zero and negative scales.
    const Decimal scale = Decimal::parse(parser.value("scale")).value_or(0);
    const Decimal tcpScale = Decimal::parse(parser.value("tcp-scale")).value_or(0);
    if (scale <= 0 || tcpScale <= 0)
        throw Error("--scale and --tcp-scale must be numbers above 0");
    // A stream has no addresses, so it has its line to itself.
    const int indicators = countOption(parser, "indicators", isStreamProtocol(protocols[name]) ? 1 : 4);
    // With the protocol tcp the indicators move to TCP: three of them become 0 on the line and 3
    // on TCP, and --tcp-indicators is not looked at. Otherwise both kinds share the numbers 1 to
    // 4, so three on the line leave room for one on TCP.
    const bool tcp = protocols[name] == IndicatorProtocol::Tcp;
    const int tcpIndicators = tcp ? indicators : countOption(parser, "tcp-indicators", 4 - indicators);
    // Read before the TCP terminals, whose limit depends on it: the two kinds share six numbers,
    // so four here leave two.
    const int readers = countOption(parser, "readers", 6);
    // Under tcp the protocol is set to Ascii merely to fill the field: with 0 indicators on the
    // line, Site does not use it. The members are initialised in the order written, so the first
    // wrong option among them is the one reported.
    const sim::SiteOptions options{.indicators = tcp ? 0 : indicators,
                                   .protocol = tcp ? IndicatorProtocol::Ascii : protocols[name],
                                   .scale = scale,
                                   .indicatorPort = portOption(parser, "port"),
                                   .tcpIndicators = tcpIndicators,
                                   .tcpScale = tcpScale,
                                   .readers = readers,
                                   .readerPort = portOption(parser, "reader-port"),
                                   .tagReaders = countOption(parser, "tag-readers", 4),
                                   .tcpReaders = countOption(parser, "tcp-readers", 6 - readers),
                                   .printerPort = portOption(parser, "printer-port"),
                                   .touchPanels = countOption(parser, "touch-panels", 4),
                                   .touchPort = portOption(parser, "touch-port"),
                                   .loadingControllers = parser.isSet("loading-controllers")};
    // Comes before the yard is chosen, so a clash between the given ports is refused with --yard
    // as well.
    refuseSharedPorts(options);
    // The yard needs terminals 1 to 6, so --readers is overruled. Fields not named here take the
    // defaults of SiteOptions, whatever the command line says.
    if (parser.isSet("yard"))
        return {.readers = 6,
                .readerPort = options.readerPort,
                .tagReaders = 0,
                .tcpReaders = 0,
                .printerPort = options.printerPort,
                .touchPanels = 0,
                .yard = true};
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before anything creates a file, the journal among them.
    quendral::keepNewFilesToOwnerAndGroup();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    // Ends the program by itself for --help or an unknown option, before any port is opened or
    // ports.ini touched.
    parser.process(application);
    try {
        // Follows describeOptions, which has already used the former value of appl.taal as the
        // default of --language.
        appl.taal = languageOption(parser);
        // Opened before the site exists, so that the journal is there for the first frame a device
        // hears.
        if (parser.isSet("journal"))
            sim::openJournal(parser.value("journal"));
        // Ended by a signal too, the site puts back the lines of ports.ini that it wrote.
        onTermination([] { QApplication::quit(); });
        // Declared before the window, which refers to it, and so destroyed after it. Leaving this
        // block, by a normal end or by an Error, destroys the site and with it restores ports.ini;
        // that is why a signal has to make exec return instead of ending the process.
        sim::Site site(readOptions(parser));
        // Qt::endl also flushes, so a script that reads the output through a pipe gets the ports
        // at once.
        QTextStream(stdout) << site.ports.join(u'\n') << Qt::endl;
        applyStyle();
        QApplication::setWindowIcon(themeIcon("input-gaming"));
        sim::SiteWindow window(site);
        window.show();
        return QApplication::exec();
    } catch (const Error& error) {
        // By now the stack has been unwound, so a site that was complete has already put its lines
        // back.
        QTextStream(stderr) << "quendral-sim: " << error.message() << Qt::endl;
        return 1;
    }
}
