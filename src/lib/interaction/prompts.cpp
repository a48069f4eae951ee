/*
 * Asks the user for text, dates, files and folders through the user interface in use. It fills in
 * defaults, resolves folders, translates captions and converts the filter notation on the way in,
 * then reduces the answer to a plain value.
 */
#include "lib/interaction/prompts.h"

#include "lib/interaction/user_interface.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"

namespace quendral {
namespace {

QStringList nameFilters(const QString& filters)
{
    QStringList entries;
    // "Tekst;*.txt;*.csv|Alle bestanden;*.*" gives "Tekst (*.txt *.csv)" and "Alle bestanden
    // (*.*)". The part before the first semicolon is the label, and empty entries are skipped.
    for (const QString& filter : filters.split('|', Qt::SkipEmptyParts))
        entries << QString("%1 (%2)").arg(filter.section(';', 0, 0), filter.section(';', 1).replace(';', ' '));
    return entries;
}

} // namespace

QString tmqInputBox(const QString& caption, const QString& label, const QString& value)
{
    return trimSpaces(userInterface().input(caption, label, value));
}

std::optional<QString> askText(const QString& caption, const QString& label, const QString& value)
{
    const QString answer = userInterface().input(caption, label, value);
    // A null string means cancelled, while an empty one is an answer, so test isNull() and not
    // isEmpty().
    if (answer.isNull())
        return std::nullopt;
    return trimSpaces(answer);
}

Date Kies_Datum(Date start)
{
    return userInterface().chooseDate(start.isEmpty() ? today() : start);
}

QString xGetFile(const QString& folder, const QString& filters, FileChoice choice, const QString& separator)
{
    // A cancelled dialog yields no paths, which join to an empty text.
    return userInterface().chooseFiles({}, resolvePath(folder), nameFilters(filters), choice, {}).join(separator);
}

QString xGetFile(const QString& folder, const QString& filters, const QString& accept)
{
    return userInterface()
        .chooseFiles({}, resolvePath(folder), nameFilters(filters), FileChoice::Open, translated(accept))
        .value(0);
}

QString chooseFile(const QString& title, const QString& filters, const QString& accept)
{
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    return userInterface()
        .chooseFiles(title, programFolder(), nameFilters(filters), FileChoice::Open,
                     accept.isEmpty() ? QString() : translated(accept))
        .value(0);
}

QString chooseFolder(const QString& start, const QString& title)
{
    // The caller's own title is translated too, so pass it in Dutch.
    const QString shown = translated(title.isEmpty() ? QStringLiteral("Selecteer een directory") : title);
    return userInterface().chooseFiles(shown, resolvePath(start), {}, FileChoice::Folder, {}).value(0);
}

} // namespace quendral
