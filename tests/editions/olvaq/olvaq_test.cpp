/*
 * Tests the exchange of files with the central system in both directions, without forms. OlvaqTest
 * delivers fixed-column files and checks what importCentralFile makes of them in the tables;
 * TransferTest stores weighings and compares the written files column by column. Two rules return
 * throughout: a file or weighing that cannot be handled stays for a next run, and a refused run
 * changes nothing. The mark wg_transfer ties the runs together, as it keeps a sent weighing out of
 * the next export until it is re-activated.
 */
#include "editions/olvaq/central_files.h"
#include "editions/olvaq/transfer_files.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/olvaq_product_clausules.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/popx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo_olvaq.h"
#include "schema/vervoerswijze.h"
#include "schema/weeg.h"
#include "schema/weeg_produkten.h"
#include "support/lib/dossier_test.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

using testing::ElementsAre;

/// A line of fixed columns, with its fields at their 1-based columns.
class Line {
public:
    // Fills up with spaces when the line is still too short, then overwrites from the column on.
    // After at(1, "42").at(21, "Janssens") the line has 28 characters, with blanks at 3 to 20. A
    // single space at a high column fixes the length of a line that ends in blanks.
    Line& at(int column, const QString& text)
    {
        if (m_text.size() < column - 1 + text.size())
            m_text.resize(column - 1 + text.size(), ' ');
        m_text.replace(column - 1, text.size(), text);
        return *this;
    }
    operator QString() const { return m_text; }

private:
    QString m_text;
};

// Each test starts with an existing, empty folder for the central files.
struct OlvaqTest : DossierTest {
    QString folder = dossier.homePath("central");

    OlvaqTest() { QDir().mkpath(folder); }

    // Ends each line, the last one too, with a line break and writes in Windows-1252; no lines
    // give an empty file. Returns the path, so that a test can see whether the file was removed.
    QString deliver(CentralFile kind, const QStringList& lines)
    {
        return dossier.writeFile(QDir(folder).filePath(centralFileName(kind)),
                                 toWindows1252(lines.join("\r\n") + (lines.isEmpty() ? "" : "\r\n")));
    }
    CentralImport read(CentralFile kind, CentralImportOptions options = {})
    {
        return importCentralFile(folder, kind, options);
    }
    // Reads from the transfer folder, not from the one used by deliver. Empty parts are skipped,
    // so the break after the last line does not count as a line.
    QStringList file(const QString& name) const
    {
        const QString path = QDir(dossier.homePath("transfer")).filePath(name);
        return fromWindows1252(readFile(path)).split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(OlvaqTest, CustomersComeInWholeAndThoseNotInTheFileGoOutOfUse)
{
    // Postcode 9000 is known and 1234 is not, which decides below where the postcode of a customer
    // ends up.
    Popx post;
    post.po_num = "9000";
    post.po_nam = "GENT";
    insert(post);
    Klpx old;
    old.kl_cod = "000042";
    old.kl_nam = "OUD";
    old.kl_email = "oud@example.be";
    // Starts as B, out of use, and must come back as G because the file names the customer.
    // Customer 000099 goes the other way.
    old.kl_klstatus = "B";
    insert(old);
    Klpx gone;
    gone.kl_cod = "000099";
    gone.kl_nam = "WEG";
    gone.kl_klstatus = "G";
    insert(gone);

    const QString path =
        deliver(CentralFile::Customers,
                {Line().at(1, "42").at(21, "Janssens").at(51, "Kerkstraat 1").at(81, "9000").at(101, "Gent"),
                 Line().at(1, "1234567").at(21, "Peeters").at(81, "1234").at(101, "Elders")});
    const CentralImport done = read(CentralFile::Customers);
    EXPECT_TRUE(done.found && done.refusal.isEmpty()) << done.refusal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // Read in order of code: 000042, 000099, 234567.
    std::vector<Klpx> customers = Cursor(Klpx::code).all();
    ASSERT_EQ(customers.size(), 3u);
    // The file gives the whole customer: what it lacks is emptied.
    EXPECT_EQ(std::tuple(customers[0].kl_cod, customers[0].kl_nam, customers[0].kl_opv, customers[0].kl_email,
                         customers[0].kl_pnr, customers[0].kl_wpl, customers[0].kl_klstatus),
              std::tuple("000042", "Janssens", "Janssens", "", "9000", "Gent", "G"));
    EXPECT_EQ(customers[1].kl_klstatus, "B");
    // Of the seven digits 1234567 the last six remain. The unknown postcode is not lost: it goes
    // in front of the town, and the postcode field stays empty.
    EXPECT_EQ(std::tuple(customers[2].kl_cod, customers[2].kl_pnr, customers[2].kl_wpl),
              std::tuple("234567", "", "1234 Elders"));

    // A customer in use elsewhere stops the file: nothing changes and it stays for the next run.
    deliver(CentralFile::Customers, {Line().at(1, "42").at(21, "Anders")});
    // Holds the record until the end of the test, so the import below meets a customer in use.
    const Lock held(customers[0]);
    const CentralImport refused = read(CentralFile::Customers);
    EXPECT_FALSE(refused.refusal.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Cursor(Klpx::code).firstRecord()->kl_nam, "Janssens");
    // Customer 234567 is missing from the second file, yet it is still G: taking customers out of
    // use was also left undone.
    EXPECT_EQ(Cursor(Klpx::code).lastRecord()->kl_klstatus, "G");

    // A file that was not delivered is reported as not found.
    EXPECT_FALSE(read(CentralFile::Silos).found);
}

TEST_F(OlvaqTest, ProductsByTheFilterAndTheirClausesInTheirOrder)
{
    // Product 150 is marked with pro_olvaq_artikel and 300 is not. That is the difference when the
    // clauses come in: the old text of 150 goes, the info of 300 stays.
    Produkt known;
    known.pro_cod = "150";
    known.pro_naam = "OUD";
    known.pro_olvaq_artikel = true;
    known.pro_info = "oude clausule\n";
    insert(known);
    Praanv other;
    other.av_code = "300";
    other.av_oms = "BUITEN FILTER";
    other.av_info = "eigen info";
    insert(other);

    deliver(CentralFile::Products, {Line().at(1, "150").at(21, "Tarwe").at(61, "kg").at(71, "ton"),
                                    Line().at(1, "160").at(21, "Gerst"), Line().at(1, "300").at(21, "Mais")});
    // With updateOnly, product 160 falls within 100 to 199 but is not made, as it does not exist
    // yet. Product 300 exists but lies outside the range, so it goes out of use although the file
    // names it.
    EXPECT_TRUE(
        read(CentralFile::Products, {.productsFrom = 100, .productsTo = 199, .updateOnly = true}).refusal.isEmpty());
    const Produkt wheat = *find(Produkt::code, QString("150"));
    EXPECT_EQ(std::tuple(wheat.pro_naam, wheat.pro_verkoopeenheid_aantal, wheat.pro_verkoopeenheid_prijs,
                         wheat.pro_buiten_gebruik, wheat.pro_info),
              std::tuple("Tarwe", "kg", "ton", false, "oude clausule\n"));
    // Not made anew, and out of the filter: out of use.
    EXPECT_FALSE(find(Produkt::code, QString("160")));
    EXPECT_TRUE(find(Praanv::code, QString("300"))->av_buiten_gebruik);

    // Without options the range and updateOnly no longer hold 160 back: it is made now. Product
    // 150 is missing from this file and goes out of use.
    deliver(CentralFile::Products, {Line().at(1, "160").at(21, "Gerst")});
    read(CentralFile::Products);
    EXPECT_EQ(find(Prafvoer::code, QString("160"))->av_oms, "Gerst");
    EXPECT_TRUE(find(Produkt::code, QString("150"))->pro_buiten_gebruik);

    // The lines come out of order and number 2 comes twice. The info is put together by number,
    // and the later text of number 2 replaces the earlier one, so two clauses remain.
    deliver(CentralFile::Clauses,
            {Line().at(1, "160").at(21, "2").at(27, "tweede"), Line().at(1, "160").at(21, "1").at(27, "eerste"),
             Line().at(1, "160").at(21, "2").at(27, "tweede, herzien")});
    EXPECT_TRUE(read(CentralFile::Clauses).refusal.isEmpty());
    EXPECT_EQ(find(Prafvoer::code, QString("160"))->av_info, "eerste\ntweede, herzien\n");
    EXPECT_EQ(find(Produkt::code, QString("160"))->pro_info, "eerste\ntweede, herzien\n");
    // The clauses of the central system replace those that it gave before, and leave other products' info alone.
    EXPECT_EQ(find(Produkt::code, QString("150"))->pro_info, "");
    EXPECT_EQ(find(Praanv::code, QString("300"))->av_info, "eigen info");
    EXPECT_EQ(Cursor<Olvaq_product_clausules>().count(), 2);

    // The amount is right-aligned in 12 positions from column 11, in thousandths.
    deliver(CentralFile::Tariffs, {Line().at(1, "T1").at(11, QString("12500").rightJustified(12))});
    deliver(CentralFile::Silos, {Line().at(1, "7").at(11, "160"), Line().at(1, "8").at(11, "999")});
    read(CentralFile::Tariffs);
    read(CentralFile::Silos);
    EXPECT_EQ(find(Vervoerswijze::code, QString("T1"))->vw_kost, 12.5_d);
    EXPECT_EQ(find(Silo_olvaq::code, QString("000007"))->sa_produkt_naam, "Gerst");
    // A silo with an unknown product is still taken in, under a name that says so.
    EXPECT_EQ(find(Silo_olvaq::code, QString("000008"))->sa_produkt_naam, "Onbekend artikel");
}

struct TransferTest : OlvaqTest {
    QString transfer = dossier.homePath("transfer");

    TransferTest() { QDir().mkpath(transfer); }

    // Stores a completed weighing with a fixed customer, date and remark, and returns it so that a
    // test can change it and update the row.
    Weeg weighing(const QString& code, int soort, const QString& nr, Decimal net, const QString& product)
    {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_soort = soort;
        wg.wg_nr = nr;
        wg.wg_status = WeegStatus::Complete;
        wg.wg_klt = "000420";
        wg.wg_datum = Date(2026, 12, 28);
        wg.wg_info2 = "partij 7";
        wg.wg_prod = product;
        wg.wg_netto = net;
        insert(wg);
        return wg;
    }
    void clause(const QString& product, int number, const QString& text)
    {
        Olvaq_product_clausules clause;
        clause.cl_product = product;
        clause.cl_volgnummer = number;
        clause.cl_tekst = text;
        insert(clause);
    }
};

TEST_F(TransferTest, GrainWeighedInIsWrittenOnceWithItsQuality)
{
    Weeg wg = weighing("W1", Soort::Aanvoer, "001234", 12'345, "TARWE");
    wg.wg_prijs = 0.125_d;
    update(wg);
    Olvaq_weeg_orders grain;
    grain.wg_code = "W1";
    grain.wg_vochtgehalte = 14.5_d;
    grain.wg_valgetal = 320;
    grain.wg_silo_olvaq = "000007";
    insert(grain);
    // Numbers of one and of three digits, to test how a clause number is filled up: at least two
    // digits, right-aligned in six positions, so "    07" and "   120".
    clause("TARWE", 7, "Vrij van GGO");
    clause("TARWE", 120, "Volgens contract");

    // Outgoing weighings are asked for too, but there are none. That gives a notice and not a
    // refusal, and the incoming one is still written.
    const TransferRun run = exportTransferFiles(transfer, {.incoming = true, .outgoing = true});
    EXPECT_EQ(run.refusal, "");
    EXPECT_EQ(run.exported, 1);
    EXPECT_THAT(run.notices, ElementsAre("Geen afvoer te exporteren !"));
    // Number and customer lose their leading zeros: 001234 becomes 1234 and 000420 becomes 420.
    // The date is written as day, month and year without separators.
    EXPECT_THAT(file("WBAhoofd.txt"),
                ElementsAre(Line().at(1, "1234").at(21, "420").at(41, "28122026").at(49, "partij 7").at(98, " ")));
    // Numbers have no decimal point. The net of 12,345 is in hundredths, 1234500 filled up to 11
    // digits; the price 0.125 in thousandths, 125 in 12 digits. From column 64 on, moisture 14.5
    // is 1450, followed by zeros for the values that were not given, and 320 at column 84 is
    // 32000.
    EXPECT_THAT(file("WBALijn.txt"), ElementsAre(Line()
                                                     .at(1, "1234")
                                                     .at(21, "TARWE")
                                                     .at(41, "00001234500")
                                                     .at(52, "000000000125")
                                                     .at(64, "14500000000000000000")
                                                     .at(84, "32000")
                                                     .at(99, "000007")
                                                     .at(123, " ")));
    EXPECT_THAT(
        file("WBAClaus.txt"),
        ElementsAre(Line().at(1, "1234").at(21, "TARWE").at(37, "    07").at(43, "Vrij van GGO").at(92, " "),
                    Line().at(1, "1234").at(21, "TARWE").at(37, "   120").at(43, "Volgens contract").at(92, " ")));
    EXPECT_TRUE(find(Weeg::code, QString("W1"))->wg_transfer);

    // A second run finds nothing more, and leaves the files as they are.
    const TransferRun again = exportTransferFiles(transfer, {.incoming = true});
    EXPECT_THAT(again.notices, ElementsAre("Geen aanvoer te exporteren !"));
    EXPECT_EQ(file("WBALijn.txt").size(), 1);

    // Sent again after a re-activation: the files grow.
    EXPECT_EQ(reactivateTransfers(Soort::Aanvoer, Date(2026, 12, 1), Date(2026, 12, 31)), 1);
    EXPECT_EQ(exportTransferFiles(transfer, {.incoming = true}).exported, 1);
    EXPECT_EQ(file("WBALijn.txt").size(), 2);
}

TEST_F(TransferTest, OutgoingAndInternalWeighingsShareTheirFiles)
{
    Prafvoer sold;
    sold.av_code = "MEEL";
    sold.av_verkoopeenheid_aantal = "zak";
    sold.av_verkoopeenheid_prijs = "EUR/zak";
    insert(sold);
    Produkt bag;
    bag.pro_cod = "ZAK";
    bag.pro_verkoopeenheid_aantal = "st";
    insert(bag);
    clause("ZAK", 1, "Retour");
    weighing("W2", Soort::Afvoer, "001235", 12'345, "MEEL");
    // Product NIET must not turn up in the files. An internal weighing takes its products from the
    // rows under wg_produkten_id, here one row for ZAK.
    Weeg pickUp = weighing("W3", Soort::Intern, "000077", 0, "NIET");
    pickUp.wg_produkten_id = "P1";
    update(pickUp);
    Weeg_produkten line;
    line.wp_id = "P1";
    line.wp_produkt = "ZAK";
    line.wp_aantal = 3;
    line.wp_prijs = 2.5_d;
    insert(line);

    EXPECT_EQ(exportTransferFiles(transfer, {.outgoing = true, .internal = true}).exported, 2);
    // Unlike the header for incoming grain, this one keeps the leading zeros of the number, while
    // the customer still loses them.
    EXPECT_THAT(file("WBVhoofd.txt"),
                ElementsAre(Line().at(1, "001235").at(31, "420").at(51, "28122026").at(59, "partij 7").at(108, " "),
                            Line().at(1, "000077").at(31, "420").at(51, "28122026").at(59, "partij 7").at(108, " ")));
    // Quantities and prices are filled up with blanks here, not zeros: 3 bags are 300 in
    // hundredths and 2.5 is 2500 in thousandths. The units of the sold product come from Prafvoer,
    // those of the bag from Produkt.
    EXPECT_THAT(file("WBVLijn.txt"), ElementsAre(Line()
                                                     .at(1, "001235")
                                                     .at(31, "MEEL")
                                                     .at(51, "    1234500")
                                                     .at(62, "zak")
                                                     .at(72, "           0")
                                                     .at(84, "EUR/zak")
                                                     .at(94, "N"),
                                                 Line()
                                                     .at(1, "000077")
                                                     .at(31, "ZAK")
                                                     .at(51, "        300")
                                                     .at(62, "st")
                                                     .at(72, "        2500")
                                                     .at(94, "N")));
    // The clause file writes the number as 77, although the header and the line of the same
    // weighing have 000077.
    EXPECT_THAT(file("WBVClaus.txt"),
                ElementsAre(Line().at(1, "77").at(31, "ZAK").at(47, "    01").at(53, "Retour").at(102, " ")));
}

TEST_F(TransferTest, AWeighingThatDoesNotFitOrIsInUseWaitsAndAFailedWriteMarksNothing)
{
    Weeg wide = weighing("W1", Soort::Aanvoer, "000001", 10, "TARWE");
    Olvaq_weeg_orders grain;
    grain.wg_code = "W1";
    // In hundredths 100 is 10000, five digits where the column has four. The weighing is left out
    // instead of being written with its columns shifted.
    grain.wg_vochtgehalte = 100;
    insert(grain);
    const Weeg held = weighing("W2", Soort::Aanvoer, "000002", 10, "TARWE");
    weighing("W3", Soort::Aanvoer, "000003", 10, "TARWE");
    // Optional, so that the lock can be released halfway through the test.
    std::optional<Lock> lock = Lock::tryTake(held);

    const TransferRun run = exportTransferFiles(transfer, {.incoming = true});
    // Only W3 goes out. The other two are reported and keep their mark unset, so a later run can
    // take them.
    EXPECT_EQ(run.exported, 1);
    EXPECT_EQ(run.notices.size(), 2);
    ASSERT_EQ(file("WBAhoofd.txt").size(), 1);
    EXPECT_TRUE(file("WBAhoofd.txt")[0].startsWith("3   "));
    EXPECT_FALSE(find(Weeg::code, QString("W1"))->wg_transfer);
    EXPECT_FALSE(find(Weeg::code, QString("W2"))->wg_transfer);

    // A file that cannot be written takes the marks back.
    lock.reset();
    // A folder with the name of the file makes the write fail. The existing file has to go first,
    // or the folder could not be made. W2 is free by now and would have been exported.
    const QString blocked = QDir(transfer).filePath("WBALijn.txt");
    QFile::remove(blocked);
    QDir().mkpath(blocked);
    const TransferRun failed = exportTransferFiles(transfer, {.incoming = true});
    EXPECT_FALSE(failed.refusal.isEmpty());
    EXPECT_FALSE(find(Weeg::code, QString("W2"))->wg_transfer);
    // Nor did the other files grow, or the next run would write W2's header twice.
    EXPECT_EQ(file("WBAhoofd.txt").size(), 1);
    // The blocked name is a folder and so not in this list. That just these two files remain also
    // shows that no temporary file was left behind.
    EXPECT_EQ(QDir(transfer).entryList(QDir::Files), QStringList({"WBAClaus.txt", "WBAhoofd.txt"}));

    // A folder that does not exist is refused and not made.
    EXPECT_FALSE(exportTransferFiles(dossier.homePath("nergens"), {.incoming = true}).refusal.isEmpty());
}

} // namespace
} // namespace quendral
