/*
 * Checks how stored filters are scheduled, exported, mailed and logged. The step tests call the
 * date and filter functions directly, without a dossier. The schedule tests store a filter that is
 * due and let the schedule run it against a test clock and a local mail server, then read the
 * outcome back from the database: the next run time, the export marks on the weighings and the
 * log. The outage test puts a relay between program and server, so that the connection can be cut
 * during a run and restored.
 */
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "lib/settings/sysvar.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/weeg.h"
#include "schema/weeg_filters.h"
#include "schema/weeg_filters_log.h"
#include "support/base/test_clock.h"
#include "support/db/server_relay.h"
#include "support/io/smtp_test_server.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/filters/stored_filters.h"

#include <QThread>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;

// The default of 06:00 is the planned time of the fixture's filter, so at(2027, 1, 7) below means
// exactly one day after its first run.
DateTime at(int year, int month, int day, int hour = 6, int minute = 0)
{
    return DateTime(Date(year, month, day), hour, minute);
}

TEST(StoredFilterSteps, MoveByTheirFrequencyFromThePlannedTime)
{
    struct Case {
        DateTime planned;
        int frequency;
        bool weekdaysOnly;
        std::optional<DateTime> next;
    };
    // 2027-01-01 is a Friday.
    for (const Case& each : {
             // Frequency 1 steps a day, 2 a week and 3 a month; 0 and 4 have no next run. The time
             // of day is kept. A month that is too short gives its last day, and the step after
             // that starts from there: January 31 leads to February 28, which leads to March 28
             // and not 31.
             Case{at(2027, 1, 1), 1, true, at(2027, 1, 4)},
             Case{at(2027, 1, 1), 1, false, at(2027, 1, 2)},
             Case{at(2027, 1, 2), 1, true, at(2027, 1, 4)},
             Case{at(2027, 1, 3), 1, true, at(2027, 1, 4)},
             Case{at(2027, 1, 1, 23, 59), 2, false, at(2027, 1, 8, 23, 59)},
             Case{at(2027, 1, 31), 3, false, at(2027, 2, 28)},
             Case{at(2028, 1, 31), 3, false, at(2028, 2, 29)},
             Case{at(2027, 2, 28), 3, false, at(2027, 3, 28)},
             Case{at(2027, 1, 1), 0, false, std::nullopt},
             Case{at(2027, 1, 1), 4, false, std::nullopt},
         }) {
        EXPECT_EQ(nextRunAfter(each.planned, each.frequency, each.weekdaysOnly), each.next)
            << each.planned.toString().toStdString() << " " << each.frequency;
    }
}

TEST(StoredFilterSteps, ALateRunLandsOnTheFirstWeekdayAfterNow)
{
    Weeg_filters filter;
    filter.wf_frequentie = 1;
    filter.wf_weekdagen = true;
    filter.wf_rundat = at(2027, 1, 4); // Monday, three days late on Thursday
    // Steps are repeated from the planned time until one lies after now. Thursday 06:00 has
    // already passed at 09:00, so Friday is the first, still at 06:00 and not at the hour of the
    // late run.
    EXPECT_EQ(nextRun(filter, at(2027, 1, 7, 9)), at(2027, 1, 8));
    // Run on Saturday, late: Monday, not Sunday.
    filter.wf_rundat = at(2027, 1, 7);
    EXPECT_EQ(nextRun(filter, at(2027, 1, 9, 9)), at(2027, 1, 11));
}

// A date range at the start is cut off together with the AND behind it, since a stored filter gets
// its dates from wf_periode at each run. A range further on is part of the condition and stays.
// What remains is put in upper case, and an empty remainder becomes .T., which selects everything.
TEST(StoredFilterSteps, TheScreensFilterIsKeptWithoutALeadingPeriod)
{
    struct Case {
        QString screen;
        QString stored;
    };
    for (const Case& each : {
             Case{"BETWEEN(DTOS(wg_wg1adat), '20270101', '20270101')", ".T."},
             Case{"between(dtos(wg_wg2adat), '20270101', '20270131') AND wg_klt = '000001'", "WG_KLT = '000001'"},
             Case{"wg_klt = '000001' AND BETWEEN(DTOS(wg_wg1adat), '20270101', '20270101')",
                  "WG_KLT = '000001' AND BETWEEN(DTOS(WG_WG1ADAT), '20270101', '20270101')"},
             Case{"wg_prod = 'ZAND' AND wg_klt = '000001'", "WG_PROD = 'ZAND' AND WG_KLT = '000001'"},
             Case{"", ".T."},
         }) {
        EXPECT_EQ(storableFilter(each.screen), each.stored) << each.screen.toStdString();
    }
}

/// A dossier with weighings, a CSV export of their numbers and a stored filter that is due.
struct ScheduleTest : DossierTest {
    explicit ScheduleTest(Engine engine = Engine::Embedded) : DossierTest(ShippedRows::None, engine)
    {
        // The clock, mail server and filter members have their initial values before this body
        // runs, so their port and time can be used here. The real export function is set again for
        // each test, because a test may replace it.
        applServices.exportfile = exportfile;
        sysvar.export_log = true;
        sysvar.weegfilters_email_cdo = true;
        sysvar.email_cdo_server = "127.0.0.1";
        sysvar.email_cdo_port = smtp.port();
        sysvar.email_cdo_from = "weegbrug@example.be";

        Definition definition = loadDefinition("weeg", "DAGLIJST");
        definition.exports.kind = FileKind::Separated;
        // Given without an extension; the export adds it, and the mail's attachment is called
        // daglijst.csv.
        definition.exports.file = dossier.homePath("Export/daglijst");
        definition.exports.lines = {{.description = "Nr", .expression = "wg_nr"}};
        saveDefinition(definition);

        // One weighing of today and one of yesterday: with period 1, which covers today, only the
        // first belongs in the export.
        addWeighing("000001", clock.today());
        addWeighing("000002", clock.today() - 1);

        filter.wf_naam = "DAG";
        filter.wf_filter = ".T.";
        filter.wf_periode = 1;
        filter.wf_frequentie = 1;
        // One minute before the test clock's 06:01, so the filter is due at the first run.
        filter.wf_rundat = clock.now() - std::chrono::minutes(1);
        filter.wf_definitie = "DAGLIJST";
        filter.wf_set_export = true;
        filter.wf_email = "kantoor@example.be";
        filter.wf_subject = "Wegingen";
        insert(filter);
    }

    static void addWeighing(const QString& nr, Date day)
    {
        Weeg wg;
        wg.wg_code = "00" + nr;
        wg.wg_nr = nr;
        wg.wg_status = "V";
        wg.wg_wg1adat = day;
        insert(wg);
    }

    void run()
    {
        // The run continues in background work, so results may be read only after that has
        // finished. A failing ASSERT here leaves this helper but not the test that called it.
        filterSchedule().runDue();
        finishBackgroundWork();
        ASSERT_FALSE(filterSchedule().isRunning());
    }

    static bool exported(const QString& nr) { return find(Weeg::nr, nr).value().wg_transfer; }
    // Reads the row afresh. The filter member keeps the values as inserted, which lets a test
    // compare the two; value() throws when the row is gone.
    Weeg_filters stored() const { return find(Weeg_filters::code, QString("DAG")).value(); }
    static std::vector<Weeg_filters_log> log() { return Cursor(Weeg_filters_log::datum).all(); }

    TestClock clock{at(2027, 1, 6, 6, 1)};
    SmtpTestServer smtp;
    Weeg_filters filter;
};

TEST_F(ScheduleTest, ADueFilterArrivesAsAMailAndMarksItsWeighingsOnceItHasGone)
{
    run();
    ASSERT_EQ(smtp.messages().size(), 1);
    const QString mail = smtp.messages()[0];
    EXPECT_THAT(mail.toStdString(), HasSubstr("Subject: Wegingen (06/01/27 - 06/01/27)"));
    EXPECT_THAT(mail.toStdString(), HasSubstr("filename=\"daglijst.csv\""));
    EXPECT_TRUE(exported("000001"));
    EXPECT_FALSE(exported("000002")) << "yesterday's is outside the period";
    EXPECT_EQ(stored().wf_rundat, at(2027, 1, 7));
    ASSERT_EQ(log().size(), 1u);
    // The log keeps the exported text itself, here the one line with the weighing's number, and
    // the filter with the period's dates filled in.
    EXPECT_EQ(log()[0].wfl_resultaat, "000001\r\n");
    EXPECT_THAT(log()[0].wfl_filter.toStdString(), HasSubstr("20270106"));

    // Not due again before tomorrow.
    run();
    // The clock has not moved, so only the advanced wf_rundat keeps the filter from running again.
    EXPECT_EQ(smtp.messages().size(), 1);
}

TEST_F(ScheduleTest, AMailThatFailsMarksNothingAndIsLoggedWithTheServersWords)
{
    // Nothing is expected to listen on port 1, so the connection fails after the export has been
    // made.
    sysvar.email_cdo_port = 1;
    run();
    EXPECT_FALSE(exported("000001"));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_TRUE(log()[0].wfl_resultaat.startsWith("Error\r\n")) << log()[0].wfl_resultaat.toStdString();
    // "Error" with CR LF is 7 characters, so anything longer means that a reason follows it.
    EXPECT_GT(log()[0].wfl_resultaat.size(), 7);
    EXPECT_EQ(stored().wf_rundat, at(2027, 1, 7)) << "missed runs are not caught up";

    // The next run sends what the failed one left, the period "not exported" included.
    Weeg_filters changed = stored();
    // Period 6 selects by the export mark and has no dates, hence the empty brackets in the
    // subject. Both weighings are still unmarked, so yesterday's goes along this time.
    changed.wf_periode = 6;
    changed.wf_rundat = clock.now() - std::chrono::minutes(1);
    update(changed);
    sysvar.email_cdo_port = smtp.port();
    run();
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_THAT(smtp.messages()[0].toStdString(), HasSubstr("Subject: Wegingen ()"));
    EXPECT_TRUE(exported("000001"));
    EXPECT_TRUE(exported("000002"));
}

TEST_F(ScheduleTest, AFilterThatIsLockedOrHasNoStepIsLeftAlone)
{
    {
        // The lock lives only in this block. The skipped filter keeps its run time, so it remains
        // due and the frequency of 0 is what stops the next run.
        const Lock elsewhere(stored());
        run();
    }
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_EQ(stored().wf_rundat, filter.wf_rundat);

    Weeg_filters changed = stored();
    changed.wf_frequentie = 0;
    update(changed);
    run();
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_TRUE(log().empty());

    // The frequency is put back first, so that the empty run time is the only reason left not to
    // run.
    changed.wf_frequentie = 1;
    changed.wf_rundat = {};
    update(changed);
    run();
    EXPECT_TRUE(smtp.messages().isEmpty()) << "an empty run time never runs";
}

/// The same on a server that the test can take away.
struct ScheduleOutage : ScheduleTest {
    ScheduleOutage() : ScheduleTest(Engine::Server) {}

    // The order of these members matters: the database connects through the relay and is then made
    // the current one, and they are torn down in reverse. The base class has filled the dossier
    // before that, over its own direct connection.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    const UseDatabase use{workstation};
};

// A server that goes away in the middle of a run ends it, and the tick after its return runs what is due; a run left
// going would keep every later tick from running any filter until the program starts again.
TEST_F(ScheduleOutage, AServerLostBetweenTwoFiltersEndsTheRunAndTheNextTickRunsThemOnceItIsBack)
{
    // A copy under another name, due at the same moment, so the run still has a filter ahead of it
    // when the server goes.
    Weeg_filters second = filter;
    second.wf_naam = "TWEEDE";
    insert(second);
    const auto exports = applServices.exportfile;
    // Cuts the line as the first export starts and waits up to a second (100 x 10 ms) until the
    // relay is down, so the real export is sure to meet a lost server.
    applServices.exportfile = [&](const ExportRequest& request) {
        relay.cut();
        for (int tries = 0; tries < 100 && !relay.isDown(); ++tries)
            QThread::msleep(10);
        return exports(request);
    };
    // The loss comes out of runDue itself and guarded reports it as false. The schedule must
    // already be idle here, before any background work is waited for.
    EXPECT_FALSE(guarded([] { filterSchedule().runDue(); }));
    EXPECT_FALSE(filterSchedule().isRunning());
    EXPECT_TRUE(smtp.messages().isEmpty());

    // Put back before the next run, which would otherwise cut the line again.
    applServices.exportfile = exports;
    relay.restore();
    run();
    // One mail for each filter: the broken run sent neither and left both due.
    EXPECT_EQ(smtp.messages().size(), 2);
    EXPECT_TRUE(exported("000001"));
    EXPECT_EQ(stored().wf_rundat, at(2027, 1, 7));
}

} // namespace
} // namespace quendral
