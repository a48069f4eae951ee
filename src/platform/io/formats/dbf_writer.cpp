/*
 * Writes rows of values as fixed-width records, with long texts in a second file of 512-byte
 * blocks. The constructor drafts the header, each addRow() appends one record, and finish() fills
 * in the counts and publishes. storedAs() decides how a field is stored, and both header() and
 * cell() follow it, so the widths declared in the header match the bytes in the rows. Memo cells
 * hold the number of the block where addMemo() put the text.
 */
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/record.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/dbf_layout.h"

#include <QtEndian>

namespace quendral {
namespace {

using namespace dbf;

constexpr int longestText = 254;
constexpr int widestNumber = 20;
constexpr char windows1252 = 3;

/// A field's type letter and width in the file; no width for one that is left out.
std::pair<char, int> storedAs(const Field& field)
{
    switch (field.type) {
    case FieldType::Text:
        // A text without a set width becomes a memo too, since its length has no known limit.
        if (field.width > 0 && field.width <= longestText)
            return {'C', field.width};
        [[fallthrough]];
    // Ten digits hold the highest block number that fits in 32 bits, 4,294,967,295.
    case FieldType::Memo: return {'M', 10};
    case FieldType::Integer:
    case FieldType::Decimal: return {'N', field.width > 0 ? std::min(field.width, widestNumber) : widestNumber};
    case FieldType::Logical: return {'L', 1};
    case FieldType::Date: return {'D', 8};
    case FieldType::DateTime: return {'C', 19};
    case FieldType::Blob: break;
    }
    // The zero width makes header() skip the field, and cell() adds nothing to the row for it.
    return {};
}

/// Names that fit are never the ones to be changed.
std::vector<QByteArray> storedNames(const std::vector<Field>& fields)
{
    // Places match those of the fields, including ones that are left out of the file, so their
    // names count as taken too.
    std::vector<QByteArray> names(fields.size());
    for (const bool fits : {true, false}) {
        for (size_t place = 0; place < fields.size(); ++place) {
            const QByteArray full = toWindows1252(fields[place].name.toUpper());
            if ((full.size() <= longestName) != fits)
                continue;
            QByteArray name = full.left(longestName);
            // The number replaces the tail, so the name stays within ten characters: CUSTOMER_NAME
            // becomes CUSTOMER_N, and CUSTOMER_NATION after it CUSTOMER_2.
            for (int number = 2; std::ranges::count(names, name) > 0; ++number)
                name = full.left(longestName - QByteArray::number(number).size()) + QByteArray::number(number);
            names[place] = name;
        }
    }
    return names;
}

} // namespace

DbfWriter::DbfWriter(const QString& path, std::vector<Field> fields) : m_fields(std::move(fields)), m_file(path)
{
    // This comes before header(), which picks the version byte by whether m_memos exists.
    if (std::ranges::any_of(m_fields, [](const Field& field) { return storedAs(field).first == 'M'; })) {
        const QFileInfo file(path);
        m_memos.emplace(file.dir().filePath(file.completeBaseName() + (file.suffix() == "DBF" ? ".DBT" : ".dbt")));
        // Block 0 is kept for the memo file's own header, so memos start at 1 and finish() can put
        // the next free block number here.
        m_memos->write(QByteArray(memoBlockSize, 0));
    }
    m_file.write(header());
}

QByteArray DbfWriter::header() const
{
    QByteArray bytes(entrySize, 0);
    // Starts at 1 for the deletion mark in front of each row.
    int rowSize = 1;
    const std::vector<QByteArray> names = storedNames(m_fields);
    for (size_t place = 0; const Field& field : m_fields) {
        QByteArray entry = names[place++].leftJustified(entrySize, 0);
        const auto [type, width] = storedAs(field);
        if (width == 0)
            continue;
        entry[typeAt] = type;
        entry[widthAt] = char(width);
        entry[decimalsAt] = char(type == 'N' ? field.decimals : 0);
        bytes += entry;
        rowSize += width;
    }
    bytes += endOfFields;
    // Both sizes are stored in 16 bits. Three fields make a header of 32 + 3 * 32 + 1 = 129 bytes;
    // 2047 fields would make 65,537, which is too many.
    if (std::max<qsizetype>(rowSize, bytes.size()) > std::numeric_limits<quint16>::max())
        throw FileError(m_file.target(), "te veel kolommen voor dit bestandstype");

    const Date day = today();
    bytes[0] = m_memos ? version3WithMemos : version3;
    // The year is stored in one byte, counted from 1900: 2026 becomes 126.
    bytes[1] = char(day.year() - 1900);
    bytes[2] = char(day.month());
    bytes[3] = char(day.day());
    qToLittleEndian(quint16(bytes.size()), bytes.data() + headerSizeAt);
    qToLittleEndian(quint16(rowSize), bytes.data() + rowSizeAt);
    bytes[codePageAt] = windows1252;
    return bytes;
}

void DbfWriter::addRow(const std::vector<Value>& values)
{
    // The leading space marks the row as not deleted. The row is built completely before it is
    // written, so a number that does not fit leaves no partial row in the table.
    QByteArray row = " ";
    for (size_t place = 0; const Field& field : m_fields)
        row += cell(field, values.at(place++));
    m_file.write(row);
    ++m_rows;
}

void DbfWriter::addRow(const Record& record)
{
    std::vector<Value> values;
    for (const Field& field : m_fields)
        values.push_back(record.get(field.name));
    addRow(values);
}

QByteArray DbfWriter::cell(const Field& field, const Value& given)
{
    const auto [type, width] = storedAs(field);
    const Value value = field.convert(given);
    switch (type) {
    case 'N': {
        const QByteArray digits = value.number().toString(field.decimals).toLatin1();
        // Cutting digits off would change the number, so this raises instead: 1234.50 takes seven
        // characters and does not fit a width of 5.
        if (digits.size() > width)
            throw FileError(m_file.target(),
                            QString("Het getal is te groot voor het veld\n%1: %2").arg(field.name, digits));
        return digits.rightJustified(width);
    }
    case 'L': return value.logical() ? "T" : "F";
    case 'D': return value.date().toCompact().toLatin1().leftJustified(width);
    case 'M': return addMemo(value.text()).rightJustified(width);
    case 'C':
        // The last argument cuts a text that is too long, which keeps all rows the same length.
        return toWindows1252(field.type == FieldType::DateTime ? value.dateTime().toIso() : value.text())
            .leftJustified(width, ' ', true);
    default: return {};
    }
}

QByteArray DbfWriter::addMemo(const QString& text)
{
    if (text.isEmpty())
        return {};
    // An end mark inside the text would cut the memo short when it is read, so it becomes a space.
    const QByteArray bytes = toWindows1252(text).replace(endOfText, ' ') + endOfText + endOfText;
    // Rounded up to whole blocks: 510 characters and two marks fill one block, 511 need two. If
    // the latter start at block 1, the next memo gets block 3.
    const auto blocks = quint32((bytes.size() + memoBlockSize - 1) / memoBlockSize);
    m_memos->write(bytes.leftJustified(qsizetype(blocks) * memoBlockSize, 0));
    return QByteArray::number(std::exchange(m_nextMemoBlock, m_nextMemoBlock + blocks));
}

void DbfWriter::finish(const StagedFile::LastWord& lastWord)
{
    // This moves the write position back to the start of the file, so it has to come after
    // everything that is appended.
    const auto setCount = [](StagedFile& file, qint64 at, quint32 count) {
        const quint32_le stored(count);
        file.draft().seek(at);
        file.write({reinterpret_cast<const char*>(&stored), sizeof stored});
    };
    m_file.write({&endOfText, 1});
    setCount(m_file, rowCountAt, m_rows);
    // The memos go first: whoever waits for the table then finds both.
    if (m_memos) {
        setCount(*m_memos, 0, m_nextMemoBlock);
        m_memos->publish(lastWord);
    }
    // The last word is asked once, before the first of the two files appears; if it raises,
    // neither does.
    m_file.publish(m_memos ? nullptr : lastWord);
}

} // namespace quendral
