/*
 * Keeps each workstation's printing choice per document code in F_usset rows, and turns such a
 * choice into what the report engine takes. Rows are found by machine and by the trimmed,
 * upper-case code, so reading and storing have to form that key alike. RapSetPRT takes one of two
 * ways: a blank environment lets the choice's own paper code or the printer list decide the paper,
 * any other text is read by RapSetPRT9 and the list is left out. Lines with unknown keys survive a
 * pass through PrinterEnvironment.
 */
#include "printing/printers/printer_choice.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "printing/printers/printer_list.h"
#include "schema/f_usset.h"

namespace quendral {
namespace {

using Environment = PrinterEnvironment;

std::optional<F_usset> workstationRow(const QString& bestandscode)
{
    return find(F_usset::code, appl.machine, bestandscode.trimmed().toUpper());
}

// A known code from 1 to 41 wins over the measures. Any other code uses them when both are above
// zero: code 0 with length 2970 and width 2100 gives 210 by 297 mm, width first as QSizeF wants
// it. Without usable measures the code has the last word, and may give nothing.
std::optional<QSizeF> paperOf(int code, int lengthInTenths, int widthInTenths)
{
    constexpr int lastStandardCode = 41;
    const bool isStandard = code >= 1 && code <= lastStandardCode && paperOfCode(code);
    if (isStandard || lengthInTenths <= 0 || widthInTenths <= 0)
        return paperOfCode(code);
    return QSizeF(widthInTenths, lengthInTenths) / 10;
}

std::optional<QSizeF> listedPaper(const QString& printer, int papersize)
{
    // With the setting off no paper is given at all, not even for a code in the choice.
    if (!sysvar.papersize)
        return {};
    if (papersize != 0)
        return paperOfCode(papersize);
    // A file has no tray: it takes the paper that the report was drawn for.
    const std::optional<ListedPrinter> listed =
        sameName(printer, pdfPrinterName) ? std::nullopt : listedPrinter(printer);
    return listed ? paperOf(listed->papersize, listed->paperlength, listed->paperwidth) : std::nullopt;
}

void RapSetPRT9(ReadiedPrinter& readied, const Environment& environment)
{
    // A missing line counts as 0, so without COLLATE or DUPLEX the job is neither sorted nor
    // two-sided.
    const auto number = [&](const char* key) { return environment.number(key).value_or(0); };
    readied.job.collate = number(Environment::collate) != 0;
    readied.job.duplex = number(Environment::duplex) >= Environment::twoSided;
    readied.paper =
        paperOf(number(Environment::paperSize), number(Environment::paperLength), number(Environment::paperWidth));
    // Portrait is 0 as well, so here a missing line must be told apart from a 0: it leaves the
    // orientation unset. Numbers other than 0 give landscape.
    if (const std::optional<int> turned = environment.number(Environment::orientation))
        readied.orientation = turned == Environment::portrait ? PageOrientation::Portrait : PageOrientation::Landscape;
}

} // namespace

// Removing the carriage returns first lets text with either line ending split alike. Empty lines
// are dropped.
PrinterEnvironment::PrinterEnvironment(const QString& text)
    : m_lines(QString(text).remove('\r').split('\n', Qt::SkipEmptyParts))
{
}

QString PrinterEnvironment::text() const
{
    return m_lines.isEmpty() ? QString() : m_lines.join("\r\n") + "\r\n";
}

// Gives the index of the first line with this key, or m_lines.size() when there is none, which
// callers must check before they index. With a duplicate key only the first line is read or
// changed.
qsizetype PrinterEnvironment::lineOf(const QString& key) const
{
    const auto hasKey = [&](const QString& line) { return sameName(line.section('=', 0, 0).trimmed(), key); };
    return std::ranges::find_if(m_lines, hasKey) - m_lines.begin();
}

std::optional<int> PrinterEnvironment::number(const QString& key) const
{
    const qsizetype line = lineOf(key);
    // A value that is not a number reads as 0, not as nothing: "DUPLEX=2" gives 2, "DUPLEX=x"
    // gives 0, and only a missing line gives nullopt.
    return line < m_lines.size() ? std::optional(m_lines[line].section('=', 1).toInt()) : std::nullopt;
}

void PrinterEnvironment::set(const QString& key, const QString& value)
{
    // A known key keeps its place among the lines; a new one is added at the end.
    const qsizetype line = lineOf(key);
    (line < m_lines.size() ? m_lines[line] : m_lines.emplace_back()) = key + '=' + value;
}

void PrinterEnvironment::set(const QString& key, std::optional<int> number)
{
    if (number)
        set(key, QString::number(*number));
    else if (const qsizetype line = lineOf(key); line < m_lines.size())
        m_lines.removeAt(line);
}

PrinterChoice storedPrinterChoice(const QString& bestandscode)
{
    // Only reads: unlike workstationPrinterChoice, a missing row is not created.
    const std::optional<F_usset> row = isBlank(bestandscode) ? std::nullopt : workstationRow(bestandscode);
    return row ? PrinterChoice{row->uss_set1, row->uss_lade, row->uss_copies, row->uss_printerenv} : PrinterChoice();
}

PrinterChoice workstationPrinterChoice(const QString& bestandscode)
{
    if (isBlank(bestandscode))
        return {};
    std::optional<F_usset> row = workstationRow(bestandscode);
    if (!row) {
        row.emplace();
        row->uss_user = appl.machine;
        row->uss_code = bestandscode.trimmed().toUpper();
        transaction([&] { insert(*row); });
    }
    return {row->uss_set1, row->uss_lade, row->uss_copies, row->uss_printerenv};
}

void storePrinterChoice(const QString& bestandscode, const PrinterChoice& choice)
{
    transaction([&] {
        // Starting from the row that exists keeps its other fields as they were. The choice's
        // papersize is not stored.
        F_usset row = workstationRow(bestandscode).value_or(F_usset());
        row.uss_user = appl.machine;
        row.uss_code = bestandscode.trimmed().toUpper();
        row.uss_set1 = choice.printer;
        row.uss_lade = choice.lade;
        row.uss_copies = choice.copies;
        row.uss_printerenv = choice.environment;
        save(row);
    });
}

ReadiedPrinter RapSetPRT(const PrinterChoice& choice)
{
    ReadiedPrinter readied;
    readied.job.printer = resolvePrinterName(choice.printer);
    readied.job.tray = choice.lade;
    // A row that was made blank holds 0 copies, which still prints one.
    readied.job.copies = std::max(choice.copies, 1);
    readied.job.pdfFolder = appl.path("docs");
    if (isBlank(choice.environment))
        readied.paper = listedPaper(readied.job.printer, choice.papersize);
    else
        RapSetPRT9(readied, Environment(choice.environment));
    return readied;
}

QString withReportPaper(const QString& environment, int papersize, int orientation)
{
    Environment adapted(environment);
    // Only a line that is already there is replaced. With paper 8, "PAPERSIZE=9" becomes
    // "PAPERSIZE=8", but an environment without that line does not gain one.
    if (papersize != paperA4 && adapted.number(Environment::paperSize))
        adapted.set(Environment::paperSize, papersize);
    if (orientation != Environment::portrait && adapted.number(Environment::orientation))
        adapted.set(Environment::orientation, orientation);
    return adapted.text();
}

} // namespace quendral
