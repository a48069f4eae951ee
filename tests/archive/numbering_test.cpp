/*
 * Checks how gaps in archived document numbers are found, first on index rows built in memory and
 * then through the print form on rows in the archive database.
 */
#include "archive/form_names.h"
#include "archive/lists/numbering.h"
#include "support/archive/archive_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The index rows of files numbered so, of company A unless a number says "B:".
std::vector<OdbcValues> filesNumbered(const QStringList& numbers)
{
    std::vector<OdbcValues> rows;
    int file = 0;
    for (const QString& number : numbers) {
        ++file;
        const bool ofB = number.startsWith("B:");
        rows.push_back({{"fileid", file}, {"name", "Maatschappij"}, {"data", ofB ? "B" : "A"}});
        rows.push_back({{"fileid", file}, {"name", "Document type"}, {"data", "AKF"}});
        // A "-" gives a file without a Document row, which is then numbered 0.
        if (number != "-")
            rows.push_back({{"fileid", file}, {"name", "Document"}, {"data", ofB ? number.mid(2) : number}});
    }
    return rows;
}

QList<qint64> missing(const QStringList& numbers)
{
    QList<qint64> first;
    for (const NumberedDocument& gap : missingNumbers(numberedDocuments(filesNumbered(numbers))))
        first << gap.docno;
    return first;
}

TEST(ArchiveNumbering, EachGapGivesItsFirstMissingNumber)
{
    // 9 and 10 are both missing, but a gap is reported by its first number only.
    EXPECT_THAT(missing({"7", "8", "11"}), ElementsAre(9));
    EXPECT_THAT(missing({"11", "7", "8"}), ElementsAre(9));
    EXPECT_THAT(missing({"7", "7", "8"}), IsEmpty());
    // Counted together, 2 and 5 would leave a gap at 3; each company has its own series.
    EXPECT_THAT(missing({"1", "2", "B:5", "B:6"}), IsEmpty());
    EXPECT_THAT(missing({"F 1/2", "-", "13"}), ElementsAre(1)); // 0, 12, 13
}

TEST(ArchiveNumbering, AFileTakesOnlyItsOwnIndexValues)
{
    std::vector<OdbcValues> rows = filesNumbered({"5", "6"});
    // Lands between the type and the number of file 1. The name ends in a blank and its value is
    // still taken, and file 2 must not inherit it.
    rows.insert(rows.begin() + 2, {{"fileid", 1}, {"name", "Leverancier "}, {"data", "000007"}});
    EXPECT_THAT(numberedDocuments(rows),
                ElementsAre(NumberedDocument{"A", 5, "AKF", "000007"}, NumberedDocument{"A", 6, "AKF", ""}));
}

struct NumberingLists : ArchiveTest {};

TEST_F(NumberingLists, TheGapsOfTheArchivedPurchaseInvoicesArePrinted)
{
    for (const auto& [id, number] : {std::pair{1, "7"}, {2, "8"}, {3, "11"}}) {
        runOdbc(archive, "insert into fileindex values (:id, :id, 'Document type', 'AKF', 1, null)", {{"id", id}});
        // 10 + id keeps these row ids, 11 to 13, clear of the 1 to 3 used above.
        runOdbc(archive, "insert into fileindex values (:row, :id, 'Document', :number, 2, null)",
                {{"row", 10 + id}, {"id", id}, {"number", number}});
    }
    open(forms::pelidorprint.name()).click("btOk");
    EXPECT_THAT(desk.lastLines().join(" ").toStdString(), testing::HasSubstr("9"));

    const FormDriver form = open(forms::pelidorprint.name());
    // No document of this type was inserted, so there is nothing to print and the form stays open.
    form.choose("sel_doctype", "Zendnota's").click("btOk");
    EXPECT_THAT(user.messages, ElementsAre("Niets af te drukken !"));
    EXPECT_TRUE(form.isOpen());
}

} // namespace
} // namespace quendral
