/*
 * Keeps the workstation's printer list in a text file separated by semicolons, with a copy in
 * memory, and looks up names in that list and among the installed printers. The copy in `loaded`
 * is shared: loadPrinters fills it, and tPrinters fills it again when the path of the file is no
 * longer the one it was read from. Saving writes the file only, so loadPrinters has to follow
 * before the new list is seen.
 */
#include "printing/printers/printer_list.h"

#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/text/separated.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "printing/form_names.h"
#include "printing/output/services.h"

namespace quendral {
namespace {

struct LoadedList {
    // Empty until the first load, so it differs from any real path and makes tPrinters load.
    QString file;
    std::vector<ListedPrinter> printers;
} loaded;

/// The list holds a network printer as NTserver\name.
QString listedName(const QString& name)
{
    // For example, \\server\laser becomes NTserver\laser.
    return name.startsWith(R"(\\)") ? "NT" + name.mid(2) : name;
}

std::vector<ListedPrinter> readPrinterList()
{
    std::vector<ListedPrinter> printers;
    for (const QString& line : fromWindows1252(readFile(printerListFile())).split('\n')) {
        const auto number = [&](int field) { return FieldNr(line, field).toInt(); };
        if (!isBlank(line))
            printers.push_back({listedName(FieldNr(line, 1)), FieldNr(line, 2), number(3), number(4), number(5)});
    }
    return printers;
}

} // namespace

const QStringList tlades{
    "Bovenste",    "Onderste",      "Middelste",     "Manuele lade",  "Enveloppes",        "Manuele Enveloppes",
    "Auto select", "Kettingpapier", "Klein formaat", "Groot formaat", "Grote hoeveelheid", "12",
    "13",          "Cassette"};

QString printerListFile()
{
    QString folder = QDir::homePath();
    // The last variable that is set wins: USERPROFILE goes before TMP, and the home folder serves
    // when both are empty.
    for (const char* variable : {"TMP", "USERPROFILE"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            folder = qEnvironmentVariable(variable);
    }
    return QDir(folder).filePath("tmqprinters.txt");
}

void loadPrinters(bool noDialog)
{
    const bool asks = !noDialog && !QFile::exists(printerListFile()) && printDesktop.installed().size() > 1;
    if (asks)
        runForm(forms::tmqloadprinters);
    // The path is set and the list emptied before reading, so a failed read leaves an empty list
    // and tPrinters does not try again on each call.
    loaded = {printerListFile(), {}};
    // Without a question, a missing file just means an empty list. After one, reading goes on, so
    // that a failure is logged and shown.
    if (!asks && !QFile::exists(loaded.file))
        return;
    try {
        loaded.printers = readPrinterList();
    } catch (const FileError& error) {
        logError(error.message());
        if (!noDialog)
            showNotice(translated("Error loading printer file"));
    }
}

const std::vector<ListedPrinter>& tPrinters()
{
    if (loaded.file != printerListFile())
        loadPrinters(true);
    return loaded.printers;
}

void savePrinterList(const std::vector<ListedPrinter>& printers)
{
    QString lines;
    for (const ListedPrinter& printer : printers) {
        // The line end is joined as a sixth field, so a semicolon also closes the width and the
        // carriage return stays outside the five fields that are read back. A semicolon in the
        // port would shift the numbers after it, hence the comma.
        lines += QStringList{printer.name,
                             QString(printer.port).replace(';', ','),
                             QString::number(printer.papersize),
                             QString::number(printer.paperlength),
                             QString::number(printer.paperwidth),
                             "\r\n"}
                     .join(';');
    }
    replaceFile(printerListFile(), toWindows1252(lines));
}

std::vector<ListedPrinter> printersToList()
{
    std::vector<ListedPrinter> printers;
    for (const InstalledPrinter& printer : printDesktop.installed()) {
        // Millimetres become whole tenths, rounded: 215.9 by 279.4 gives width 2159 and length
        // 2794.
        const QSize tenths = (printer.paper * 10).toSize();
        printers.push_back({printer.name, printer.location, printer.paperCode, tenths.height(), tenths.width()});
    }
    return printers;
}

std::optional<ListedPrinter> listedPrinter(const QString& name)
{
    std::optional<ListedPrinter> last;
    // The search runs on after a match, so a later entry replaces an earlier one. A blank name
    // matches every entry.
    for (const ListedPrinter& printer : tPrinters()) {
        if (printer.name.trimmed().startsWith(listedName(name.trimmed()), Qt::CaseInsensitive))
            last = printer;
    }
    return last;
}

QString isPrinter(const QString& name)
{
    QString spelling;
    for (const InstalledPrinter& printer : printDesktop.installed()) {
        if (sameName(printer.name.trimmed(), name.trimmed()))
            spelling = printer.name;
    }
    return spelling;
}

QString resolvePrinterName(const QString& name)
{
    const QString given = name.trimmed();
    if (given.isEmpty())
        return printDesktop.defaultPrinter();
    if (const qsizetype remote = given.indexOf("@TS"); remote >= 0) {
        for (const InstalledPrinter& printer : printDesktop.installed()) {
            // The @ is kept in the comparison: in "Kantoor@TS" it stands at index 7, so the first
            // 8 characters are compared.
            if (printer.name.startsWith(given.left(remote + 1), Qt::CaseInsensitive))
                return printer.name;
        }
    }
    // The name is returned even when no such printer is installed; isPrinter answers that
    // question.
    return given;
}

} // namespace quendral
