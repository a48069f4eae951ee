/*
 * Fills a spreadsheet template with the weighings of one storage place. storageSheet() reads the
 * lot title and one row of values per weighing; writeStorageSheet() converts the template to xlsx,
 * edits the XML parts of that archive in memory and converts the result to xls for the target. The
 * position of a value in its row decides its column, so the two functions must agree on the order.
 * The cells are written through a helper that keeps rows and columns sorted and preserves the
 * template's cell formats.
 */
#include "editions/soil/storage_sheet.h"

#include "office/documents/word_processor.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/herkomst.h"
#include "schema/weeg.h"
#include "weighing/rules/records/parties.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <pugixml.hpp>

namespace quendral {
namespace {

// Row 10 above it holds the sum, so the weighings start at row 11.
constexpr int firstRow = 11;

/// The sheet of a workbook as cells by reference, kept in the order that the format asks for.
class SheetCells {
public:
    // The node is a handle into the XML document, which has to outlive this object.
    explicit SheetCells(pugi::xml_node sheetData) : m_data(sheetData) {}

    void text(const QString& reference, const QString& value)
    {
        pugi::xml_node cell = fresh(reference);
        // The text is held in the cell itself, so the workbook's table of shared strings needs no
        // new entry.
        cell.append_attribute("t") = "inlineStr";
        cell.append_child("is").append_child("t").text() = value.toUtf8().constData();
    }
    void number(const QString& reference, double value) { fresh(reference).append_child("v").text() = value; }
    /// A day number, in the template's format of the cell or else in the given one.
    void date(const QString& reference, double serial, int style)
    {
        pugi::xml_node cell = fresh(reference);
        // fresh() has already put back the template's format when there was one, and that wins. A
        // style of 0 means that no date format could be added, and the cell is left without one.
        if (!cell.attribute("s") && style > 0)
            cell.append_attribute("s") = style;
        cell.append_child("v").text() = serial;
    }
    void formula(const QString& reference, const QString& expression)
    {
        fresh(reference).append_child("f").text() = expression.toUtf8().constData();
    }

private:
    static int rowOf(const QString& reference)
    {
        // The first digit splits a reference: "K11" gives row 11 here and column "K" below.
        return reference.mid(reference.indexOf(QRegularExpression("[0-9]"))).toInt();
    }
    static QString columnOf(const QString& reference)
    {
        return reference.left(reference.indexOf(QRegularExpression("[0-9]")));
    }
    static bool columnBefore(const QString& a, const QString& b)
    {
        // A shorter name comes first, so "Z" is before "AA"; plain text order would put "AA"
        // before "B".
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }

    /// The cell emptied of what the template had in it, made where it was missing.
    pugi::xml_node fresh(const QString& reference)
    {
        // Finds the row, or the spot where it belongs. With rows 10 and 12 present, asking for row
        // 11 stops at 12 and inserts before it; a row past the last is appended.
        const int number = rowOf(reference);
        pugi::xml_node row;
        for (pugi::xml_node each : m_data.children("row")) {
            if (each.attribute("r").as_int() == number) {
                row = each;
                break;
            }
            if (each.attribute("r").as_int() > number) {
                row = m_data.insert_child_before("row", each);
                break;
            }
        }
        if (!row) {
            row = m_data.append_child("row");
        }
        // A row just made has no number yet; one that was found keeps its own.
        if (!row.attribute("r"))
            row.append_attribute("r") = number;
        pugi::xml_node cell;
        for (pugi::xml_node each : row.children("c")) {
            const QString at = QString::fromUtf8(each.attribute("r").value());
            if (at == reference) {
                cell = each;
                break;
            }
            // The cells are sorted by column, so the first one beyond the wanted column shows that
            // the cell is missing and marks where to insert it.
            if (columnBefore(columnOf(reference), columnOf(at))) {
                cell = row.insert_child_before("c", each);
                break;
            }
        }
        if (!cell)
            cell = row.append_child("c");
        const pugi::xml_attribute style = cell.attribute("s");
        // Copied, because the attribute that holds the text is removed below.
        const QByteArray kept = style ? QByteArray(style.value()) : QByteArray();
        while (cell.first_child())
            cell.remove_child(cell.first_child());
        // Removing all attributes also drops the old cell type: a number written into a cell still
        // marked as text would be misread. The reference and the format are then put back.
        while (cell.first_attribute())
            cell.remove_attribute(cell.first_attribute());
        cell.append_attribute("r") = reference.toUtf8().constData();
        if (!kept.isEmpty())
            cell.append_attribute("s") = kept.constData();
        return cell;
    }

    pugi::xml_node m_data;
};

/// Days since the spreadsheet's day zero, as its date cells hold them.
double serialDate(Date date)
{
    // 1 January 1900 gives 2 and 1 March 1900 gives 61, which matches the spreadsheet's own count
    // from that March on. An empty date gives 0.
    return date.isEmpty() ? 0 : static_cast<double>(QDate(1899, 12, 30).daysTo(date.toQDate()));
}

QByteArray xmlBytes(const pugi::xml_document& document)
{
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), qsizetype(size));
        }
    } writer;
    // The raw format adds no indents or line breaks; save() may call the writer several times, and
    // the pieces are appended in turn.
    document.save(writer, "", pugi::format_raw);
    return writer.bytes;
}

/// Adds a cell format that shows a day number as a date, in the spreadsheet's short form; 0 where there is no room.
int addDateStyle(std::vector<ArchiveFile>& parts)
{
    // Number format 14 is built into the file format, so it needs no definition of its own in the
    // styles.
    constexpr int shortDate = 14;
    const auto styles =
        std::find_if(parts.begin(), parts.end(), [](const ArchiveFile& part) { return part.path == "xl/styles.xml"; });
    pugi::xml_document document;
    if (styles == parts.end() || !document.load_buffer(styles->content.constData(), styles->content.size()))
        return 0;
    pugi::xml_node formats = document.child("styleSheet").child("cellXfs");
    if (!formats)
        return 0;
    const auto existing = formats.children("xf");
    // Cells refer to a format by its position from zero, so the count before the new one is added
    // is its index: with 5 formats present the new one is 5 and the count becomes 6.
    const int index = static_cast<int>(std::distance(existing.begin(), existing.end()));
    pugi::xml_node format = formats.append_child("xf");
    for (const char* zero : {"fontId", "fillId", "borderId", "xfId"})
        format.append_attribute(zero) = 0;
    format.append_attribute("numFmtId") = shortDate;
    format.append_attribute("applyNumberFormat") = 1;
    if (pugi::xml_attribute count = formats.attribute("count"))
        count = index + 1;
    // The changed styles go back into the caller's parts, and so into the archive written later.
    styles->content = xmlBytes(document);
    return index;
}

} // namespace

StorageSheet storageSheet(const QString& mergeProject, const QString& storagePlace)
{
    using StoragePlace = Grond_samenvoegproject_stockageplaatsen;
    // A storage place that is not found leaves the title at "LOT : "; its weighings are still
    // read.
    const StoragePlace place = find(StoragePlace::code, mergeProject, storagePlace).value_or(StoragePlace());
    StorageSheet sheet{.lot = "LOT : " + place.gss_omschrijving};
    for (const Weeg& wg : Cursor(Weeg::samenvoeg).range(Key(mergeProject, storagePlace))) {
        // Columns B, G and H are of the origin, also for a weighing that has none.
        const Herkomst origin = find(Herkomst::code, wg.wg_herkomst).value_or(Herkomst());
        sheet.rows.push_back({wg.wg_grond, origin.hk_werf, wg.wg_info4, wg.wg_nr, wg.wg_nrplaat,
                              customerName(wg.wg_klt), origin.hk_straat, origin.hk_pnr + ' ' + origin.hk_wpl,
                              wg.wg_wg1adat, wg.wg_info1, wg.wg_netto});
    }
    return sheet;
}

void writeStorageSheet(const QString& templatePath, const QString& target, const StorageSheet& content)
{
    // Holds the converted workbooks and is removed with them on return or on an error.
    QTemporaryDir work;
    WordProcessor office;
    const QString workbook = office.convert(templatePath, "xlsx", work.path());
    std::vector<ArchiveFile> parts = readZip(readFile(workbook));
    // This iterator points into parts, so no part may be added or removed while it is still
    // needed; addDateStyle() only changes the content of one.
    const auto sheet = std::find_if(parts.begin(), parts.end(),
                                    [](const ArchiveFile& part) { return part.path == "xl/worksheets/sheet1.xml"; });
    if (sheet == parts.end())
        throw Error(templatePath + ": het werkblad heeft geen eerste blad");
    pugi::xml_document document;
    if (!document.load_buffer(sheet->content.constData(), sheet->content.size()))
        throw Error(templatePath + ": het werkblad kan niet gelezen worden");
    pugi::xml_node data = document.child("worksheet").child("sheetData");
    if (!data)
        data = document.child("worksheet").append_child("sheetData");
    SheetCells cells(data);
    // The dates would otherwise show as the day numbers that the spreadsheet keeps.
    const int dateStyle = addDateStyle(parts);

    cells.text("A6", content.lot);
    int row = firstRow;
    for (const std::vector<Value>& values : content.rows) {
        for (std::size_t column = 0; column < values.size(); ++column) {
            // One letter is enough for the eleven columns: column 10 in row 11 gives "K11". This
            // arithmetic does not go beyond Z.
            const QString reference = QChar(u'A' + int(column)) + QString::number(row);
            const Value& value = values[column];
            if (value.type() == ValueType::Number)
                cells.number(reference, value.number().toDouble());
            else if (value.type() == ValueType::Date)
                cells.date(reference, serialDate(value.date()), dateStyle);
            else
                cells.text(reference, value.text().trimmed());
        }
        // Ends one past the last weighing: three of them fill rows 11 to 13, row becomes 14 and
        // K10 gets SUM(K11:K14). Without weighings K10 keeps what the template had.
        ++row;
    }
    // The sum reaches one row past the last weighing, as the sites' sheets have always had it.
    if (row > firstRow)
        cells.formula("K10", QString("SUM(K11:K%1)").arg(row));

    // Must come before the erase below, which can shift the parts and make the iterator invalid.
    sheet->content = xmlBytes(document);
    // What the template had computed is stale now; the spreadsheet program computes it again.
    std::erase_if(parts, [](const ArchiveFile& part) { return part.path == "xl/calcChain.xml"; });
    const QString filled = work.filePath("filled.xlsx");
    writeZip(filled, parts);
    // The target is replaced as the last step, so an error thrown earlier leaves an existing file
    // as it was.
    replaceFile(target, readFile(office.convert(filled, "xls", work.path())));
}

} // namespace quendral
