#include "invoicing/form_names.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "office/form_names.h"
#include "office/management/beheer_bar.h"
#include "office/messages/berichten.h"
#include "office/messages/message_tray.h"
#include "office/register_office.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/lock.h"
#include "platform/report/preview/preview.h"
#include "schema/berichten.h"
#include "schema/tables.h"
#include "schema/users.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

#include "ui/form/form_registry.h"

#include <QFont>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

DateTime at(int month, int day, int hour = 8, int minute = 0)
{
    return DateTime(Date(2027, month, day), hour, minute);
}

/// Three users, with JAN logged in on this workstation.
struct MessagesTest : MasterdataTest {
    MessagesTest()
    {
        registerOffice();
        for (const QString& name : {"JAN", "PIET", "ANNE"}) {
            Users user;
            user.us_naam = name;
            insert(user);
        }
        appl.username = "JAN";
        clock.setNow(at(3, 10));
        berichten().lastsystemmessage.clear();
    }

    static QStringList deliverAll(const QString& user)
    {
        QStringList subjects;
        while (const auto message = berichten().leesbericht(user))
            subjects << message->subject.trimmed();
        return subjects;
    }

    static std::vector<Berichten> undelivered(const QString& user) { return Cursor(Berichten::open).range(user).all(); }
};

TEST_F(MessagesTest, AMessageIsDeliveredOnceWhenDueAndToEachUserForAll)
{
    berichten().zendbericht({.from = "JAN", .to = "PIET", .subject = "Koffie", .text = "Om tien uur"});
    berichten().zendbericht({.from = "PIET", .subject = "Voor allen"});
    berichten().zendbericht({.from = "ANNE", .to = "PIET", .subject = "Morgen", .deliveryDate = today() + 1});
    berichten().zendbericht({.from = "ANNE", .to = "PIET", .subject = "Vandaag", .deliveryDate = today()});

    EXPECT_EQ(deliverAll("PIET"), (QStringList{"Koffie", "Voor allen", "Vandaag"})) << "a blank time is 00:00";
    EXPECT_TRUE(deliverAll("PIET").isEmpty());
    EXPECT_EQ(deliverAll("JAN"), QStringList{"Voor allen"}) << "the sender too";
    const Berichten delivered = find(Berichten::id, tmqberichten::received("PIET")[0].br_id).value();
    EXPECT_EQ(delivered.br_datontvang, today());
    EXPECT_EQ(delivered.br_uurontvang, "08:00");

    // A program of the same user elsewhere that holds the row delivers it, not this one.
    clock.setNow(at(3, 11, 9));
    const Berichten tomorrow = undelivered("PIET").at(0);
    {
        const Lock elsewhere(tomorrow);
        EXPECT_TRUE(deliverAll("PIET").isEmpty());
    }
    EXPECT_EQ(deliverAll("PIET"), QStringList{"Morgen"});
}

TEST_F(MessagesTest, ARepeatedMessageComesOncePerMissedRepetitionAndWaitsForTheNext)
{
    struct Case {
        DateTime delivery;
        int months;
        int days;
        DateTime now;
        int deliveries;
        Date next;
    };
    for (const Case& each : {
             Case{at(3, 10), 0, 7, at(3, 10, 8), 1, Date(2027, 3, 17)},
             Case{at(1, 31), 1, 0, at(2, 1), 1, Date(2027, 2, 28)},
             Case{at(3, 7), 0, 1, at(3, 10, 9), 4, Date(2027, 3, 11)},
         }) {
        clock.setNow(each.now);
        berichten().zendbericht({.from = "JAN",
                                 .to = "ANNE",
                                 .subject = "Herinnering",
                                 .deliveryDate = each.delivery.date(),
                                 .deliveryTime = each.delivery.timeText().left(5),
                                 .months = each.months,
                                 .days = each.days});
        EXPECT_EQ(deliverAll("ANNE").size(), each.deliveries) << each.delivery.toString().toStdString();
        const auto waiting = undelivered("ANNE");
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].br_levdat, each.next);
        EXPECT_EQ(waiting[0].br_levuur, each.delivery.timeText().left(5));
        Berichten left = waiting[0];
        remove(left);
    }
}

TEST_F(MessagesTest, ProgramsActOnceOnTheFirstSystemCommandAndAnswerARequest)
{
    berichten().sendsystemmessage("Server gaat om 12 uur uit");
    berichten().sendclose();
    const auto first = berichten().leesbericht("JAN");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isSystem());
    EXPECT_EQ(first->subject, "*MS");
    EXPECT_EQ(first->text, "Server gaat om 12 uur uit");
    EXPECT_FALSE(berichten().leesbericht("JAN")) << "only the first counts, and only once";

    // Another program, which has not yet acted on it.
    tmqberichten elsewhere;
    EXPECT_EQ(elsewhere.leesbericht("PIET")->subject, "*MS");

    berichten().removesystemmessages();
    const QString request = berichten().askid();
    const auto ask = berichten().leesbericht("JAN");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->subject, "*ID");
    berichten().sendid(ask->id, "JAN");
    elsewhere.sendid(elsewhere.leesbericht("PIET")->id, "PIET");
    EXPECT_EQ(berichten().answers(request), QStringList(2, networkIdentity()));

    berichten().askid();
    EXPECT_TRUE(undelivered("_SYSTEEM").empty()) << "a new request marks the earlier answers delivered";
    berichten().removesystemmessages();
    EXPECT_TRUE(undelivered("*").empty());
}

TEST_F(MessagesTest, TheSenderAndTheAddresseeEachRemoveAMessageFromTheirOwnList)
{
    const QString id = berichten().zendbericht({.from = "JAN", .to = "PIET", .subject = "Koffie"});
    EXPECT_TRUE(tmqberichten::received("PIET").empty()) << "undelivered messages are not listed";
    deliverAll("PIET");
    ASSERT_EQ(tmqberichten::sent("JAN").size(), 1u);
    ASSERT_EQ(tmqberichten::received("PIET").size(), 1u);
    EXPECT_TRUE(tmqberichten::removeSent(id));
    EXPECT_TRUE(tmqberichten::sent("JAN").empty());
    EXPECT_EQ(tmqberichten::received("PIET").size(), 1u);
    {
        const Lock elsewhere(find(Berichten::id, id).value());
        EXPECT_FALSE(tmqberichten::removeReceived(id));
    }
    EXPECT_TRUE(tmqberichten::removeReceived(id));
    EXPECT_TRUE(tmqberichten::received("PIET").empty());
}

TEST_F(MessagesTest, TheWindowListsWhatCameAndShowsAndClosesOnSystemCommands)
{
    int shutdowns = 0;
    applServices.shutDown = [&] { ++shutdowns; };
    sysvar._messagetype = 2;
    const FormDriver window = open("messageserver");
    berichten().zendbericht({.from = "PIET", .to = "JAN", .subject = "Koffie", .text = "Om tien uur"});
    clock.advance(30s);
    EXPECT_EQ(window.text("txtRecent"), "Om tien uur");
    EXPECT_TRUE(window.form().outerWindow()->isVisible()) << "in the foreground";
    const auto isBold = [&] {
        const QAbstractItemModel* model = GridDriver(window, "grdRecent").grid().view()->model();
        return model->data(model->index(0, 0), Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(isBold()) << "new";
    window.click("btVerbergen");
    EXPECT_FALSE(isBold());
    window.form().outerWindow()->show();

    // A reply goes to the sender, under the subject.
    onDialog("tmqberichtenstuur", [](const FormDriver& dialog) {
        EXPECT_EQ(dialog.text("cboAan"), "PIET");
        EXPECT_EQ(dialog.text("txtOnderwerp"), "Re : Koffie");
        dialog.type("Ik kom").click("btVerzenden");
    });
    window.click("btBeantwoorden");
    const auto reply = tmqberichten::sent("JAN");
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].br_voor, "PIET");
    EXPECT_EQ(reply[0].br_bericht, "Ik kom");

    berichten().sendsystemmessage("Server gaat om 12 uur uit");
    clock.advance(30s);
    EXPECT_EQ(window.text("lblMelding"), "Server gaat om 12 uur uit");
    clock.advance(20s);
    EXPECT_FALSE(window.form().outerWindow()->isVisible());

    berichten().removesystemmessages();
    berichten().sendclose();
    clock.advance(10s); // to the next check
    EXPECT_EQ(window.text("lblMelding"), "Programma zal automatisch worden afgesloten (30 sec)");
    clock.advance(10s);
    EXPECT_EQ(window.text("lblMelding"), "Programma zal automatisch worden afgesloten (20 sec)");
    clock.advance(20s);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MessagesTest, InTheForegroundModeMessagesWaitForAnOpenPreviewAndNoticesForTheProgram)
{
    sysvar._messagetype = 2;
    const FormDriver window = open("messageserver");
    auto* pages = window.form().outerWindow()->findChild<QTabWidget*>("pgfBerichten");
    ASSERT_TRUE(pages);
    const int notice = pages->count() - 1;
    EXPECT_FALSE(pages->tabBar()->isTabEnabled(notice)) << "the user cannot choose \"Melding\"";

    auto preview = std::make_unique<ReportPreview>(ReportDocument{});
    preview->show();
    berichten().zendbericht({.from = "PIET", .to = "JAN", .subject = "Koffie", .text = "Om tien uur"});
    berichten().zendbericht({.from = "ANNE", .to = "JAN", .subject = "Thee", .text = "Om elf uur"});
    clock.advance(60s);
    EXPECT_FALSE(window.form().outerWindow()->isVisible()) << "the window does not cover the preview";
    EXPECT_EQ(undelivered("JAN").size(), 2u) << "nor did it take the messages";

    preview.reset();
    clock.advance(30s);
    EXPECT_TRUE(window.form().outerWindow()->isVisible());
    EXPECT_EQ(GridDriver(window, "grdRecent").texts().size(), 2) << "both in one check";

    berichten().sendsystemmessage("Server gaat om 12 uur uit");
    clock.advance(30s);
    EXPECT_EQ(pages->currentIndex(), notice) << "the program shows the page itself";
    EXPECT_TRUE(pages->currentWidget()->isEnabled());
}

/// A tray that keeps the balloons it was asked to show.
struct RecordingTray final : MessageTray {
    explicit RecordingTray(QStringList& shown) : shown(shown) {}
    void showBalloon(const QString& title, const QString& text, bool urgent) override
    {
        shown << (urgent ? "! " : "") + title + ": " + text;
    }
    QStringList& shown;
};

TEST_F(MessagesTest, InTheTrayModeABalloonAnnouncesNewMessagesAndADoubleClickShowsThem)
{
    sysvar._messagetype = 3;
    QStringList balloons;
    RecordingTray* tray = nullptr;
    const auto desktopTray = std::exchange(makeMessageTray, [&] {
        auto made = std::make_unique<RecordingTray>(balloons);
        tray = made.get();
        return made;
    });
    const FormDriver window = open("messageserver");
    ASSERT_TRUE(tray);

    berichten().zendbericht({.from = "PIET", .to = "JAN", .subject = "Koffie", .text = "Om tien uur"});
    clock.advance(30s);
    berichten().zendbericht({.from = "ANNE", .to = "JAN", .subject = "Thee", .text = "Om elf uur"});
    berichten().zendbericht({.from = "PIET", .to = "JAN", .subject = "Taart", .text = "Om twaalf uur"});
    clock.advance(30s);
    berichten().sendsystemmessage("Server gaat om 12 uur uit");
    clock.advance(30s);
    EXPECT_THAT(balloons, ElementsAre("Nieuw bericht van PIET: Om tien uur", "U heeft 3 nieuwe berichten: Om tien uur",
                                      "! Dringend bericht (3 andere ongelezen berichten): Server gaat om 12 uur uit"));
    EXPECT_FALSE(window.form().outerWindow()->isVisible()) << "the tray announces, the window stays away";

    tray->clicked(MessageTray::Click::Double);
    EXPECT_TRUE(window.form().outerWindow()->isVisible());
    EXPECT_EQ(GridDriver(window, "grdRecent").texts().size(), 3);
    makeMessageTray = desktopTray;
}

TEST_F(MessagesTest, ThePanelFindsTheProgramsThatAnswer)
{
    onDialog("tmqberichtensysteem", [&](const FormDriver& panel) {
        panel.click("btStarten");
        // This program's own window answers at its next check; another answers as well.
        const auto request = find(Berichten::open, QString("*")).value();
        berichten().sendid(request.br_id, "PIET");
        clock.advance(45s);
        EXPECT_EQ(GridDriver(panel).texts(), QStringList{networkIdentity()});
        panel.click("btAfsluiten");
    });
    runForm(forms::tmqberichtensysteem);
    EXPECT_TRUE(Cursor(Berichten::open).all().empty()) << "the panel removes the system rows when it closes";
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

TEST_F(MessagesTest, TheManagementBarHoldsButtonsOnlyForFormsThatThereAre)
{
    QMainWindow main;
    showBeheerBar();
    showBeheerBar();
    const auto bars = main.findChildren<QToolBar*>("BeheerBar");
    ASSERT_EQ(bars.size(), 1) << "it is made once";
    QStringList buttons;
    for (const QAction* action : bars[0]->actions())
        if (!action->isSeparator())
            buttons << action->objectName();
    EXPECT_EQ(buttons.contains("cmdKlanten"), isFormRegistered(forms::klanten));
    EXPECT_EQ(buttons.contains("cmdFacturen"), isFormRegistered(forms::factuur));
    EXPECT_EQ(buttons.last(), "cmdAfsluiten");
    EXPECT_EQ(bars[0]->actions()[1]->toolTip(), "Beheer basisparameters");
    EXPECT_EQ(bars[0]->actions().last()->toolTip(), "Afsluiten programma ") << "the trailing blank is the text's";
}

TEST_F(MessagesTest, InFrenchTheManagementBarKeepsTheDutchTipsOfTheDocumentButtons)
{
    appl.taal = "F";
    QMainWindow main;
    showBeheerBar();
    QHash<QString, QString> tips;
    for (const QAction* action : main.findChild<QToolBar*>("BeheerBar")->actions())
        tips.insert(action->objectName(), action->toolTip());
    EXPECT_EQ(tips.value("cmdParameters"), "Paramètres");
    EXPECT_EQ(tips.value("cmdAfsluiten"), "Sortir");
    if (tips.contains("cmdFacturen"))
        EXPECT_EQ(tips.value("cmdFacturen"), "Facturen");
    if (tips.contains("cmdOrders"))
        EXPECT_EQ(tips.value("cmdOrders"), "orders");
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

TEST_F(MessagesTest, AMessageDossierKeepsTheMessagesOfEveryDossierInItsOwnDatabase)
{
    makeDossierFolders("BERICHT.DOS");
    {
        Database shared(dossierLocation("BERICHT.DOS"), schemaTables());
        shared.migrate();
    }
    appl.messagedossier = "bericht";
    berichten().zendbericht({.from = "JAN", .to = "PIET", .subject = "Koffie"});
    EXPECT_TRUE(Cursor(Berichten::open).all().empty()) << "the open dossier's own table stays empty";
    EXPECT_EQ(deliverAll("PIET"), QStringList{"Koffie"});
    {
        Database shared(dossierLocation("BERICHT.DOS"), schemaTables());
        const UseDatabase use(shared);
        EXPECT_EQ(Cursor<Berichten>().all().size(), 1u);
    }

    appl.messagedossier = "GEEN";
    berichten().zendbericht({.from = "JAN", .to = "PIET", .subject = "Thee"});
    ASSERT_FALSE(user.notices.isEmpty());
    EXPECT_TRUE(user.notices.last().startsWith("Berichten bestand niet gevonden : "))
        << user.notices.last().toStdString();
    EXPECT_EQ(undelivered("PIET").size(), 1u) << "then the open dossier's own table";
    appl.messagedossier.clear();
}

} // namespace
} // namespace quendral
