/*
 * These tests run the exchange with the delivery note system against a temporary folder and the
 * database. Files dropped in Out are read into the table of open notes and moved to Arch, while
 * requests and uploads appear as files in In. The fixture puts the folder's path in sysvar before
 * each test body runs. The run counter is passed from run to run, because it decides when the
 * notes are asked for again.
 */
#include "editions/pemra/delivery_notes.h"
#include "editions/pemra/requests.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/pemra_delivery_notes.h"
#include "schema/weeg.h"
#include "support/ui/form_test.h"

#include <QDir>
#include <QTemporaryDir>

namespace quendral {
namespace {

using testing::ElementsAre;

struct DeliveryNotesTest : DossierTest {
    DeliveryNotesTest()
    {
        sysvar.user_import_bestandslocatie = folder.path();
        QDir(folder.path()).mkpath("Out");
    }

    void drop(const QString& name, const QStringList& lines)
    {
        replaceFile(folder.filePath("Out/" + name), lines.join("\r\n").toLatin1());
    }

    static QStringList notes()
    {
        QStringList listed;
        // Rows come in code order, so the expected lists are sorted by note and not by the order
        // of import.
        for (const Pemra_delivery_notes& note : Cursor(Pemra_delivery_notes::code))
            listed << note.delivery_note + ':' + note.customer_number + ':' + note.customer_name;
        return listed;
    }

    static void weighed(const QString& code, const QString& note, Date date)
    {
        Weeg wg;
        wg.wg_code = code;
        // The number is the last six characters of the code, so 00000001 gives 000001.
        wg.wg_nr = code.right(6);
        wg.wg_info9 = note;
        wg.wg_datum = date;
        wg.wg_netto = 24'000;
        wg.wg_tarra = 12'000;
        wg.wg_nrplaat = "1-ABC-123";
        insert(wg);
    }

    QStringList requests() const { return QDir(folder.filePath("In")).entryList(QDir::Files); }

    QTemporaryDir folder;
    int counter = 0;
};

TEST_F(DeliveryNotesTest, TheFilesOfARunAreTheWholeListOfOpenNotes)
{
    drop("a_wbout_1.txt", {"LB1|C1|ACME|T|M|S|L|D|SL|B|10", "LB2||ACME2"});
    EXPECT_EQ(import_pemra(counter), 1);
    // The second line has an empty customer number, so its third field, ACME2, becomes the number
    // and the name stays empty.
    EXPECT_THAT(notes(), ElementsAre("LB1:C1:ACME", "LB2:ACME2:"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Arch/a_wbout_1.txt")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Out/a_wbout_1.txt")));

    // A note in use elsewhere stays, though no file names it.
    const Lock inUse(find(Pemra_delivery_notes::code, "LB2").value());
    drop("b_wbout_2.txt", {"LB3|C3|NEW"});
    drop("c_wbout_3.txt", {"LB123456789XY|C4|LONG"});
    drop("other.txt", {"LB9|C9|IGNORED"});
    EXPECT_EQ(import_pemra(counter), 2);
    // LB1 goes because neither new file names it, and LB123456789XY is cut to ten characters. The
    // count is 2 because other.txt, without wbout in its name, is not read.
    EXPECT_THAT(notes(), ElementsAre("LB12345678:C4:LONG", "LB2:ACME2:", "LB3:C3:NEW"));
}

TEST_F(DeliveryNotesTest, TenRunsWithoutAFileAskForTheNotesAgain)
{
    for (int run = 1; run <= 9; ++run)
        import_pemra(counter);
    EXPECT_TRUE(requests().isEmpty());
    // The tenth run writes the request and puts the counter back to 0.
    import_pemra(counter);
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(counter, 0);
    drop("x_wbout.txt", {"LB1|C1|ACME"});
    // A run that finds a file also starts the count again, here from 5.
    counter = 5;
    import_pemra(counter);
    EXPECT_EQ(counter, 0);

    QDir(folder.filePath("Out")).removeRecursively();
    for (int run = 1; run <= 20; ++run)
        import_pemra(counter);
    EXPECT_EQ(requests().size(), 1);
}

TEST_F(DeliveryNotesTest, ASentWeighingIsMarkedAndLeavesTheList)
{
    drop("a_wbout.txt", {"LB1|C1|ACME", "LB2|C2|BETA", "LB3|C3|GAMMA"});
    import_pemra(counter);
    weighed("00000001", "LB1", today() - 6);
    weighed("00000002", "LB2", today());
    weighed("00000003", "LB3", today() - 1);
    weighed("00000004", "LB1", today() - 7);
    weighed("00000005", "GONE", today());

    // Three of the five qualify: a weighing of six days ago still counts, one of seven days does
    // not, and GONE is no open note.
    std::vector<TransferRow> rows = weighingsToTransfer();
    ASSERT_EQ(rows.size(), 3u);
    rows[0].Select = true;
    rows[0].Payload = "C";
    rows[0].Lader = "12";
    // Exporting and dropping exclude each other, so this row is refused with a message and stays
    // listed, while the other two rows are still handled.
    rows[1].Select = rows[1].Schrappen = true;
    rows[2].Schrappen = true;
    EXPECT_THAT(transferWeighings(rows), ElementsAre("Levering LB2 staat aangeduid om te exporteren en te schrappen"));

    ASSERT_EQ(requests().size(), 1);
    // The note is padded to ten characters, and the fourth field joins payload, tare and loader.
    EXPECT_EQ(readFile(folder.filePath("In/" + requests().front())), "UPLOAD|LB1       |24000|#C 12000 12|1-ABC-123");
    EXPECT_EQ(weighingsToTransfer().size(), 1u);
    EXPECT_EQ(weighingsToTransfer().front().delivery_note, "LB2");
    EXPECT_TRUE(find(Weeg::code, "00000003")->wg_transfer);
}

} // namespace
} // namespace quendral
