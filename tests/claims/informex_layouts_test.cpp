/*
 * Checks the column tables of the fixed-width blocks and of the calculation parts by writing
 * records and reading them back. For a block, fill makes the values, writeEntries and readEntries
 * carry them through one line, differences compares the records and clashes looks for positions
 * claimed twice. The parts take the same round trip through partValue and readPart. Literal
 * strings pin blank numbers, padding and the decimal sign, which a round trip alone would not
 * show.
 */
#include "claims/platform/informex_layouts.h"
#include "lib/text/numbers.h"

#include <gmock/gmock.h>

namespace quendral::informex_layouts {
namespace {

using testing::IsEmpty;

/// A value for a column that fills it, told apart per entry so that an entry read at another's place shows.
template <class Rec>
void fill(const Column<Rec>& column, int entry, Rec& rec)
{
    // Text is cut to the column so that it fills it exactly: width 4 gives ABCD for entry 0 and
    // BBCD for entry 1.
    const int width = column.at.width();
    std::visit(
        [&]<class T>(T Rec::*member) {
            T& field = rec.*member;
            if constexpr (std::is_same_v<T, QString>) {
                if (column.read == Read::Text)
                    field =
                        QString(QChar(u'A' + entry)) + QString("BCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").left(width - 1);
                else if (column.read == Read::Time)
                    field = "14:0" + QString::number(entry);
                else
                    field = (column.signAt ? "-" : "") + QString::number(entry + 1) +
                            (column.read == Read::Hundredths ? ".25" : "");
            } else if constexpr (std::is_same_v<T, Date>) {
                field = Date(2023, 4, 15 + entry);
            } else if constexpr (std::is_same_v<T, int>) {
                // Cut before adding, so width 2 gives 47 for entry 0 and 48 for entry 1.
                field = QString("4711").left(width).toInt() + entry;
            } else {
                field = xVAL(column.read == Read::Hundredths ? "123.45"
                             : column.read == Read::Tenths   ? "12.5"
                                                             : "7",
                             u'.') +
                        Decimal(entry);
            }
        },
        column.field);
}

/// The columns whose field differs between the records, by their first position.
template <class Rec>
std::vector<int> differences(const std::vector<Column<Rec>>& columns, const Rec& a, const Rec& b)
{
    std::vector<int> differ;
    for (const Column<Rec>& column : columns)
        std::visit(
            [&](auto member) {
                if (!(a.*member == b.*member))
                    differ.push_back(column.at.from);
            },
            column.field);
    return differ;
}

/// The positions of a line that two columns of its entries claim, or that lie beyond the line the decoder reads.
template <class Rec>
std::vector<int> clashes(const Layout<Rec>& layout, int width)
{
    // Indexed by position, which counts from 1, hence the extra element.
    std::vector<int> claimed(size_t(width + 1)), clash;
    // The range tests come before the index, so claimed is read and raised for positions 3 to
    // width alone; 1 and 2 belong to the block number.
    const auto claim = [&](int from, int to) {
        for (int at = from; at <= to; ++at)
            if (at < 3 || at > width || claimed[size_t(at)]++)
                clash.push_back(at);
    };
    for (const int offset : layout.offsets)
        for (const Column<Rec>& column : layout.columns) {
            // With offsets 0 and 65, a column at 3 to 5 claims 3 to 5 and 68 to 70.
            claim(column.at.from + offset, column.at.to + offset);
            if (column.signAt)
                claim(column.signAt + offset, column.signAt + offset);
        }
    return clash;
}

template <class Rec>
void expectRoundTrip(const Layout<Rec>& layout, int width)
{
    SCOPED_TRACE(layout.block);
    EXPECT_THAT(clashes(layout, width), IsEmpty());
    // One record for each offset, so every place in the line is filled and a wrong offset shows.
    std::vector<Rec> written(layout.offsets.size());
    for (size_t entry = 0; entry < written.size(); ++entry)
        for (const Column<Rec>& column : layout.columns)
            fill(column, int(entry), written[entry]);
    const QString line = writeEntries(layout, written);
    EXPECT_EQ(line.left(2).toInt(), layout.block);
    EXPECT_LE(line.size(), width);
    const std::vector<Rec> read = readEntries(layout, line);
    // The loop below indexes written by the entries read, so a difference in count has to stop
    // here.
    ASSERT_EQ(read.size(), written.size()) << line.toStdString();
    for (size_t entry = 0; entry < read.size(); ++entry)
        EXPECT_THAT(differences(layout.columns, written[entry], read[entry]), IsEmpty())
            << "entry " << entry << ": " << line.toStdString();
}

TEST(ReturnedBlocks, EachLayoutReadsBackWhatItWritesAndNoTwoColumnsShareAPosition)
{
    // A block line holds 132 characters; a wreck offer runs on into the line after it, without its block number.
    expectRoundTrip(earlierDamage(), 132);
    expectRoundTrip(wreckOffer(), 132 + 130);
    expectRoundTrip(globalCodes(), 132);
    expectRoundTrip(nonStandardOperations(), 132);
    expectRoundTrip(standardOperations(), 132);
    expectRoundTrip(Layout<Dossiers>{.block = block::registration, .offsets = {0}, .columns = registrationData()}, 132);
    // Each of these columns is a layout of its own, so clashes are looked for within one column,
    // not between them.
    for (const ProjectColumn& column : projectBlocks())
        expectRoundTrip(Layout<ProjectBlocks>{.block = column.block, .offsets = {0}, .columns = {column.column}}, 132);
}

TEST(ReturnedBlocks, AnEntryWithoutItsFirstColumnIsNoEntryAndBlankNumbersStayEmpty)
{
    Dosauxst only;
    only.au_bewerking = "REP";
    only.au_index = "0123";
    QString line = writeEntries(standardOperations(), {only});
    // Blanks up to the full width make the reader meet the price column as blank text, not as a
    // line that ends early.
    line = line.leftJustified(132, u' ');
    const std::vector<Dosauxst> read = readEntries(standardOperations(), line);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].au_prae, "") << "no price per labour unit, not 0";
    EXPECT_EQ(read[0].au_ae, "");
    // Positions 3 to 5, where the operation stands, are blank; the index 0001 at 6 to 9 does not
    // make an entry.
    EXPECT_THAT(readEntries(nonStandardOperations(), "56   0001"), IsEmpty()) << "no operation, no entry";
}

template <class Rec>
void expectPartRoundTrip(const Part<Rec>& part, const Rec& rec)
{
    SCOPED_TRACE(part.code.toStdString());
    Rec read;
    readPart(part, partValue(part, rec, u'.'), read);
    // The reader drops outer blanks, so the expected value is trimmed too.
    for (const PartColumn<Rec>& column : part.columns)
        EXPECT_EQ(read.*column.field, (rec.*column.field).trimmed()) << column.at.from;
}

TEST(CalculationParts, TheInfoPadReadsBackWhatTheMessageWrites)
{
    Dosauxgb global;
    global.au_code = "A1";
    global.au_waarde = "-123.45";
    expectPartRoundTrip(globalCode(), global);

    Dosauxst standard;
    standard.au_bewerking = "REP";
    standard.au_index = "0123";
    standard.au_ae = "12";
    standard.au_sleet = "10";
    standard.au_prond = "15.5";
    standard.au_prperc = "-20";
    standard.au_prae = "45";
    expectPartRoundTrip(standardOperation(), standard);
    for (const Part<Dosauxst>& price : standardPrices())
        expectPartRoundTrip(price, standard);

    Dosauxns other;
    other.au_bewerking = "XYZ";
    other.au_index = "0001";
    other.au_prijs = "100.5";
    other.au_oms = "LAMP";
    other.au_ref = "REF-15";
    other.au_ae = "2";
    other.au_sleet = "5";
    other.au_aeklas = "K";
    expectPartRoundTrip(otherOperation(), other);
    for (const Part<Dosauxns>& detail : otherDetails())
        expectPartRoundTrip(detail, other);

    // Empty labour and wear are sent as the platform expects them.
    EXPECT_EQ(partValue(standardOperation(), Dosauxst(), u'.'), QString(12, u' ') + "  0");
    EXPECT_EQ(partValue(otherDetails()[2], Dosauxns(), u'.'), "   0   0");
    // The price takes eight characters, 100,5 and three blanks, with the decimal sign that was
    // passed in.
    EXPECT_EQ(partValue(otherOperation(), other, u','), "XYZ0001100,5   ");
}

} // namespace
} // namespace quendral::informex_layouts
