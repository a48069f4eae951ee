/*
 * Drives `httpGet` against a server inside the test and checks both the Dutch sentence raised for
 * a failure and the technical line left in the log. `fetched` turns body and failure into one
 * string, so both outcomes are compared alike. The log collects lines from all the requests and is
 * read only at the end.
 */
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/io/transfers/http.h"
#include "support/io/http_server.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// What `httpGet` raised, or the body it fetched.
QString fetched(const QString& address)
{
    try {
        QByteArray body;
        awaitInBackground([&] { body = httpGet(address, 500ms); });
        return QString::fromUtf8(body);
    } catch (const TransferError& failure) {
        return failure.message();
    }
}

TEST(Http, AFailureIsToldInOurOwnWordsAndTheLibrarysGoToTheLog)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("http.log");
    openLog(log);
    // Declared after `folder`, so it runs before the folder is removed.
    const auto closeLog = qScopeGuard([] { openLog({}); });
    HttpServer server;
    const QString picture = server.address("/snapshot.jpg");

    server.body = "jpeg";
    EXPECT_EQ(fetched(picture), "jpeg");
    const std::pair<int, QString> answers[] = {
        {401, "De webserver weigert de aanmelding"},
        {404, "De webserver heeft het bestand niet gegeven"},
        {500, "De webserver heeft het bestand niet gegeven"},
        {0, "De webserver antwoordt niet"},
    };
    for (const auto& [status, sentence] : answers) {
        server.status = status;
        // The query is sent along but stays out of the sentence.
        EXPECT_EQ(fetched(picture + "?print=ABC"), picture + ": " + sentence) << status;
    }
    // The port must be asked while the server still listens; afterwards it reads 0.
    const QString closed = QString("http://127.0.0.1:%1/snapshot.jpg").arg(server.serverPort());
    server.close();
    EXPECT_EQ(fetched("http://camera:geheim@" + closed.mid(7)), closed + ": De webserver is niet bereikbaar")
        << "without the log-in";
    EXPECT_EQ(fetched("  "), "Er is geen webadres ingesteld");

    const std::string logged = readTextFile(log).toStdString();
    EXPECT_THAT(logged, HasSubstr(("GET " + picture + " failed: The requested URL returned error: 401").toStdString()));
    EXPECT_THAT(logged, HasSubstr("Failed to connect"));
    EXPECT_THAT(logged, testing::Not(HasSubstr("geheim")));
}

} // namespace
} // namespace quendral
