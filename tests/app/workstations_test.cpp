// Two copies of the real executable on one dossier, each as the program of its own workstation, with the message
// window on: what one sends, the other gets; a request for identities is answered by both; a system command reaches
// both; a scheduled task runs on one of them.

#include "lib/exchange/definitions.h"
#include "lib/settings/sysvar.h"
#include "office/messages/berichten.h"
#include "office/tasks/scheduled_tasks.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "schema/berichten.h"
#include "schema/klpx.h"
#include "schema/taken.h"
#include "support/app/app_test.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace quendral {
namespace {

struct WorkstationsTest : AppTest {
    WorkstationsTest()
    {
        addGroup("WEGERS"); // without its rights row every form refuses to open, behind a message box
        addUser("ANN");
        addUser("BOB");
        replaceFile(dossier.homePath("tmq.ini"), "dossier=TEST.DOS\nmessageserver=YES\n");
        sysvar.autoevents_interval = 1;
        sysvar.save();
    }

    /// A copy of the program logged in as `user`, with a home of its own, as on another workstation.
    std::unique_ptr<QProcess> launch(const QString& user)
    {
        auto& home = homes.emplace_back(std::make_unique<QTemporaryDir>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home->path());
        environment.insert("USERPROFILE", home->path());
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment);
        program->start(QCoreApplication::applicationDirPath() + "/quendral", {"TEST", user});
        return program;
    }

    /// Whether `count` copies have logged in by now.
    bool loggedIn(int count) const
    {
        return QTest::qWaitFor(
            [this, count] {
                const QStringList logs = filesIn(dossier.homePath("Log"));
                return !logs.isEmpty() && readFile(logs.first()).count("logged in") == count;
            },
            patience);
    }

    static std::vector<Berichten> messagesTo(const QString& user)
    {
        std::vector<Berichten> rows;
        for (const Berichten& row : Cursor<Berichten>().all())
            if (row.br_voor.trimmed() == user)
                rows.push_back(row);
        return rows;
    }

    /// The message check runs every 30 seconds, the scheduled events every minute, a close order counts down 30.
    static constexpr int patience = 60'000;
    /// A close order waits for the next message check and then counts down: up to a minute before a program ends.
    static constexpr int closing = 120'000;
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
};

TEST_F(WorkstationsTest, MessagesReachTheOtherWorkstationBothAnswerAndOneRunsTheTask)
{
    Klpx kl;
    kl.kl_cod = "000001";
    insert(kl);
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.exports.kind = FileKind::Separated;
    definition.exports.file = dossier.homePath("k.csv");
    definition.exports.lines = {{.expression = "kl_cod"}};
    definition.exports.proposed = definition.exports.append = true; // a second run would add a second line
    saveDefinition(definition);
    Taken task;
    task.tk_code = "000001";
    task.tk_type = TaskType::Export;
    task.tk_interval = 1;
    task.tk_interval_eenheid = TaskUnit::Days;
    task.tk_uitvoeren_op = DateTime(QDateTime::currentDateTime().addSecs(-60));
    insert(task);

    // Both copies run on this one host, so they share its workstation rows: the second starts when the first has
    // made them, as a second workstation would find them made.
    const auto ann = launch("ANN");
    ASSERT_TRUE(loggedIn(1));
    const auto bob = launch("BOB");
    ASSERT_TRUE(loggedIn(2));

    berichten().zendbericht({.from = "ANN", .to = "BOB", .subject = "Weegbrug 2", .text = "Even bellen"});
    const QString request = berichten().askid();
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const auto received = messagesTo("BOB");
            return received.size() == 1 && !received.front().br_datontvang.isEmpty();
        },
        patience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return berichten().answers(request).size() == 2; }, patience));
    const QString exported = dossier.homePath("k.csv");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(exported) && readFile(exported) == "000001\r\n"; }, patience));
    const auto next = find(Taken::code, "000001");
    ASSERT_TRUE(next);
    EXPECT_TRUE(DateTime(QDateTime::currentDateTime()) < next->tk_uitvoeren_op);

    // A system command is acted on by every program: the order to close ends both.
    berichten().removesystemmessages();
    berichten().sendclose();
    EXPECT_TRUE(ann->waitForFinished(closing));
    EXPECT_TRUE(bob->waitForFinished(closing));
    EXPECT_EQ(readFile(exported), "000001\r\n");
    EXPECT_THAT(messagesTo("BOB"), testing::SizeIs(1));
}

} // namespace
} // namespace quendral
