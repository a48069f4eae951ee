/*
 * Reads and writes the import and export definitions, which share the Expimp table. The kind of
 * row tells settings from lines, and names and tables are trimmed and put in capitals before they
 * serve as keys. Export lines belong to one definition, whereas import lines belong to the table
 * and are shared by its definitions. loadDefinition() gathers both halves for editing and
 * saveDefinition() writes them back in one transaction, replacing the lines as a whole.
 * readExportLineList() takes export lines from a text file instead.
 */
#include "lib/exchange/definitions.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/expimp.h"

#include <QFile>

namespace quendral {
namespace {

QString tableName(const QString& table)
{
    return table.trimmed().toUpper();
}

Cursor<Expimp> rowsOf(const QString& name, const char* kind, const QString& table)
{
    // Gives the first three parts of the key and leaves the rest open, so that it spans the lines
    // of one definition; settingsRow() gives all four and finds a single row.
    return Cursor(Expimp::code).range({definitionName(name), QString(kind), tableName(table)});
}

std::optional<Expimp> settingsRow(const QString& table, const QString& name, const char* kind)
{
    return find(Expimp::code, definitionName(name), QString(kind), tableName(table), QString());
}

/// A row of a definition with its key: the definition's name, the kind of row and the table.
Expimp keyedRow(const QString& name, const char* kind, const QString& table)
{
    // Stores the name and the table as given, so the caller must already have them in the form
    // that definitionName() and tableName() make, or later searches miss the row.
    Expimp row;
    row.ei_definitie = name;
    row.ei_type = kind;
    row.ei_table = table;
    return row;
}

/// The settings row of that kind, as stored or else new.
Expimp settingsRowOrNew(const QString& table, const QString& name, const char* kind)
{
    return settingsRow(table, name, kind).value_or(keyedRow(name, kind, table));
}

FileKind kindOf(int stored)
{
    // A stored number outside 1 to 5, such as 0 or 6, becomes None instead of an enum value that
    // doesn't exist.
    return stored >= 1 && stored <= 5 ? static_cast<FileKind>(stored) : FileKind::None;
}

ExportDefinition exportsFrom(const Expimp& row)
{
    ExportDefinition d;
    d.table = row.ei_table;
    d.name = row.ei_definitie;
    d.kind = kindOf(row.ei_filetype);
    d.file = row.ei_filename.trimmed();
    d.description = row.ei_tablename.trimmed().isEmpty() ? row.ei_table : row.ei_tablename.trimmed();
    d.filter = row.ei_filter.trimmed();
    d.filterForm = row.ei_filterform.trimmed();
    d.afterExport = row.ei_upd.trimmed();
    d.proposed = row.ei_sttrf;
    d.append = row.ei_append;
    // Tested without trimming, so that a space or a tab counts as a separator.
    d.separator = row.ei_seperator.isEmpty() ? QString(";") : row.ei_seperator;
    d.headings = row.ei_kolomhoofden;
    d.xmlHeader = row.ei_xmldifinitieheader;
    d.xmlDetail = row.ei_xmldifinitiedetail;
    return d;
}

std::vector<ExportLine> exportLinesOf(const QString& table, const QString& name)
{
    std::vector<ExportLine> lines;
    for (const Expimp& row : rowsOf(name, DefinitionRow::exportLine, table)) {
        // Unselected rows don't reach the definition, so they are not among the lines that a later
        // save writes back.
        if (!row.ei_select)
            continue;
        lines.push_back({.description = row.ei_comment,
                         .expression = row.ei_expr,
                         .field = row.ei_field,
                         .from = row.ei_from,
                         .to = row.ei_to,
                         .columnType = row.ei_fieldtype.isEmpty() ? QString("C") : row.ei_fieldtype,
                         .width = row.ei_fieldlen,
                         .decimals = row.ei_fielddec});
    }
    // The order of the list; equal positions keep the order in which they were stored.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ExportLine& a, const ExportLine& b) { return a.from < b.from; });
    return lines;
}

std::vector<ImportLine> importLinesOf(const QString& table)
{
    std::vector<ImportLine> lines;
    // The definition's name is no part of the search: whichever definition is loaded, the table's
    // import lines are the same.
    for (const Expimp& row : Cursor<Expimp>()
                                 .where(col(&Expimp::ei_type) == QString(DefinitionRow::importLine))
                                 .where(col(&Expimp::ei_table) == tableName(table))) {
        if (row.ei_select)
            lines.push_back({.description = row.ei_comment,
                             .field = row.ei_field,
                             .from = row.ei_from,
                             .to = row.ei_to,
                             .expression = row.ei_expr,
                             .sourceColumn = row.ei_veldnaam});
    }
    // As with the export lines, a stable sort leaves lines with equal positions in the order in
    // which they were read.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ImportLine& a, const ImportLine& b) { return a.from < b.from; });
    return lines;
}

} // namespace

QString definitionName(const QString& name)
{
    return name.trimmed().toUpper();
}

QString keyFieldOf(const QString& reference)
{
    // Takes what follows the last point: "WEEG.WG_CODE" gives "wg_code". A reference without a
    // point is taken whole.
    return reference.trimmed().section(u'.', -1).toLower();
}

void fillStandardDefinition()
{
    transaction([] {
        // all() collects the rows before the first update, because each update changes the very
        // field that the cursor selects by.
        for (Expimp& row : Cursor<Expimp>().where(col(&Expimp::ei_definitie) == QString()).all()) {
            row.ei_definitie = standardDefinition;
            update(row);
        }
    });
}

std::optional<ExportDefinition> findExportDefinition(const QString& table, const QString& name)
{
    const auto row = settingsRow(table, name, DefinitionRow::exportSettings);
    // The settings row decides whether the definition exists; lines without one are not reported.
    if (!row)
        return std::nullopt;
    ExportDefinition definition = exportsFrom(*row);
    definition.lines = exportLinesOf(table, name);
    return definition;
}

std::optional<ImportDefinition> findImportDefinition(const QString& table, const QString& name)
{
    const auto row = settingsRow(table, name, DefinitionRow::importSettings);
    if (!row)
        return std::nullopt;
    ImportDefinition d;
    d.table = row->ei_table;
    d.name = row->ei_definitie;
    d.kind = kindOf(row->ei_filetype);
    d.file = row->ei_filename.trimmed();
    d.description = row->ei_tablename.trimmed();
    d.emptyFirst = row->ei_delete;
    d.proposed = row->ei_sttrf;
    d.separator = row->ei_seperator.trimmed().isEmpty() ? QString(";") : row->ei_seperator;
    d.keyReference = row->ei_maincode.trimmed();
    d.keyIndex = row->ei_mainindex.trimmed();
    d.counter = row->ei_bstcode.trimmed();
    d.lines = importLinesOf(table);
    return d;
}

Definition loadDefinition(const QString& table, const QString& name)
{
    Definition definition;
    // A missing half is no error here: it starts empty, with the table and name in their key form,
    // so that a new definition can be edited and saved like a stored one.
    if (auto exports = findExportDefinition(table, name))
        definition.exports = std::move(*exports);
    else
        definition.exports = {.table = tableName(table), .name = definitionName(name)};
    if (auto imports = findImportDefinition(table, name))
        definition.imports = std::move(*imports);
    else
        definition.imports = {.table = tableName(table), .name = definitionName(name)};
    // Read outside the branches above because the lines hang on the table: they can exist while
    // this definition has no import settings of its own.
    definition.imports.lines = importLinesOf(table);
    return definition;
}

void saveDefinition(Definition definition)
{
    const ExportDefinition& e = definition.exports;
    const ImportDefinition& i = definition.imports;
    // The export half supplies the key for both halves; the table and name in the import half are
    // not read.
    const QString table = tableName(e.table);
    const QString name = definitionName(e.name);
    // Lines are removed and inserted again below, so a failure halfway must undo the removal too.
    transaction([&] {
        // Starting from the stored row keeps the values of fields that are not assigned here.
        Expimp et = settingsRowOrNew(table, name, DefinitionRow::exportSettings);
        et.ei_filetype = static_cast<int>(e.kind);
        et.ei_filename = e.file;
        et.ei_tablename = e.description;
        et.ei_filter = e.filter;
        et.ei_filterform = e.filterForm;
        et.ei_upd = e.afterExport;
        et.ei_sttrf = e.proposed;
        et.ei_append = e.append;
        et.ei_seperator = e.separator;
        et.ei_kolomhoofden = e.headings;
        et.ei_xmldifinitieheader = e.xmlHeader;
        et.ei_xmldifinitiedetail = e.xmlDetail;
        save(et);

        // Removing the old lines first means that lines dropped from the list disappear and the
        // others are not stored twice.
        removeAll(rowsOf(name, DefinitionRow::exportLine, table));
        int place = 0;
        for (const ExportLine& line : e.lines) {
            ++place;
            Expimp ef = keyedRow(name, DefinitionRow::exportLine, table);
            ef.ei_select = true;
            ef.ei_comment = line.description;
            // A line that names just a field gets that field as its expression.
            ef.ei_expr = line.expression.isEmpty() ? line.field : line.expression;
            ef.ei_filetype = static_cast<int>(e.kind);
            // A fixed-width line keeps its own positions, such as 11 to 20. For the other kinds
            // the place in the list is stored: three lines get 1, 2 and 3, with 0 as the end, and
            // sorting on ei_from when loading restores that order.
            ef.ei_from = e.kind == FileKind::Fixed ? line.from : place;
            ef.ei_to = e.kind == FileKind::Fixed ? line.to : 0;
            ef.ei_fieldtype = line.columnType;
            ef.ei_fieldlen = line.width;
            ef.ei_fielddec = line.decimals;
            insert(ef);
        }

        Expimp it = settingsRowOrNew(table, name, DefinitionRow::importSettings);
        it.ei_filetype = static_cast<int>(i.kind);
        it.ei_filename = i.file;
        it.ei_delete = i.emptyFirst;
        // Both settings rows get the description of the export half.
        it.ei_tablename = e.description;
        it.ei_maincode = i.keyReference;
        it.ei_mainindex = i.keyIndex;
        it.ei_bstcode = i.counter;
        it.ei_sttrf = i.proposed;
        it.ei_seperator = i.separator;
        save(it);

        // Clears the table's import lines under whatever definition name they were stored, the
        // same set that importLinesOf() reads.
        removeAll(Cursor<Expimp>()
                      .where(col(&Expimp::ei_type) == QString(DefinitionRow::importLine))
                      .where(col(&Expimp::ei_table) == table));
        for (const ImportLine& line : i.lines) {
            // Stored under the standard definition, whichever one is being saved, so the new lines
            // apply to the other definitions of this table as well.
            Expimp in = keyedRow(standardDefinition, DefinitionRow::importLine, table);
            in.ei_select = true;
            in.ei_comment = line.description;
            in.ei_field = line.field.trimmed().toUpper();
            in.ei_expr = line.expression;
            in.ei_filetype = static_cast<int>(i.kind);
            // Unlike an export line, an import line keeps its given position for every kind of
            // file; just the end is cleared when the file isn't fixed-width.
            in.ei_from = line.from;
            in.ei_to = i.kind == FileKind::Fixed ? line.to : 0;
            in.ei_veldnaam = line.sourceColumn;
            insert(in);
        }
    });
}

std::vector<ExportLine> readExportLineList(const QString& path)
{
    std::vector<ExportLine> lines;
    for (const QString& text : fromWindows1252(readFile(path)).split(u'\n')) {
        // At most 800 characters of a line are read. Trimming also removes the carriage return
        // that splitting at the line feed leaves behind.
        const QString line = text.left(800).trimmed();
        if (line.isEmpty() || line.startsWith(u'*'))
            continue;
        QStringList parts = line.split(u';');
        for (QString& part : parts) {
            part = part.trimmed();
            // Takes off one pair of quotes; the size check keeps a lone quote from counting as
            // both the opening and the closing one.
            if (part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"'))
                part = part.mid(1, part.size() - 2);
        }
        // Padding to four parts makes the indexes below valid. A line "Netto;weeg.wg_net" gets two
        // empty parts, which toInt() turns into 0 for both positions.
        while (parts.size() < 4)
            parts << QString();
        // Without an expression there is nothing to export, so the line is passed over.
        if (parts[1].isEmpty())
            continue;
        lines.push_back(
            {.description = parts[0], .expression = parts[1], .from = parts[2].toInt(), .to = parts[3].toInt()});
    }
    return lines;
}

} // namespace quendral
