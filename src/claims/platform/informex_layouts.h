#pragma once

// The fixed-column records of the claims platform, each declared once as a table of columns: where a field stands,
// the field it fills and how its characters become its value. The decoders read the returned blocks through these
// tables, and the calculation's parts are written by the message and the info pad and read back by the info pad
// through theirs.

#include "lib/dates/date_text.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dosschadegv.h"
#include "schema/dossiers.h"
#include "schema/wrakopk.h"

#include <QString>

#include <array>
#include <variant>
#include <vector>

namespace quendral::informex_layouts {

/// The blocks of a returned data record that have a layout of their own, beside the fields that the definitions place.
/// Every line of a data record begins with its block number in two digits.
namespace block {
inline constexpr int dateIn = 1;            ///< a project's: when the assignment came in
inline constexpr int brokerName = 4;        ///< a project's broker
inline constexpr int brokerPhone = 5;       ///< a project's broker's telephone
inline constexpr int ownCode = 6;           ///< the repairer's own code of the project
inline constexpr int registration = 12;     ///< the vehicle's registration data
inline constexpr int registrationMore = 13; ///< its second line, which holds the plate when it is filled
inline constexpr int earlierDamage = 19;    ///< one earlier damage case of the vehicle a line
inline constexpr int closingDate = 23;      ///< a project's closing date
inline constexpr int thirdParty = 28;       ///< a project's share paid by a third party
inline constexpr int wreckOffer = 41;       ///< one wreck offer, run on into the line after it
inline constexpr int nonStandard = 56;      ///< the calculation's non-standard operations, two a line
inline constexpr int standard = 57;         ///< its standard operations, three a line
inline constexpr int globalCodes = 58;      ///< its global codes, ten a line
inline constexpr int modelCode = 61;        ///< the Audatex model code
inline constexpr int versionCodes = 62;     ///< the Audatex version codes
/// The blocks that answer a request for a vehicle's data; the others of such an answer are passed over.
inline constexpr std::array vehicleAnswer{registration, 51, 52, 53, modelCode, versionCodes};
} // namespace block

/// Where the line of a dossier's platform number holds the dossier's kind letter.
inline constexpr int kindAt = 10;
/// The platform's code of the field that closes a dossier.
inline const QString closingCode = "98";
/// The model code of a dossier whose Audatex model the platform is yet to give.
inline const QString unknownModel = "999999";

/// How the characters of a column become its value, and the value its characters.
enum class Read {
    Text,       ///< trimmed; written filled with blanks
    Date,       ///< year, month and day (YYMMDD or YYYYMMDD)
    Number,     ///< a plain number, empty in a text field when blank; written filled with zeros
    Hundredths, ///< a number in hundredths
    Tenths,     ///< a number in tenths
    Time,       ///< HHMM, held as HH:MM
};

/// Positions count from 1 and include the last.
struct Columns {
    int from = 0;
    int to = 0;
    int width() const { return to - from + 1; }
};

template <class Rec>
using FieldOf = std::variant<QString Rec::*, Date Rec::*, Decimal Rec::*, int Rec::*>;

/// One field of a fixed-column record.
template <class Rec>
struct Column {
    Columns at;
    FieldOf<Rec> field;
    Read read = Read::Text;
    int signAt = 0;         ///< where a sign stands that negates the number when it is "-"; 0 when it has none
    QString blank = {};     ///< what a text field holds when its columns are blank
    bool whenGiven = false; ///< a blank or zero value leaves the field as it was
};

/// The layout of a block whose lines hold one entry or several side by side. An entry whose first column is blank is
/// no entry.
template <class Rec>
struct Layout {
    int block = 0;
    std::vector<int> offsets; ///< where each entry begins, counted from the line's own positions
    std::vector<Column<Rec>> columns;
    bool everyLine = false; ///< each line is an entry, whatever its first column holds
};

/// The characters at the columns, moved on by `offset`; blanks where the line is shorter.
QString charactersAt(const QString& line, Columns at, int offset = 0);
/// The number that the characters hold, negated by a sign "-".
Decimal numberIn(const QString& characters, Read read, QChar sign = u' ');
/// A number as the calculation's tables keep it: plain decimal text; empty for blank characters.
QString numberText(const QString& characters, Read read, QChar sign = u' ');
/// The characters that hold a number in the columns: its digits filled with zeros, its sign apart.
QString numberCharacters(Decimal number, Read read, int width);
/// A date as a block holds it: YYMMDD, or YYYYMMDD in eight columns.
QString dateCharacters(Date date, int width);

template <class Rec>
void readColumn(const Column<Rec>& column, const QString& line, int offset, Rec& rec)
{
    const QString characters = charactersAt(line, column.at, offset);
    const QChar sign = column.signAt ? charactersAt(line, {column.signAt, column.signAt}, offset).at(0) : QChar(u' ');
    std::visit(
        [&]<class T>(T Rec::*member) {
            T& field = rec.*member;
            if constexpr (std::is_same_v<T, QString>) {
                QString text = column.read == Read::Text   ? characters.trimmed()
                               : column.read == Read::Time ? characters.left(2) + ':' + characters.mid(2)
                                                           : numberText(characters, column.read, sign);
                if (text.isEmpty())
                    text = column.blank;
                if (!column.whenGiven || !text.isEmpty())
                    field = text;
            } else if constexpr (std::is_same_v<T, Date>) {
                const Date date = xCTOD(characters);
                if (!column.whenGiven || !date.isEmpty())
                    field = date;
            } else if constexpr (std::is_same_v<T, int>) {
                const int number = characters.trimmed().toInt();
                if (!column.whenGiven || number != 0)
                    field = number;
            } else {
                const Decimal number = numberIn(characters, column.read, sign);
                if (!column.whenGiven || !number.isZero())
                    field = number;
            }
        },
        column.field);
}

template <class Rec>
void writeColumn(const Column<Rec>& column, const Rec& rec, QString& line, int offset)
{
    const int from = column.at.from + offset, width = column.at.width();
    QString characters;
    bool negative = false;
    const auto number = [&](Decimal value) {
        negative = value < Decimal(0);
        characters = numberCharacters(column.signAt ? value.abs() : value, column.read, width);
    };
    std::visit(
        [&]<class T>(T Rec::*member) {
            const T& field = rec.*member;
            if constexpr (std::is_same_v<T, QString>) {
                if (field == column.blank)
                    characters.clear();
                else if (column.read == Read::Text)
                    characters = field;
                else if (column.read == Read::Time)
                    characters = QString(field).remove(u':');
                else
                    number(numberIn(field, Read::Number));
            } else if constexpr (std::is_same_v<T, Date>) {
                characters = dateCharacters(field, width);
            } else {
                number(Decimal(field));
            }
        },
        column.field);
    if (line.size() < from - 1 + width)
        line = line.leftJustified(from - 1 + width, u' ');
    line.replace(from - 1, width, characters.left(width).leftJustified(width, u' '));
    if (column.signAt) {
        if (line.size() < column.signAt + offset)
            line = line.leftJustified(column.signAt + offset, u' ');
        line[column.signAt + offset - 1] = negative ? u'-' : u' ';
    }
}

/// Reads the columns into the record, those of an entry at `offset`.
template <class Rec>
void readColumns(const std::vector<Column<Rec>>& columns, const QString& line, Rec& rec, int offset = 0)
{
    for (const Column<Rec>& column : columns)
        readColumn(column, line, offset, rec);
}

/// The entries of a line of the layout's block.
template <class Rec>
std::vector<Rec> readEntries(const Layout<Rec>& layout, const QString& line)
{
    std::vector<Rec> entries;
    for (const int offset : layout.offsets)
        if (layout.everyLine || !charactersAt(line, layout.columns.front().at, offset).trimmed().isEmpty())
            readColumns(layout.columns, line, entries.emplace_back(), offset);
    return entries;
}

/// A line of the layout's block, beginning with its number, that holds the entries side by side.
template <class Rec>
QString writeEntries(const Layout<Rec>& layout, const std::vector<Rec>& entries)
{
    QString line = QString::number(layout.block).rightJustified(2, u'0');
    for (size_t at = 0; at < entries.size() && at < layout.offsets.size(); ++at)
        for (const Column<Rec>& column : layout.columns)
            writeColumn(column, entries[at], line, layout.offsets[at]);
    return line;
}

// The returned blocks.

/// An earlier damage case; its principal is named by a platform number in the columns of `principalNumber`.
const Layout<Dosschadegv>& earlierDamage();
inline constexpr Columns principalNumber{16, 19};

/// A wreck offer, read as its line followed by the next one; its bidder is named by the platform number `ok_informnr`.
const Layout<Wrakopk>& wreckOffer();

const Layout<Dosauxgb>& globalCodes();
const Layout<Dosauxns>& nonStandardOperations();
const Layout<Dosauxst>& standardOperations();

/// What the registration data give the dossier, by the columns of the block 12 line. The plate is in the columns of
/// `ownPlate`, or in those of `plateMore` of the block 13 line when that holds more than its block number.
const std::vector<Column<Dossiers>>& registrationData();
inline constexpr Columns ownPlate{3, 8};
inline constexpr Columns plateMore{119, 125};
/// Where the block 13 line begins to hold data.
inline constexpr int registrationMoreData = 5;

inline constexpr Columns modelCode{3, 10};
/// The five version codes of two characters.
inline constexpr std::array versionCodes{3, 25, 47, 69, 91};

/// What a project's blocks say beside its fields.
struct ProjectBlocks {
    Date dateIn, closed;
    QString brokerName, brokerPhone, ownCode;
    Decimal thirdParty;
};
struct ProjectColumn {
    int block;
    Column<ProjectBlocks> column;
};
const std::vector<ProjectColumn>& projectBlocks();

// The calculation's parts, as the message and the info pad carry them: a code, "@", the value in its columns, "@".

/// How a value of a part is written.
enum class Write {
    AsStored, ///< filled with blanks to its width
    Upper,    ///< trimmed and in upper case
    Count,    ///< trimmed, filled with blanks
    Amount,   ///< trimmed, with the writer's decimal point, filled with blanks
};

template <class Rec>
struct PartColumn {
    Columns at; ///< `to` 0: the rest of the value
    QString Rec::*field;
    Write write = Write::AsStored;
    QString blank = {}; ///< written when the field is empty
};

template <class Rec>
struct Part {
    QString code;
    std::vector<PartColumn<Rec>> columns;
};

/// A global code and its value.
const Part<Dosauxgb>& globalCode();
/// A standard operation, then its part price, percentage and price per labour unit in parts of their own.
const Part<Dosauxst>& standardOperation();
const std::array<Part<Dosauxst>, 3>& standardPrices();
/// A non-standard operation, then its description, its reference and its labour in parts of their own.
const Part<Dosauxns>& otherOperation();
const std::array<Part<Dosauxns>, 3>& otherDetails();

/// The value of a part in its columns; amounts get `point` as their decimal point.
template <class Rec>
QString partValue(const Part<Rec>& part, const Rec& rec, QChar point);

/// Reads a part's value into the row: texts trimmed, numbers without the zeros that fill them.
template <class Rec>
void readPart(const Part<Rec>& part, const QString& value, Rec& rec);

/// The parts of a dossier's calculation: its global codes, standard operations and non-standard operations, in the
/// order in which they were stored; amounts written with `point`.
QString calculationParts(const QString& dossier, QChar point);

} // namespace quendral::informex_layouts
