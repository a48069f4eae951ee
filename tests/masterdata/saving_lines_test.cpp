/*
 * Checks that a record and its lines are saved as one whole, and that deleting the record takes
 * its lines along. The same steps run for a customer, a supplier and an incoming product, on both
 * database engines. A conflict on one line makes the save fail; the test then clears it in the
 * form, which is still open, and saves again.
 */
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klprz.h"
#include "support/masterdata/masterdata_test.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

/// A record in its form, with the field of its name and one kind of its lines.
struct RecordWithLines {
    QString form, code, nameField;
    // Refers to the table without owning it, so the table must outlive this record.
    const Table& lines;
    QString masterField, firstField;
};

struct SavingLinesTest : testing::WithParamInterface<Engine>, MasterdataTest {
    SavingLinesTest() : MasterdataTest(ShippedRows::Demo, GetParam()) {}
};
ON_BOTH_ENGINES(SavingLinesTest);

TEST_P(SavingLinesTest, ARecordAndItsLinesAreSavedAndDeletedTogetherOrNotAtAll)
{
    for (const RecordWithLines& tried :
         {RecordWithLines{"klweeg", "000007", "kl_nam", F_kppx::staticTable(), "kp_ref", "kp_nam"},
          {"leveran", "000002", "lv_nam", F_kplvpx::staticTable(), "kp_ref", "kp_nam"},
          {"aanvoer", "BETONPUIN", "av_oms", Klprz::staticTable(), "kp_prod", "kp_klt"}}) {
        SCOPED_TRACE(qPrintable(tried.form));
        const auto lines = [&] {
            return Cursor<Row>(tried.lines).where(col(tried.lines.field(tried.masterField)) == tried.code).all();
        };
        const QString addLine = tried.lines.name() + "_btDtNew";
        const FormDriver form = open(tried.form, {tried.code});
        auto& dataForm = form.as<tmqdataform>();
        const auto storedName = [&] {
            // Looks the record up by its code, because the field in the form also shows a name
            // that has not been saved.
            return lookupFor(dataForm.table()).mainindex.find(tried.code)->get(tried.nameField).text();
        };

        // Makes sure that there is at least one line, since back() below must not be called on an
        // empty list.
        form.press(keys::edit).click(addLine).type("1\n").press(keys::save);
        const auto linesBefore = lines().size();

        // The last line is changed here while someone else deletes it, so the save fails after the record is written.
        form.press(keys::edit).enter(tried.nameField, "ANDERS").enter(tried.firstField, "2");
        Row last = lines().back();
        remove(last);
        form.click(addLine).type("3\n").press(keys::save);
        EXPECT_EQ(form.status(), FormStatus::Edit);
        EXPECT_NE(storedName(), "ANDERS");
        EXPECT_EQ(lines().size(), linesBefore - 1);

        user.answers = {Answer::Yes};
        // Goes up from the new line to the one that no longer exists and deletes it, which clears
        // the conflict. One line has gone and one has come, so the count equals linesBefore again.
        form.click(tried.firstField).press(Qt::CTRL | Qt::Key_Up).press(keys::deleteLine).press(keys::save);
        EXPECT_EQ(storedName(), "ANDERS");
        EXPECT_EQ(lines().size(), linesBefore);

        dataForm.nvdelete(true);
        EXPECT_EQ(lines().size(), 0u);
        form.close();
    }
}

} // namespace
} // namespace quendral
