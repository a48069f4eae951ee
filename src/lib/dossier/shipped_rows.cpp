/*
 * Loads the tab-separated row files of a folder into the open dossier, in one transaction. The
 * files are taken in the order of their names, and the part of a name before its first dot picks
 * the table, or else the settings. forEachLine() pairs the cells with the header, fill() turns
 * them into field values, and loadTable() adds a row or updates the stored one with the same
 * primary key. Setting values are gathered along the way and stored after the last file.
 */
#include "lib/dossier/shipped_rows.h"

#include "lib/dossier/dossier.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"

namespace quendral {
namespace {

using SettingValues = std::vector<std::pair<const Setting*, Value>>;

QString unescaped(const QString& cell)
{
    // Splitting at the doubled backslashes first keeps an escaped backslash from joining the
    // letter after it: a\\nb splits into "a" and "nb" and comes out as a\nb, without a line break.
    QStringList pieces = cell.split("\\\\");
    return pieces.replaceInStrings("\\n", "\n").replaceInStrings("\\t", "\t").join(u'\\');
}

/// Puts the date in place of "today" or "today-3", so that the demo site never ages.
QString withRealDate(QString cell)
{
    // The pattern is anchored at the start alone, so what follows the date stays: "today-3 08:30"
    // becomes the date of three days ago with " 08:30" behind it. A bare "today" captures no
    // number, which toInt() reads as 0.
    static const QRegularExpression relative(R"(^today([+-]\d+)?)");
    if (const auto match = relative.match(cell); match.hasMatch())
        cell.replace(0, match.capturedLength(), (today() + match.captured(1).toInt()).toIso());
    return cell;
}

Value valueOf(const QString& cell, ValueType type)
{
    const bool isDated = type == ValueType::Date || type == ValueType::DateTime;
    const auto value = Value::parse(type, isDated ? withRealDate(cell) : unescaped(cell));
    if (!value)
        throw TypeError("De waarde past niet bij het type van het veld\n" + cell);
    return *value;
}

/// Calls `take` with the header and the cells of each further line.
void forEachLine(const QString& path, const std::function<void(const QStringList&, const QStringList&)>& take)
{
    QStringList header;
    int number = 0;
    for (const QString& line : readLines(path)) {
        // Blank lines and remarks count too, so that the number in an error matches the file.
        ++number;
        if (isBlank(line) || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        try {
            if (header.isEmpty())
                header = cells;
            else if (cells.size() > header.size())
                throw Error("meer waarden dan velden");
            else
                take(header, cells);
        } catch (const Error& error) {
            throw FileError(QString("%1:%2").arg(path).arg(number), error.message());
        }
    }
}

void fill(Row& row, const QStringList& names, const QStringList& cells)
{
    for (qsizetype column = 0; column < names.size(); ++column) {
        const Field& field = row.table().field(names[column]);
        // A short line or an empty cell leaves the field as it is; on a stored row that keeps the
        // old value.
        if (cells.value(column).isEmpty())
            continue;
        // A secret of the shipped rows, such as a demo login's password, is kept protected like any other.
        const Value value = cells[column].startsWith("secret:") ? Value(dossierSecrets().protect(cells[column].mid(7)))
                                                                : valueOf(cells[column], field.valueType());
        // Trailing spaces don't count towards the width.
        if (field.type == FieldType::Text && trimRight(value.text()).size() > field.width)
            throw Error(QString("De tekst is te lang voor het veld\n%1: %2").arg(field.name, value.text()));
        row.set(field, value);
    }
}

/// The stored row with the same primary key, if there is one.
std::optional<Row> storedTwin(const Row& row)
{
    const Index* primary = row.table().primaryIndex();
    return primary ? find(*primary, primary->keyOf(row)) : std::nullopt;
}

void loadTable(const QString& path, const Table& table)
{
    forEachLine(path, [&](const QStringList& names, const QStringList& cells) {
        Row row(table);
        fill(row, names, cells);
        // The first fill() supplied the key to search by. The second puts the file's cells over
        // the stored row, so that columns the file leaves out keep their values.
        if (const auto twin = storedTwin(row)) {
            row = *twin;
            fill(row, names, cells);
        }
        save(row);
    });
}

void readSettings(const QString& path, SettingValues& values)
{
    forEachLine(path, [&](const QStringList&, const QStringList& cells) {
        const Setting* setting = findSetting(cells.first());
        if (!setting)
            throw Error(translated("Onbekende instelling %1").arg(cells.first()));
        values.emplace_back(setting, valueOf(cells.value(1), setting->type));
    });
}

/// In the order of their names, whichever subfolder holds them.
QStringList rowFilesOf(const QString& folder)
{
    QStringList paths;
    for (const QString& family : withSubfolders(folder))
        paths += filesIn(family, "*.tsv");
    std::ranges::stable_sort(paths, {}, [](const QString& path) { return QFileInfo(path).fileName().toLower(); });
    return paths;
}

void store(const SettingValues& values)
{
    // The values go in after load() and DefPublic(), so that neither can undo them, and before the
    // two saves, which write what is set by then.
    sysvar.load();
    DefPublic();
    for (const auto& [setting, value] : values)
        setting->set(value);
    sysvar.save();
    saveMsSys();
}

} // namespace

void loadStarterRows()
{
    loadRowFiles(shippedData("starter"));
}

void loadDemoRows()
{
    loadRowFiles(shippedData("demo"));
}

void loadRowFiles(const QString& folder)
{
    transaction([&] {
        SettingValues settings;
        for (const QString& path : rowFilesOf(folder)) {
            if (const QString name = QFileInfo(path).baseName(); name == "settings")
                readSettings(path, settings);
            else
                loadTable(path, tableNamed(name));
        }
        // Stored last, so that a bad line in one of the files raises before a setting changes.
        if (!settings.empty())
            store(settings);
    });
}

} // namespace quendral
