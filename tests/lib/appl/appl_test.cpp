/*
 * Checks what the application object sets up when a dossier starts, and how it exports weighings
 * and mails them. The first tests change settings, rows or files and run initdos or startupdos
 * again to see the effect on firms, timers, status lines and variables. The export tests replace
 * the export and mail services with recorders, so that requests, mails and the marking of exported
 * rows can be followed without a real transfer.
 */
#include "lib/appl/code_lists.h"
#include "lib/appl/firms.h"
#include "lib/appl/services.h"
#include "platform/io/transfers/http.h"
#include "schema/firma.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct ApplTest : DossierTest {};

TEST_F(ApplTest, ListsTheFirmsOrElseTheTwoOfTheSettings)
{
    sysvar.firma2 = "Tweede";
    appl.initdos();
    EXPECT_EQ(appl.firma_count, 0);
    EXPECT_EQ(lists::tfirma, (CodeList{{"", 1}, {"Tweede", 2}}));

    Firma firm;
    firm.fi_code = "000007";
    firm.fi_naam = "Groeve";
    firm.fi_kn_code = "KN7";
    firm.fi_dagboek_kn = "VK7";
    insert(firm);
    appl.initdos();
    EXPECT_EQ(appl.firma_count, 1);
    // The code "000007" is looked up as number 7. A number without a row, such as 1, gives a blank
    // firm.
    EXPECT_EQ(std::tuple(appl.firm(7).name, appl.firm(7).kn_code, appl.firm(7).dagboek_kn),
              std::tuple("Groeve", "KN7", "VK7"));
    EXPECT_EQ(appl.firm(1).name, "");
}

// The device windows open together and read the firms once; those that open later see what changed meanwhile.
TEST_F(ApplTest, WindowsThatOpenTogetherReadTheFirmsOnce)
{
    appl.initdos();
    Firma firm;
    firm.fi_code = "000007";
    firm.fi_naam = "Groeve";
    const auto added = [&](const char* name) {
        firm.fi_naam = name;
        // Only the first call inserts; after that the firm is no longer new and the same row is
        // updated.
        firm.isNew() ? insert(firm) : update(firm);
        readFirms();
        return appl.firm(7).name;
    };
    {
        const FirmsReadOnce together;
        EXPECT_EQ(added("Groeve"), "Groeve");
        // The row already says Zandwinning, but within this scope readFirms does not read a second
        // time. Once the scope ends, the next call does, and finds Kiezel.
        EXPECT_EQ(added("Zandwinning"), "Groeve");
    }
    EXPECT_EQ(added("Kiezel"), "Kiezel");
}

TEST_F(ApplTest, RunsTheScheduledEventsAtTheirInterval)
{
    int runs = 0;
    applServices.autoevents_timer_event = [&] { ++runs; };
    // The order matters: at 60 minutes, 150 minutes give runs at 60 and 120, so 2. The interval of
    // 0 must then stop the running timer, or the count would rise above 2.
    for (const int minutes : {60, 0}) {
        sysvar.autoevents_interval = minutes;
        appl.initdos();
        clock.advance(150min);
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(ApplTest, ShowsTheStatusLines)
{
    EXPECT_EQ(appl.lblautomessage, "Startup : 10/03/2026 09:30:00");
    QStringList shown;
    applServices.showScreenLines = [&] { shown << appl.lblautomessage + "|" + appl.lbltaginfo; };
    appl.set_screen_label(ScreenLine::Automatic, "Error.Onvertaald ", " 1-ABC ");
    appl.set_screen_label(ScreenLine::TagInfo, " tag 7");
    // The message and its addition are trimmed, and the addition goes between brackets. The tag
    // line keeps its leading space and gets no time, and setting it leaves the first line as it
    // was.
    const QString first = "10/03/2026 09:30:00 - Error.Onvertaald (1-ABC)|";
    EXPECT_EQ(shown, (QStringList{first, first + " tag 7"}));

    appl.taal = "F";
    appl.initdos();
    EXPECT_EQ(appl.lblautomessage, "Démarrage : 10/03/2026 09:30:00");
}

TEST_F(ApplTest, ReadsThePackagingWasteVariablesAndBindsTheirKey)
{
    // Runs the action as soon as it is bound, so startupdos itself opens the form.
    applServices.bindHotKey = [](const QString&, const std::function<void()>& action) { action(); };
    // Only the first line counts: the tab is dropped from its name and the split is at the first
    // "=", as the value holds another. Lines without "=", a name or a value are skipped.
    dossier.writeFile("fostapi2/livcol_vars.ini", "net\tto = iif(wg_soort=1, 1, 0)\r\nlos\r\n=x\r\nleeg=\r\n");
    appl.startupdos();
    EXPECT_EQ(forms.calls, QStringList{"open weegvar_definities"});

    dossier.writeFile("fostapi2/livcol_vars.ini", "niets\r\n");
    appl.startupdos();
    // Checked after the second start, whose file has no usable line: the earlier variable stays.
    EXPECT_THAT(appl.tVediZizu, testing::ElementsAre(testing::Pair("netto", "iif(wg_soort=1, 1, 0)")));
}

struct ExportFilterTest : DossierTest {
    ExportFilterTest()
    {
        applServices.exportfile = [this](const ExportRequest& asked) {
            exports.push_back(asked);
            // Delivery happens inside the export, and the callback lets the receiver decide when
            // the rows are marked.
            if (outcome && asked.deliver)
                asked.deliver(*outcome, [this] { marked = true; });
            return outcome;
        };
        applServices.sendMail = [this](const FileMail& mail) {
            if (failing)
                throw TransferError("550 mailbox unavailable");
            mails.push_back(mail);
        };
    }

    WeighingExport request{
        .definition = "DAG", .filter = "wg_netto > 0", .address = "a@example.org", .title = "Maandag"};
    std::optional<QString> outcome = dossier.writeFile("Export/dag.txt", "000001;24000");
    std::vector<ExportRequest> exports;
    std::vector<FileMail> mails;
    bool failing = false;
    bool marked = false;
};

TEST_F(ExportFilterTest, MailsTheFile)
{
    EXPECT_EQ(appl.weeg_exportfilter(request), "000001;24000");
    request.subject = "Wegingen ";
    request.body = "In bijlage";
    request.markExported = sysvar.weegfilters_email_cdo = true;
    appl.weeg_exportfilter(request);

    ASSERT_EQ(mails.size(), 2);
    // Without a subject or body, both fall back on the title; a given subject gets the title in
    // brackets.
    EXPECT_EQ(std::tuple(mails[0].subject, mails[0].body, mails[0].overSmtp, exports[0].flagField),
              std::tuple("Maandag", "Maandag", false, ""));
    EXPECT_EQ(std::tuple(mails[1].subject, mails[1].body, mails[1].overSmtp, exports[1].flagField),
              std::tuple("Wegingen (Maandag)", "In bijlage", true, "wg_transfer"));
}

TEST_F(ExportFilterTest, MailsNothingWithoutAnAddressOrAFile)
{
    EXPECT_EQ(appl.weeg_exportfilter({.definition = "DAG"}), "000001;24000");
    outcome = "";
    // An empty file name means that nothing was selected, whereas no value at all means that the
    // export failed.
    EXPECT_EQ(appl.weeg_exportfilter(request), "No Result");
    outcome.reset();
    EXPECT_EQ(appl.weeg_exportfilter(request), "Error");
    EXPECT_TRUE(mails.empty());
}

TEST_F(ExportFilterTest, AMailThatFailsIsRaisedAndMarksNothing)
{
    request.markExported = failing = true;
    EXPECT_THROW(appl.weeg_exportfilter(request), TransferError);
    // The exception leaves before the marking callback is called, so the same request can be sent
    // again.
    EXPECT_FALSE(marked);
    failing = false;
    appl.weeg_exportfilter(request);
    EXPECT_TRUE(marked);
}

TEST_F(ExportFilterTest, ExportsNothingThatCannotBeMailed)
{
    applServices.sendMail = {};
    EXPECT_THROW(appl.weeg_exportfilter(request), Error);
    // The missing mail service is noticed before the export starts, not at delivery.
    EXPECT_TRUE(exports.empty());
}

} // namespace
} // namespace quendral
