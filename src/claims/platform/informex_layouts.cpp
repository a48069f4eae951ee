/*
 * Describes where values stand in the platform's blocks and in the info pad's parts, and converts
 * between those characters and record fields. The tables pair positions, counted from 1 with both
 * ends included, with pointers to record members, so generic code can serve different record
 * types. partValue() and readPart() use the same part tables in opposite directions, which keeps
 * writing and reading in step. calculationParts() walks a dossier's three operation tables and
 * writes their rows as parts.
 */
#include "claims/platform/informex_layouts.h"

#include "claims/platform/informex.h"
#include "claims/platform/informex_parts.h"
#include "lib/text/numbers.h"
#include "platform/db/data.h"

namespace quendral::informex_layouts {

// The offset shifts the columns to a repeated group: 3 to 4 with offset 13 are characters 16 and
// 17 of the line. A line that ends too early is filled up with blanks, so the result has the full
// width.
QString charactersAt(const QString& line, Columns at, int offset)
{
    return line.mid(at.from + offset - 1, at.width()).leftJustified(at.width(), u' ');
}

namespace {

// The factor of the implied decimals: numberIn() divides by it and numberCharacters() multiplies
// by it.
int scaleOf(Read read)
{
    return read == Read::Hundredths ? 100 : read == Read::Tenths ? 10 : 1;
}

} // namespace

// The characters carry no decimal point of their own: "00012345" read as Hundredths gives 123.45,
// and with sign "-" it gives -123.45. Another sign character leaves the number as it is.
Decimal numberIn(const QString& characters, Read read, QChar sign)
{
    Decimal number = xVAL(characters.trimmed(), u'.');
    if (const int scale = scaleOf(read); scale != 1)
        number = number / Decimal(scale);
    return sign == u'-' ? -number : number;
}

// Blanks give an empty text, so a value that was not given does not turn into a number.
QString numberText(const QString& characters, Read read, QChar sign)
{
    return characters.trimmed().isEmpty() ? QString() : xSTR(numberIn(characters, read, sign));
}

// The way back of numberIn(): 123.45 as Hundredths in width 8 becomes 12345 and then "00012345".
QString numberCharacters(Decimal number, Read read, int width)
{
    const Decimal scaled = number * Decimal(scaleOf(read));
    // A number that still has decimals after scaling, as 1.234 times 100 gives 123.4, is written
    // by xSTR() instead of being cut to a whole number. Neither way shortens a text that is wider
    // than the width.
    if (scaled.truncated() == scaled)
        return QString::number(scaled.toInt64()).rightJustified(width, u'0');
    return xSTR(scaled).rightJustified(width, u'0');
}

// A width of 8 or more gives the year four digits, a smaller one two: 5 March 2024 becomes
// "20240305" or "240305". An empty date gives an empty text, not blanks of that width.
QString dateCharacters(Date date, int width)
{
    return date.isEmpty() ? QString() : date.toQDate().toString(width >= 8 ? "yyyyMMdd" : "yyMMdd");
}

// The returned blocks, positions as the platform's description of its blocks gives them.

const Layout<Dosschadegv>& earlierDamage()
{
    using D = Dosschadegv;
    // The single offset 0 means that the columns are not repeated within a line. The table is
    // built at the first call and shared by later ones, so the returned reference stays valid.
    // Positions without a column, such as 16 to 19, are left unread.
    static const Layout<D> layout{.block = block::earlierDamage,
                                  .offsets = {0},
                                  .columns = {{{3, 9}, &D::sg_opdracht},
                                              {{10, 15}, &D::sg_aanstellingdt, Read::Date},
                                              {{20, 21}, &D::sg_mandaat},
                                              {{22, 35}, &D::sg_polis},
                                              {{36, 49}, &D::sg_schadenr},
                                              {{50, 55}, &D::sg_schadedat, Read::Date},
                                              {{56, 56}, &D::sg_uitslag},
                                              {{64, 71}, &D::sg_waarde, Read::Hundredths},
                                              {{72, 74}, &D::sg_duur, Read::Tenths},
                                              {{75, 81}, &D::sg_kmstand, Read::Number},
                                              {{82, 91}, &D::sg_schade},
                                              {{92, 96}, &D::sg_techcontrole}},
                                  .everyLine = true};
    return layout;
}

const Layout<Wrakopk>& wreckOffer()
{
    using W = Wrakopk;
    // ok_waarde has eight characters with two implied decimals, so it reaches 999999.99 at most.
    static const Layout<W> layout{.block = block::wreckOffer,
                                  .offsets = {0},
                                  .columns = {{{3, 5}, &W::ok_offnrinform},
                                              {{13, 18}, &W::ok_uitgifte, Read::Date},
                                              {{19, 22}, &W::ok_offuur, Read::Time},
                                              {{23, 31}, &W::ok_informnr},
                                              {{32, 61}, &W::ok_rlnaam},
                                              {{62, 91}, &W::ok_rlstraat},
                                              {{92, 95}, &W::ok_rlpnr},
                                              {{96, 120}, &W::ok_rlwpl},
                                              {{121, 130}, &W::ok_rltel},
                                              {{182, 216}, &W::ok_aanmerkingen},
                                              {{249, 256}, &W::ok_waarde, Read::Hundredths},
                                              {{257, 257}, &W::ok_declas},
                                              {{258, 258}, &W::ok_meld},
                                              {{259, 259}, &W::ok_mge}},
                                  .everyLine = true};
    return layout;
}

const Layout<Dosauxgb>& globalCodes()
{
    using A = Dosauxgb;
    // Ten groups stand in a line, 13 positions apart, and the columns describe the first. In the
    // second the code stands at 16 to 17 and the amount at 18 to 26. The amount's sign has a
    // position of its own behind it, 14 in the first group.
    static const Layout<A> layout{
        .block = block::globalCodes,
        .offsets = {0, 13, 26, 39, 52, 65, 78, 91, 104, 117},
        .columns = {{{3, 4}, &A::au_code},
                    {.at = {5, 13}, .field = &A::au_waarde, .read = Read::Hundredths, .signAt = 14}}};
    return layout;
}

const Layout<Dosauxns>& nonStandardOperations()
{
    using A = Dosauxns;
    // The first of the two groups ends at 66 and the second begins at 3 + 65 = 68. A column
    // widened past its group would take in characters of the next.
    static const Layout<A> layout{
        .block = block::nonStandard,
        .offsets = {0, 65},
        .columns = {{{3, 5}, &A::au_bewerking},
                    {{6, 9}, &A::au_index},
                    {.at = {10, 13}, .field = &A::au_ae, .read = Read::Number, .signAt = 14, .blank = "0"},
                    {{15, 33}, &A::au_oms},
                    {{34, 48}, &A::au_ref},
                    {{55, 57}, &A::au_sleet},
                    {{58, 58}, &A::au_aeklas},
                    {{59, 66}, &A::au_prijs, Read::Hundredths}}};
    return layout;
}

const Layout<Dosauxst>& standardOperations()
{
    using A = Dosauxst;
    // Three groups, 43 positions apart, so au_bewerking begins at 3, 46 and 89. The percentage is
    // the one column here with a sign position.
    static const Layout<A> layout{
        .block = block::standard,
        .offsets = {0, 43, 86},
        .columns = {{{3, 5}, &A::au_bewerking},
                    {{6, 9}, &A::au_index},
                    {{10, 13}, &A::au_ae, Read::Number},
                    {{14, 21}, &A::au_prae, Read::Hundredths},
                    {.at = {28, 30}, .field = &A::au_prperc, .read = Read::Number, .signAt = 31},
                    {{32, 34}, &A::au_sleet},
                    {{35, 42}, &A::au_prond, Read::Hundredths}}};
    return layout;
}

const std::vector<Column<Dossiers>>& registrationData()
{
    using D = Dossiers;
    // These columns come without a block or offsets, so the code that uses them has to bring the
    // right line itself. The first two are not marked whenGiven, unlike the rest.
    static const std::vector<Column<D>> columns{
        {{9, 28}, &D::ds_vmerkdiv},
        {{29, 42}, &D::ds_vmodeldiv},
        {.at = {43, 49}, .field = &D::ds_vpvg, .whenGiven = true},
        {.at = {50, 54}, .field = &D::ds_vcyclinder, .read = Read::Number, .whenGiven = true},
        {.at = {55, 58}, .field = &D::ds_vvermogen, .read = Read::Number, .whenGiven = true},
        {.at = {59, 59}, .field = &D::ds_vbrandst, .whenGiven = true},
        {.at = {60, 65}, .field = &D::ds_v1stgb, .read = Read::Date, .whenGiven = true},
        {.at = {66, 71}, .field = &D::ds_vlaatstegb, .read = Read::Date, .whenGiven = true},
    };
    return columns;
}

const std::vector<ProjectColumn>& projectBlocks()
{
    using P = ProjectBlocks;
    // Each entry names its own block, because a project's values are spread over several blocks;
    // they come together in one ProjectBlocks.
    static const std::vector<ProjectColumn> columns{
        {block::dateIn, {{12, 17}, &P::dateIn, Read::Date}},
        {block::brokerName, {{75, 104}, &P::brokerName}},
        {block::brokerPhone, {{34, 43}, &P::brokerPhone}},
        {block::ownCode, {{52, 65}, &P::ownCode}},
        {block::closingDate, {{50, 55}, &P::closed, Read::Date}},
        {block::thirdParty, {{11, 16}, &P::thirdParty, Read::Number}},
    };
    return columns;
}

// The calculation's parts.

const Part<Dosauxgb>& globalCode()
{
    using A = Dosauxgb;
    // An end of 0 means the rest of the value, so the amount may have any length. Code "XY" with
    // amount "12.5" is written as "XY12.5".
    static const Part<A> part{"M5", {{{1, 2}, &A::au_code}, {{3, 0}, &A::au_waarde, Write::Amount}}};
    return part;
}

const Part<Dosauxst>& standardOperation()
{
    using A = Dosauxst;
    // Position 12 belongs to no column and is written as a blank. The texts at the end of the last
    // two columns stand in for an empty field: the four blanks read back as empty, "  0" reads
    // back as "0".
    static const Part<A> part{"N1",
                              {{{1, 3}, &A::au_bewerking},
                               {{4, 7}, &A::au_index},
                               {{8, 11}, &A::au_ae, Write::Count, "    "},
                               {{13, 15}, &A::au_sleet, Write::Count, "  0"}}};
    return part;
}

const std::array<Part<Dosauxst>, 3>& standardPrices()
{
    using A = Dosauxst;
    // calculationParts() unpacks this array by place, so the order N3, N4, N5 ties each part to
    // its own test there. Reading finds a part by its code and does not depend on the order.
    static const std::array<Part<A>, 3> parts{Part<A>{"N3", {{{1, 0}, &A::au_prond, Write::Amount}}},
                                              Part<A>{"N4", {{{1, 0}, &A::au_prperc, Write::Amount}}},
                                              Part<A>{"N5", {{{1, 0}, &A::au_prae, Write::Amount}}}};
    return parts;
}

const Part<Dosauxns>& otherOperation()
{
    using A = Dosauxns;
    // The price travels in the operation's own part here and is held to eight positions, whereas a
    // standard operation has separate parts for its prices.
    static const Part<A> part{
        "P1", {{{1, 3}, &A::au_bewerking}, {{4, 7}, &A::au_index}, {{8, 15}, &A::au_prijs, Write::Amount}}};
    return part;
}

const std::array<Part<Dosauxns>, 3>& otherDetails()
{
    using A = Dosauxns;
    // In P5 au_aeklas takes everything from position 9, so the two counts before it need their
    // full width. The texts for empty fields keep it in place.
    static const std::array<Part<A>, 3> parts{Part<A>{"P2", {{{1, 0}, &A::au_oms, Write::Upper}}},
                                              Part<A>{"P4", {{{1, 15}, &A::au_ref}}},
                                              Part<A>{"P5",
                                                      {{{1, 4}, &A::au_ae, Write::Count, "   0"},
                                                       {{6, 8}, &A::au_sleet, Write::Count, "  0"},
                                                       {{9, 0}, &A::au_aeklas}}}};
    return parts;
}

template <class Rec>
QString partValue(const Part<Rec>& part, const Rec& rec, QChar point)
{
    // Columns have to be listed from left to right, because each text is appended behind what is
    // already there.
    QString value;
    for (const PartColumn<Rec>& column : part.columns) {
        const QString& field = rec.*column.field;
        QString text;
        // The text for an empty field goes before the way of writing; without one, an empty field
        // goes through the branches below.
        if (field.trimmed().isEmpty() && !column.blank.isEmpty())
            text = column.blank;
        else if (column.write == Write::AsStored)
            text = field;
        else if (column.write == Write::Upper)
            text = field.trimmed().toUpper();
        else if (column.write == Write::Count)
            text = field.trimmed();
        else
            text = field.trimmed().replace(u'.', point);
        // A column without an end is not padded and has to be the last one, since its length
        // varies.
        if (column.at.to)
            text = informex_parts::padded(text, column.at.width());
        // Fills the gap before a column: N1 has 11 characters when its last column starts at 13,
        // so one blank is added first.
        value = value.leftJustified(column.at.from - 1, u' ') + text;
    }
    return value;
}

// The way back of partValue(). It overwrites the field of each column, with an empty text where
// the value is too short to reach it.
template <class Rec>
void readPart(const Part<Rec>& part, const QString& value, Rec& rec)
{
    for (const PartColumn<Rec>& column : part.columns) {
        // Positions count from 1 and mid() from 0; a length of -1 takes the rest. With the M5
        // columns "XY0012.50" is split into "XY" and "0012.50", and infZero() then makes the
        // amount "12.50".
        const QString text = value.mid(column.at.from - 1, column.at.to ? column.at.width() : -1).trimmed();
        const bool number = column.write == Write::Count || column.write == Write::Amount;
        rec.*column.field = number ? infZero(text) : text;
    }
}

// The templates are defined in this file, so other files can link to them for the record types
// named here. A further record type needs its own pair of lines.
template QString partValue(const Part<Dosauxgb>&, const Dosauxgb&, QChar);
template QString partValue(const Part<Dosauxst>&, const Dosauxst&, QChar);
template QString partValue(const Part<Dosauxns>&, const Dosauxns&, QChar);
template void readPart(const Part<Dosauxgb>&, const QString&, Dosauxgb&);
template void readPart(const Part<Dosauxst>&, const QString&, Dosauxst&);
template void readPart(const Part<Dosauxns>&, const QString&, Dosauxns&);

namespace {

template <class Rec>
QString written(const Part<Rec>& part, const Rec& rec, QChar point)
{
    // noAt() works on the finished value, because an "@" in a free text such as au_oms would be
    // read as the end of that value.
    return informex_parts::part(part.code, informex_parts::noAt(partValue(part, rec, point)));
}

} // namespace

// The order matters to the reader: a detail belongs to the operation just before it, so details
// follow their operation directly.
QString calculationParts(const QString& dossier, QChar point)
{
    QString text;
    for (const Dosauxgb& row : Cursor(Dosauxgb::code).range(dossier))
        if (!row.au_code.trimmed().isEmpty())
            text += written(globalCode(), row, point);
    for (const Dosauxst& row : Cursor(Dosauxst::code).range(dossier)) {
        // An operation without its code or index is left out together with its prices, which would
        // otherwise be read as those of the operation before.
        if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
            continue;
        text += written(standardOperation(), row, point);
        const auto& [partPrice, percentage, unitPrice] = standardPrices();
        // An empty price or percentage gets no part at all, so the number of parts behind an N1
        // differs from row to row.
        if (!row.au_prond.trimmed().isEmpty())
            text += written(partPrice, row, point);
        if (!row.au_prperc.trimmed().isEmpty())
            text += written(percentage, row, point);
        // A price per labour unit goes only with an operation that counts no labour units.
        if (row.au_ae.trimmed().isEmpty() && !row.au_prae.trimmed().isEmpty())
            text += written(unitPrice, row, point);
    }
    for (const Dosauxns& row : Cursor(Dosauxns::code).range(dossier)) {
        if (row.au_bewerking.trimmed().isEmpty() || row.au_index.trimmed().isEmpty())
            continue;
        text += written(otherOperation(), row, point);
        // Unlike the prices above, these details are written without a test for empty fields.
        for (const Part<Dosauxns>& detail : otherDetails())
            text += written(detail, row, point);
    }
    return text;
}

} // namespace quendral::informex_layouts
