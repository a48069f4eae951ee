/*
 * Turns the bytes of a table file and its memo file into fields and rows of typed values.
 * readDbf() loads the files and passes them to parseDbf(), which runs a DbfParser over views of
 * them: first the field entries in the header, then each row, cut up by the widths in those
 * entries. Offsets and sizes taken from the file are checked in part(), which throws Damaged;
 * parseDbf() turns that into a FileError. Values are copied out, so the result does not depend on
 * the buffers.
 */
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/dbf_layout.h"

#include <QtEndian>

namespace quendral {
namespace {

using namespace dbf;

/// Raised for anything that lies outside its file or is not what its type says.
struct Damaged {};

// A negative size is refused as well; memo() relies on that when a stored length is too small.
QByteArrayView part(QByteArrayView bytes, qint64 at, qint64 size)
{
    if (at < 0 || size < 0 || at + size > bytes.size())
        throw Damaged();
    return bytes.sliced(at, size);
}

template <typename Number>
Number little(QByteArrayView bytes, qint64 at = 0)
{
    return qFromLittleEndian<Number>(part(bytes, at, sizeof(Number)).data());
}

template <typename Number>
Number big(QByteArrayView bytes, qint64 at)
{
    // Swapping the little-endian reading gives the big-endian one on any host: the bytes 02 00
    // read as 2 and become 512.
    return qbswap(little<Number>(bytes, at));
}

/// The text up to its first NUL, without its padding.
QString textIn(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return trimRight(fromWindows1252(end < 0 ? bytes : bytes.first(end)));
}

FieldType typeFor(char letter)
{
    switch (letter) {
    case 'C':
    case 'V': return FieldType::Text;
    case 'M': return FieldType::Memo;
    case 'I': return FieldType::Integer;
    case 'N':
    case 'F':
    case 'Y': return FieldType::Decimal;
    case 'L': return FieldType::Logical;
    case 'D': return FieldType::Date;
    case 'T': return FieldType::DateTime;
    default: return FieldType::Blob;
    }
}

class DbfParser {
public:
    DbfParser(QByteArrayView table, QByteArrayView memos) : m_table(table), m_memos(memos) {}

    DbfTable parse() const
    {
        DbfTable result;
        const qint64 headerSize = little<quint16>(m_table, headerSizeAt);
        const qint64 rowSize = little<quint16>(m_table, rowSizeAt);
        std::vector<QByteArrayView> entries;
        // The end mark is looked for within the header's stated size, so a header without one ends
        // in Damaged instead of running on into the rows.
        for (qint64 at = entrySize; little<char>(part(m_table, 0, headerSize), at) != endOfFields; at += entrySize)
            result.fields.push_back(fieldOf(entries.emplace_back(part(m_table, at, entrySize))));

        // A row count higher than the file has room for fails in part() at the first row that is
        // not there.
        for (qint64 row = 0; row < little<quint32>(m_table, rowCountAt); ++row) {
            const QByteArrayView bytes = part(m_table, headerSize + row * rowSize, rowSize);
            if (little<char>(bytes) == deletedMark)
                continue;
            std::vector<Value>& values = result.rows.emplace_back();
            // Byte 0 of a row is its deletion mark, so the first field starts at 1. Widths are
            // read as unsigned: 254 would be negative in a signed char.
            for (qint64 at = 1; const QByteArrayView entry : entries) {
                values.push_back(valueOf(entry[typeAt], part(bytes, at, quint8(entry[widthAt]))));
                at += quint8(entry[widthAt]);
            }
        }
        return result;
    }

private:
    static Field fieldOf(QByteArrayView entry)
    {
        const char letter = entry[typeAt];
        // With this check, valueOf() can read the first byte of a logical field.
        if (entry[widthAt] == 0)
            throw Damaged();
        // Only for these types is the width a number of characters; the others report 0.
        const bool isWrittenOut = QByteArrayView("CVNF").contains(letter);
        return {textIn(entry.first(typeAt)).toLower(), typeFor(letter), isWrittenOut ? quint8(entry[widthAt]) : 0,
                quint8(entry[decimalsAt])};
    }

    Value valueOf(char letter, QByteArrayView bytes) const
    {
        switch (typeFor(letter)) {
        case FieldType::Text: return textIn(bytes);
        // Four bytes hold the block number in binary, a wider field holds it in digits. Blank
        // digits give 0, which means no memo.
        case FieldType::Memo: return memo(bytes.size() == 4 ? little<quint32>(bytes) : textIn(bytes).toUInt());
        case FieldType::Integer: return little<qint32>(bytes);
        case FieldType::Decimal:
            return letter == 'Y' ? Decimal::fromScaled(little<qint64>(bytes), 4) : numberIn(textIn(bytes));
        case FieldType::Logical: return QByteArrayView("TtYy").contains(bytes[0]);
        case FieldType::Date: return Date::fromIso(textIn(bytes));
        case FieldType::DateTime:
            // A day number is followed by the milliseconds of that day, rounded to whole seconds:
            // 52,204,999 becomes 52,205, or 14:30:05. The 500LL makes the sum 64 bits wide, so it
            // cannot wrap.
            return DateTime(Date(QDate::fromJulianDay(little<qint32>(bytes)))) +
                   std::chrono::seconds((little<quint32>(bytes, 4) + 500LL) / 1000);
        case FieldType::Blob: break;
        }
        return bytes.toByteArray();
    }

    static Decimal numberIn(const QString& text)
    {
        const auto number = isBlank(text) ? Decimal() : Decimal::parse(text);
        return number ? *number : throw Damaged();
    }

    QString memo(qint64 block) const
    {
        if (block == 0)
            return {};
        constexpr char version4WithMemos = '\x8B';
        // Version 3 stores no length: a memo runs to its end mark, or else to the end of the file.
        if (m_table[0] == version3WithMemos) {
            const QByteArrayView rest = part(m_memos, block * memoBlockSize, m_memos.size() - block * memoBlockSize);
            return fromWindows1252(rest.contains(endOfText) ? rest.first(rest.indexOf(endOfText)) : rest);
        }
        // The later forms have their block size in the header, and a length before each memo.
        if (m_table[0] == version4WithMemos) {
            // The length here counts its own 8 bytes of heading, which are taken off. The later
            // form below does not count them.
            const qint64 at = block * little<quint16>(m_memos, 20);
            return fromWindows1252(part(m_memos, at + 8, little<quint32>(m_memos, at + 4) - 8LL));
        }
        const qint64 at = block * big<quint16>(m_memos, 6);
        return fromWindows1252(part(m_memos, at + 8, big<quint32>(m_memos, at + 4)));
    }

    QByteArrayView m_table, m_memos;
};

} // namespace

Value DbfTable::value(size_t row, const QString& field) const
{
    const auto found = std::ranges::find(fields, field.toLower(), &Field::name);
    return found == fields.end() ? Value() : rows.at(row)[found - fields.begin()];
}

DbfTable parseDbf(QByteArrayView table, QByteArrayView memos, const QString& name)
{
    try {
        return DbfParser(table, memos).parse();
    } catch (const Damaged&) {
        throw FileError(name, "het tabelbestand is beschadigd of zijn memobestand ontbreekt");
    }
}

DbfTable readDbf(const QString& path)
{
    const QFileInfo file(path);
    QByteArray memos;
    // When both files exist the .dbt wins, being read last. Having neither is no error until a row
    // refers to a memo.
    for (const char* extension : {".fpt", ".dbt"}) {
        if (const QString beside = resolvePath(file.completeBaseName() + extension, file.absolutePath());
            QFile::exists(beside))
            memos = readFile(beside);
    }
    return parseDbf(readFile(path), memos, path);
}

} // namespace quendral
