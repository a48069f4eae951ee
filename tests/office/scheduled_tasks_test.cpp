/*
 * Checks how scheduled tasks move along their grid of moments, when a due one starts, and what the
 * task editor stores. The first test gives tasks straight to nextTaskRun; the fixture's run tests
 * store them in the database, set the clock and let autoevents_taken pick the due ones. Its
 * callback collects the started types, and the stored tk_uitvoeren_op then shows whether a task
 * moved on. The last test fills in the form instead.
 */
#include "office/register_office.h"
#include "office/tasks/scheduled_tasks.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/taken.h"
#include "support/masterdata/masterdata_test.h"
#include "ui/form/keys.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

DateTime at(int month, int day, int hour, int minute = 0)
{
    return DateTime(Date(2027, month, day), hour, minute);
}

TEST(TaskSteps, MoveTheNextRunToTheFirstMomentOfItsGridAfterNow)
{
    struct Case {
        DateTime planned;
        int interval;
        QString unit;
        DateTime now;
        std::optional<DateTime> next;
    };
    for (const Case& each : {
             // Steps count from the planned moment, not from now: two-hour steps from 08:00 give
             // 10:00, 12:00 and 14:00, so at 13:10 the next is 14:00. Months step from the moment
             // last reached, so the 31st becomes 28 February and then 28 March. An interval of 0
             // or an unknown unit gives no moment.
             Case{at(1, 10, 10), 1, "D", at(1, 17, 11), at(1, 18, 10)},
             Case{at(1, 16, 10), 1, "D", at(1, 17, 9), at(1, 17, 10)},
             Case{at(1, 17, 8), 2, "U", at(1, 17, 13, 10), at(1, 17, 14)},
             Case{at(1, 31, 6), 1, "M", at(2, 1, 6), at(2, 28, 6)},
             Case{at(1, 31, 6), 1, "m", at(3, 1, 6), at(3, 28, 6)}, // from then on the 28th
             Case{at(1, 17, 8), 15, "N", at(1, 17, 8, 40), at(1, 17, 8, 45)},
             Case{at(1, 17, 8), 0, "D", at(1, 17, 9), std::nullopt},
             Case{at(1, 17, 8), 1, "X", at(1, 17, 9), std::nullopt},
         }) {
        Taken task;
        task.tk_uitvoeren_op = each.planned;
        task.tk_interval = each.interval;
        task.tk_interval_eenheid = each.unit;
        EXPECT_EQ(nextTaskRun(task, each.now), each.next)
            << each.planned.toString().toStdString() << " " << each.unit.toStdString();
    }
}

struct TaskTest : MasterdataTest {
    TaskTest() { registerOffice(); }

    static Taken addTask(const QString& code, const QString& type, DateTime next, bool off = false)
    {
        Taken task;
        task.tk_code = code;
        task.tk_type = type;
        task.tk_interval = 1;
        task.tk_interval_eenheid = TaskUnit::Days;
        task.tk_uitvoeren_op = next;
        task.tk_uitschakelen = off;
        insert(task);
        return task;
    }

    // Gives the types in the order their tasks were started. The callback looks up task 000001
    // whichever task is starting, so a test that expects a start must have added that one.
    QStringList run()
    {
        QStringList started;
        autoevents_taken([&](const QString& type) {
            // The run sees the task already moved on.
            EXPECT_GT(find(Taken::code, QString("000001")).value().tk_uitvoeren_op, clock.now());
            started << type;
        });
        return started;
    }

    static DateTime nextOf(const QString& code) { return find(Taken::code, code).value().tk_uitvoeren_op; }
};

TEST_F(TaskTest, ADueTaskStartsItsRunOnceAndMovesOn)
{
    clock.setNow(at(1, 17, 11));
    // Eight daily moments have passed here, 10 to 17 January, yet the task starts once and goes
    // straight to the 18th.
    addTask("000001", TaskType::Export, at(1, 10, 10));
    addTask("000002", TaskType::Import, at(1, 17, 10, 30));
    addTask("000003", TaskType::Export, at(1, 16, 10), true);
    addTask("000004", TaskType::Import, {});
    addTask("000005", TaskType::Import, at(1, 18, 10));

    EXPECT_EQ(run(), (QStringList{"E", "I"}));
    EXPECT_EQ(nextOf("000001"), at(1, 18, 10));
    EXPECT_EQ(nextOf("000002"), at(1, 18, 10, 30));
    EXPECT_EQ(nextOf("000003"), at(1, 16, 10)) << "a task switched off keeps its moment";
    EXPECT_TRUE(run().isEmpty());
}

TEST_F(TaskTest, ATaskThatIsLockedOrHasNoStepIsLeftAlone)
{
    clock.setNow(at(1, 17, 11));
    const Taken task = addTask("000001", TaskType::Export, at(1, 17, 10));
    {
        // The lock lives only in this block, so the interval is what stops the later run.
        const Lock elsewhere(task);
        EXPECT_TRUE(run().isEmpty());
    }
    Taken changed = find(Taken::code, QString("000001")).value();
    changed.tk_interval = 0;
    update(changed);
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(nextOf("000001"), at(1, 17, 10));
}

TEST_F(TaskTest, TheEditorNumbersATaskAndRefusesOneWithoutAllItsData)
{
    const FormDriver form = open("taken");
    form.press(keys::create);
    EXPECT_EQ(form.text("Tmqkeyinput1"), "000001");
    // The form takes descriptions where the row keeps codes: this choice is stored as E, and Uur
    // below as U.
    form.enter("tk_naam", "Export 's nachts").choose("tk_type", "Export procedure starten");
    form.press(keys::save);
    EXPECT_THAT(user.messages, testing::Contains("Niet alle taakgegevens werden ingevuld"));
    EXPECT_NE(form.status(), FormStatus::Browse) << "it stays in edit";

    form.enter("tk_interval", "2").choose("tk_interval_eenheid", "Uur").enter("tk_uitvoeren_op", "17/01/27 08:00");
    form.press(keys::save);
    const Taken stored = find(Taken::code, QString("000001")).value();
    EXPECT_EQ(stored.tk_type, "E");
    EXPECT_EQ(stored.tk_interval_eenheid, "U");
    EXPECT_EQ(stored.tk_interval, 2);
    EXPECT_EQ(stored.tk_uitvoeren_op, at(1, 17, 8));
}

} // namespace
} // namespace quendral
