/*
 * Takes the start of the program from the choice of a dossier to the log-in, on a dossier SITE
 * with a real database in the test's folder. A test prepares files, rows or locks, queues what is
 * to happen in the dialogs, calls start() and then looks at the outcome, the messages and what is
 * left on disk. Handlers and answers have to be set before start(), because the dialogs open and
 * close inside it. The Startup stays alive after a log-in, with its hold on the status file, until
 * stop() or the next start(). Settings such as appl and the ms_ variables are global, so tests
 * that change them for longer put them back.
 */
#include "app/startup/startup.h"
#include "lib/settings/ms_sys.h"

#include "platform/base/files.h"
#include "platform/db/engine/connection.h"
#include "platform/db/opening_ahead.h"
#include "platform/db/upkeep/migration.h"
#include "schema/tables.h"
#include "support/app/app_test.h"
#include "support/db/test_server.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QThread>

namespace quendral {
namespace {

using Outcome = Startup::Outcome;
using testing::Contains;
using testing::ElementsAre;

// Matches a message by a part of its text, in the case as written.
MATCHER_P(Says, part, "")
{
    return arg.contains(part);
}

/// Starts on SITE.DOS, where ANN has no password.
struct StartupTest : AppTest {
    // The dossier is open only while ANN is added. The name is emptied afterwards, so that a test
    // begins with no dossier chosen.
    StartupTest()
    {
        makeDossierFolders("SITE");
        const Dossier site("SITE", makeTestDatabase(schemaTables(), dossierLocation("SITE").address));
        addUser("ANN");
        appl.dossier.clear();
    }
    // The working folder belongs to the whole process, so a change made by one test would reach
    // the next.
    ~StartupTest() override { QDir::setCurrent(m_folder); }

    // Repeats the passes until one gives an outcome other than AnotherPass. After ten it returns
    // AnotherPass, so a start that goes round in circles fails its expectation instead of hanging.
    // An empty name brings up the chooser and an empty login the log-in dialog; ANN by name gets
    // in without one.
    Outcome start(const QString& name = "SITE", const QString& login = "ANN")
    {
        // An earlier start may still hold the dossier and the status file, and would stand in the
        // way of this one.
        stop();
        appl.dossier.clear();
        appl.taal = "N";
        startup.emplace(name, login);
        Outcome outcome = Outcome::AnotherPass;
        for (int passes = 0; passes < 10 && outcome == Outcome::AnotherPass; ++passes)
            outcome = startup->pass();
        return outcome;
    }

    // Leaves the program as at its end: destroying the Startup lets go of the status file and
    // removes its file in the Id folder. The log-in flags are global and are cleared by hand.
    void stop()
    {
        startup.reset();
        appl.loginok = appl.login_loggedin = false;
    }

    // A connection of its own beside the start's, as another program would have. It throws
    // LockedError while the dossier is held exclusively.
    static std::unique_ptr<Database> connect()
    {
        return std::make_unique<Database>(dossierLocation("SITE"), schemaTables());
    }
    // The connection lives for this one statement, so it does not count as a user of the dossier
    // in the start that follows.
    static void execute(const std::string& statement) { connect()->connection().execute(statement); }

    // Queues the answer to the log-in dialog, so it goes with a start that has an empty login. ANN
    // has no password to type.
    void chooseMode(const QString& mode)
    {
        onDialog("login", [mode](const FormDriver& login) {
            login.choose("usernaam", "ANN").click("btModes").choose("logtype", mode).click("btOk");
        });
    }

    // Closes the list of users at one opening; a test in which it opens twice calls this twice.
    void expectUserList()
    {
        onDialog("tmquserlog", [](const FormDriver& list) { list.close(); });
    }

    // Moves the test's clock while the message is up, so that its time passes without a real wait.
    void waitOut(std::chrono::seconds time)
    {
        onDialog("timed_message", [=, this](const FormDriver&) { clock.advance(time); });
    }

    // One file stands here while SITE is logged in, and none once the start was cancelled or
    // stopped.
    QStringList idFiles() const { return QDir(dossier.homePath("SITE.DOS/Id")).entryList(QDir::Files); }

    std::optional<Startup> startup;

private:
    QString m_folder = QDir::currentPath();
};

TEST_F(StartupTest, TheIniFileGetsItInWithoutAQuestionAndItLeavesNothingBehind)
{
    replaceFile(dossier.homePath("tmq.ini"), "dossier=site.dos\nuser=ann\n");
    appl.readini();
    // Without arguments, so the dossier and the user come from the ini file just read, where both
    // are in lower case.
    EXPECT_EQ(startup.emplace().pass(), Outcome::LoggedIn);
    EXPECT_EQ(appl.dossier, "SITE.DOS");
    EXPECT_THAT(user.messages, ElementsAre());

    EXPECT_EQ(readFile(dossier.homePath("tmqlogin.ini")), "* TMQ LOGIN STATUS *");
    // The start holds the status file shared, so an exclusive hold fails until stop() has let it
    // go. Each Presence here is a temporary that ends with its statement.
    EXPECT_FALSE(Presence().statusfile_open(HeldFile::Mode::Exclusive));
    stop();
    EXPECT_TRUE(Presence().statusfile_open(HeldFile::Mode::Exclusive));
    EXPECT_THAT(idFiles(), ElementsAre());
}

TEST_F(StartupTest, TheDossiersLanguageHoldsOnEitherRoadOfTheLogIn)
{
    // Both speak French: ANN, named at the start, gets in without a password; BERT types his in the dialog.
    for (const char* taal : {"N", "F"}) {
        SCOPED_TRACE(taal);
        ASSERT_EQ(start("SITE", "ANN"), Outcome::LoggedIn);
        EXPECT_EQ(appl.taal, "N") << "a silent log-in leaves the user's language aside";
        // The database stays for the second language, where BERT is already in it.
        if (!find(Users::naam, "BERT"))
            addUser("BERT", "geheim");
        ms_taal = taal;
        // Stored, because start() puts appl.taal back to "N": in the second round "Annuler" can
        // only come from the settings of SITE that the dialog's start has read.
        saveMsSys();
        loadDossierSettings();
        EXPECT_EQ(appl.taal, taal);

        QString cancel;
        onDialog("login", [&cancel](const FormDriver& login) {
            cancel = login.text("btCancel");
            login.click("userpaswoord").type("geheim\n");
        });
        ASSERT_EQ(start("SITE", "BERT"), Outcome::LoggedIn);
        EXPECT_EQ(cancel, taal == QString("F") ? "Annuler" : "Annuleren") << "the dialog for a name given at the start";
        EXPECT_EQ(appl.taal, "F") << "the log-in takes the user's language";
        loadDossierSettings();
        EXPECT_EQ(appl.taal, taal) << "and the dossier's replaces it";
    }
}

TEST_F(StartupTest, TheInvoicingPackageSaysThatItStartsInTheDossiersLanguage)
{
    // Opens SITE, so that the language is saved in its settings; stop() then ends that session
    // before the start under test.
    ASSERT_EQ(start("SITE", "ANN"), Outcome::LoggedIn);
    ms_taal = "F";
    saveMsSys();
    stop();
    appl.trevinox = false;
    // A guard, as a failed ASSERT returns from the test at once and would leave the global and the
    // caption changed.
    const auto restore = qScopeGuard([] {
        appl.trevinox = true;
        QGuiApplication::setApplicationDisplayName({});
    });
    sayInvoicingPackageStarts(); // as the program does before it knows the dossier
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "OPSTARTEN FACTURATIE ..");

    QString title;
    onDialog("login", [&title](const FormDriver& login) {
        // Read while the dialog is up: by then the dossier is known, and the Dutch caption has
        // made way for its French one.
        title = QGuiApplication::applicationDisplayName();
        login.choose("usernaam", "ANN").click("btOk");
    });
    ASSERT_EQ(start("SITE", {}), Outcome::LoggedIn);
    EXPECT_EQ(title, "D\u00c9MARRAGE FACTURATION ..") << "above the log-in dialog";
}

TEST_F(StartupTest, TheChooserSpeaksTheLanguageOfTheDossierThatItProposes)
{
    makeDossierFolders("BASE"); // passed over, and without settings
    for (const char* taal : {"F", "N"}) {
        SCOPED_TRACE(taal);
        // A silent log-in opens SITE, so that the language is saved there for the chooser to find.
        ASSERT_EQ(start("SITE", "ANN"), Outcome::LoggedIn);
        ms_taal = taal;
        saveMsSys();
        QString cancel;
        onDialog("licqndl", [&cancel](const FormDriver& chooser) {
            cancel = chooser.text("btCancel");
            // Enter alone accepts the dossier that the chooser proposes.
            chooser.type("\n");
        });
        EXPECT_EQ(start({}), Outcome::LoggedIn);
        EXPECT_EQ(cancel, taal == QString("F") ? "Annuler" : "Annuleren");
    }
    // Settings that cannot be read give an empty language, not an exception.
    replaceFile(dossier.homePath("SITE.DOS/MS_SYS.MEM"), "{ damaged");
    EXPECT_EQ(dossierLanguage("SITE.DOS"), "") << "which opening the dossier reports";
}

TEST_F(StartupTest, TheChooserPassesOverTheBaseDossierAndWarnsAgainstIt)
{
    makeDossierFolders("BASE");
    onDialog("licqndl", [](const FormDriver& chooser) { chooser.type("\n"); });
    EXPECT_EQ(start({}), Outcome::LoggedIn);
    EXPECT_EQ(appl.dossier, "SITE.DOS");

    const FormDriver chooser = open("licqndl");
    chooser.choose("cboDossier", "BASE.DOS").click("btOk");
    // The base dossier is not proposed, but whoever picks it gets it, with a warning.
    EXPECT_EQ(chooser.form().result(), Value("BASE.DOS"));
    EXPECT_THAT(user.messages, ElementsAre(Says("basisdossier")));
}

TEST_F(StartupTest, TheInvoicingPackagesFastLogInTakesTheFirstDossierButTheBaseWithoutAsking)
{
    const QString ini = dossier.homePath("tmq.ini");
    EXPECT_FALSE(asksForFastLogin(ini)) << "there is none";
    replaceFile(ini, "user=ann\n");
    EXPECT_FALSE(asksForFastLogin(ini));
    // The key counts in other case, with spaces around it and with nothing after the sign.
    replaceFile(ini, "user=ann\n Fastlogin = \n");
    EXPECT_TRUE(asksForFastLogin(ini)) << "whatever its value";

    makeDossierFolders("BASE");
    ms_fastlogin = true;
    const auto restore = qScopeGuard([] { ms_fastlogin = false; });
    EXPECT_EQ(start({}), Outcome::LoggedIn) << "the chooser does not open";
    EXPECT_EQ(appl.dossier, "SITE.DOS");
}

TEST_F(StartupTest, ItEndsWhenTheChooserOrTheLogInIsLeft)
{
    onDialog("licqndl", [](const FormDriver& chooser) { chooser.press(Qt::Key_Escape); });
    EXPECT_EQ(start({}), Outcome::Cancelled);
    // The chooser gives up by itself when a minute passes without a choice.
    onDialog("licqndl", [this](const FormDriver&) { clock.advance(60s); });
    EXPECT_EQ(start({}), Outcome::Cancelled);

    onDialog("login", [](const FormDriver& login) {
        // The exclusive mode is chosen before the dialog is cancelled, to show that the choice
        // does not outlast it.
        login.click("btModes").choose("logtype", "Exclusief inloggen").click("btCancel");
    });
    EXPECT_EQ(start("SITE", {}), Outcome::Cancelled);
    EXPECT_FALSE(appl.login_exclusive);
    EXPECT_THAT(idFiles(), ElementsAre());
}

TEST_F(StartupTest, ASecondCopyIsToldBeforeTheLogInAndBringsTheFirstForward)
{
    // Takes the program's name before the start does, so that the start finds itself the second
    // copy.
    SingleInstance first("Quendral");
    bool asked = false;
    first.whenAsked([&] { asked = true; });
    EXPECT_EQ(start("SITE", {}), Outcome::Cancelled);
    EXPECT_THAT(user.messages, ElementsAre("Quendral draait al op dit werkstation en is naar voren gebracht."));
    // The request reaches the first copy through the event loop, which has to run for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
    EXPECT_THAT(idFiles(), ElementsAre());
}

TEST_F(StartupTest, TheInvoicingPackagesChooserIsWideEnoughForItsTitleWithTheCaptionOfTheStart)
{
    // On a desktop whose font is somewhat larger.
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([before] {
        QApplication::setFont(before);
        QGuiApplication::setApplicationDisplayName({});
    });
    QFont larger = before;
    larger.setPointSize(12);
    QApplication::setFont(larger);
    // Bold only for the measuring below, after the application has its font: the title is reckoned
    // in the wider letters.
    larger.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (const char* taal : {"N", "F"}) {
        SCOPED_TRACE(taal);
        appl.taal = taal;
        sayInvoicingPackageStarts();
        const FormDriver chooser = open("licqndl");
        // The title bar shows the program's name after the title, beside its icon and its three buttons.
        const QString shown = chooser.form().title() + " \u2014 " + QGuiApplication::applicationDisplayName();
        // The icon and the three buttons are each taken to be as wide as the bar is high: with a
        // bar of 24 pixels, 96 come on top of the text.
        EXPECT_GE(chooser.form().window()->width(), QFontMetrics(larger).horizontalAdvance(shown) + 4 * bar);
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(StartupTest, F9RevealsTheRepairButtonAndStopsTheTimeOut)
{
    const FormDriver chooser = open("licqndl");
    EXPECT_FALSE(chooser.isVisible("btRepair"));
    chooser.press(Qt::Key_F9);
    // Far beyond the minute after which the chooser otherwise closes.
    clock.advance(10min);
    EXPECT_TRUE(chooser.isOpen() && chooser.isVisible("btRepair"));
}

TEST_F(StartupTest, ADossierThatDoesNotOpenSaysWhatToDo)
{
    const auto expectAdvice = [this](const QString& name, const char* advice) {
        EXPECT_EQ(start(name), Outcome::Failed);
        // Takes the messages out as it compares them, so that the next call sees only its own.
        EXPECT_THAT(std::exchange(user.messages, {}), ElementsAre(Says(advice)));
    };
    expectAdvice("NERGENS", "quendral-admin create");
    expectAdvice("../SITE", "Ongeldige dossiernaam");

    makeDossierFolders("LEEG");
    expectAdvice("LEEG", "geen databank");
    // The failed start has not made an empty database in passing.
    EXPECT_FALSE(hasDatabase("LEEG"));
    replaceFile(dossierLocation("LEEG").address, QByteArray(9000, 'x'));
    expectAdvice("LEEG", "reservekopie");

    if (const auto other = connect(); other->tryExclusiveUse())
        expectAdvice("SITE", "database is in gebruik");
    // With the indexes gone a second ANN can be stored. The changed stamp then makes the start
    // update the dossier, which fails on the duplicate, and the advice is the repair behind F9.
    for (const QString& index : readIndexNames(connect()->connection(), Users::staticTable()))
        execute("DROP INDEX " + sqlName(index));
    execute("INSERT INTO users(us_naam) VALUES('ANN')");
    execute("UPDATE quendral_schema SET stamp = 'earlier'");
    waitOut(3s);
    expectAdvice("SITE", "F9");
    // A version above the program's own: here the dossier is newer, so the program has to be
    // replaced and not the dossier updated.
    execute("UPDATE quendral_schema SET version = version + 1, stamp = 'later'");
    expectAdvice("SITE", "nieuwste versie");
}

TEST_F(StartupTest, ItKeepsTryingAServerUntilThatIsUpOrTheUserStops)
{
    const DatabaseLocation server = TestServer::instance().newDatabase();
    setDossierServer("SITE", server.address, server.password);
    {
        // In a scope of its own, so that the dossier is closed before its server stops.
        Dossier site("SITE");
        site.database().migrate();
        addUser("ANN");
    }
    TestServer::instance().stop();
    onDialog("timed_message", [](const FormDriver& message) { message.click("btCancel"); });
    EXPECT_EQ(start(), Outcome::Failed);

    waitOut(15s);
    // The second message of the same start. The server is brought up before the clock moves,
    // because the end of the message sets off the next try.
    onDialog("timed_message", [this](const FormDriver& message) {
        message.snapshot("no-server");
        TestServer::instance().start();
        clock.advance(15s);
    });
    EXPECT_EQ(start(), Outcome::LoggedIn);
}

TEST_F(StartupTest, AnOlderDossierIsUpdatedOnlyWhenTheOthersHaveLeft)
{
    execute("DROP TABLE silo");
    execute("UPDATE quendral_schema SET stamp = 'earlier'");
    // This open connection keeps the dossier in use. The first start therefore fails and leaves
    // the schema outdated.
    auto other = connect();
    expectUserList();
    EXPECT_EQ(start(), Outcome::Failed);
    EXPECT_THAT(user.messages, ElementsAre(Says("opnieuw te proberen"), Says("dient te worden aangepast")));
    EXPECT_EQ(other->schemaState(), SchemaState::Outdated);

    user.answers = {Answer::Yes};
    onDialog("tmquserlog", [&](const FormDriver& list) {
        // Gone before the list closes, so that the new try after Yes finds the dossier free and
        // can update it.
        other.reset();
        list.close();
    });
    waitOut(3s);
    EXPECT_EQ(start(), Outcome::LoggedIn);
    EXPECT_NO_THROW(execute("SELECT * FROM silo"));
}

TEST_F(StartupTest, AModeThatOthersStandInTheWayOfCanBeGivenUp)
{
    // Not tied to SITE: the status file is one for the whole program, so a user of any dossier
    // stands in the way of these modes.
    Presence onAnotherDossier;
    onAnotherDossier.statusfile_open();
    for (const char* mode : {"Inloggen met herstelling bestanden", "Inloggen en laatste update inlezen",
                             "Inloggen en database optimaliseren", "Exclusief inloggen"}) {
        chooseMode(mode);
        // Yes tries again and meets the same obstacle, which shows the list a second time; No
        // gives up the mode and the log-in goes on as a normal one.
        user.answers = {Answer::Yes, Answer::No};
        expectUserList();
        expectUserList();
        EXPECT_EQ(start("SITE", {}), Outcome::LoggedIn) << mode;
        EXPECT_FALSE(appl.login_exclusive);
        EXPECT_NO_THROW(connect());
    }
}

TEST_F(StartupTest, RepairAndPackRunAfterOneLogIn)
{
    // The stamp is left as it was, so a normal start would see no reason to update; the repair is
    // what brings the table back.
    execute("DROP TABLE silo");
    chooseMode("Inloggen met herstelling bestanden");
    user.answers = {Answer::Yes};
    EXPECT_EQ(start("SITE", {}), Outcome::LoggedIn);
    EXPECT_NO_THROW(execute("SELECT * FROM silo"));

    addGroup("WEG");
    // Removed rows stay in the table, marked as deleted, and withDeleted() still finds them until
    // the packing drops them.
    removeAll(Cursor<Usergrp>());
    chooseMode("Inloggen en database optimaliseren");
    EXPECT_EQ(start("SITE", {}), Outcome::LoggedIn);
    EXPECT_FALSE(Cursor<Usergrp>().withDeleted().first());
    EXPECT_EQ(idFiles().size(), 1);
    // The exclusive use that the packing needed has ended with it.
    EXPECT_NO_THROW(connect());
}

TEST_F(StartupTest, AnExclusiveLogInKeepsOthersOutOfThatDossierOnly)
{
    chooseMode("Exclusief inloggen");
    EXPECT_EQ(start("SITE", {}), Outcome::LoggedIn);
    EXPECT_TRUE(appl.login_exclusive);
    EXPECT_THROW(connect(), LockedError);
    // The status file can still be shared, so users of other dossiers are not kept out.
    EXPECT_TRUE(HeldFile::tryHold(dossier.homePath("tmqlogin.ini"), HeldFile::Mode::Shared));
}

TEST_F(StartupTest, TheSettingsAreThoseStoredWhenTheLogInReadsThemThoughTheyWereReadAhead)
{
    execute("INSERT INTO f_sysvar(sv_code, sv_valuec) VALUES('MAILTO', 'eerst')");
    // Another program writes beside the connection that the start has opened ahead, which it must leave alone.
    const auto storeMeanwhile = [](const char* text) {
        const std::unique_ptr<Connection> other = connectForReading(dossierLocation("SITE"));
        // SQLite refuses writes on a connection while query_only is on.
        other->execute("PRAGMA query_only=OFF");
        other->run((other->sql() << "UPDATE f_sysvar SET sv_valuec = ").bind(text) << " WHERE sv_code = 'MAILTO'");
    };
    // Three rounds: nothing is written in between and "eerst" is read; a text stored before a
    // silent log-in replaces it; the same again with an exclusive log-in, which must also keep its
    // lock.
    for (const auto& [mode, meanwhile] :
         {std::pair<QString, QString>("", ""), {"", "tijdens het openen"}, {"Exclusief inloggen", "exclusief"}}) {
        SCOPED_TRACE(qPrintable(mode + '/' + meanwhile));
        stop();
        openDossierAhead("SITE");
        // Waits until the opening ahead is done, so that the text stored next is newer than what
        // was read ahead.
        while (isOpeningDatabaseAhead())
            QThread::msleep(1);
        if (!meanwhile.isEmpty())
            storeMeanwhile(qPrintable(meanwhile));
        if (!mode.isEmpty())
            chooseMode(mode);
        ASSERT_EQ(start("SITE", mode.isEmpty() ? "ANN" : ""), Outcome::LoggedIn);
        loadDossierSettings();
        EXPECT_EQ(sysvar.mailto, meanwhile.isEmpty() ? "eerst" : meanwhile);
        EXPECT_EQ(appl.login_exclusive, !mode.isEmpty());
        if (appl.login_exclusive)
            EXPECT_THROW(connect(), LockedError);
        // The next round begins from the first text again.
        storeMeanwhile("eerst");
    }
}

TEST_F(StartupTest, AnUpdatePackageThatIsBadOrHasToWaitStopsNoUnattendedStart)
{
    dossier.writeFile(dossier.homePath("Download/ruza.zip"), "unsigned");
    // The bad package is reported in a message that goes away by itself, and the log-in follows.
    waitOut(15s);
    EXPECT_EQ(start(), Outcome::LoggedIn);

    // Another user now holds the status file, so the package has to wait. The start says so for
    // five seconds and goes on without a question.
    Presence office;
    office.statusfile_open();
    waitOut(5s);
    EXPECT_EQ(start(), Outcome::LoggedIn);
    EXPECT_THAT(user.messages, ElementsAre());

    // With the log-in dialog somebody is at the screen, so this time the list of users and the
    // question to try again do appear.
    expectUserList();
    chooseMode("Standaard inloggen");
    EXPECT_EQ(start("SITE", {}), Outcome::LoggedIn);
    EXPECT_THAT(user.messages, ElementsAre(Says("opnieuw te proberen")));
}

TEST_F(StartupTest, NobodyGetsInWhileTheProgramIsBeingUpdated)
{
    Presence updating;
    // An exclusive hold on the status file marks an update in progress; the shared hold of a start
    // cannot be had beside it.
    updating.statusfile_open(HeldFile::Mode::Exclusive);
    EXPECT_EQ(start(), Outcome::Failed);
    EXPECT_THAT(user.messages, Contains(Says("Inloggen onmogelijk")));
}

} // namespace
} // namespace quendral
