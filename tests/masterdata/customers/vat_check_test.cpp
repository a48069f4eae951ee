/*
 * Runs CheckVatService against a local HTTP server that plays the register. The fixture installs a
 * service factory that points at this server and switches logging on. A test sets the body, status
 * or clock first, makes the call, then compares the result with the requests received and the rows
 * logged.
 */
#include "lib/appl/appl.h"
#include "lib/customers/vat_service.h"
#include "lib/settings/sysvar.h"
#include "schema/log_controle_btwnummers.h"
#include "support/io/http_server.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using namespace std::chrono_literals;

struct VatCheckTest : DossierTest {
    VatCheckTest()
    {
        setVatService(
            [this] { return std::make_unique<HttpVatService>(server.address("/{land}/{nummer}"), 300ms, 10ms); });
        sysvar.optie_vatservice_log = true;
    }
    // The factory captures this, so it must be cleared before the fixture is gone.
    ~VatCheckTest() override { setVatService({}); }

    HttpServer server;
};

TEST_F(VatCheckTest, TellsWhatTheRegisterAnswersAndLogsIt)
{
    // Each row holds the body, the HTTP status, the expected check status and the expected text;
    // HTTP status 0 stands for a server that gives no answer.
    const std::tuple<QByteArray, int, int, QString> cases[] = {
        {R"({"isValid": true, "name": "Verhelst NV", "address": "Nijverheidskaai 14\n8500 Kortrijk"})", 200, 2,
         "BE0999.100.097 is geldig : \n\nVerhelst NV\nNijverheidskaai 14\n8500 Kortrijk"},
        {R"({"isValid": true, "name": "---"})", 200, 2, "BE0999.100.097 is geldig : \n\nOnbekend\nOnbekend"},
        {R"({"isValid": false, "userError": "INVALID"})", 200, 3, "BE0999.100.097 is ongeldig"},
        {R"({"isValid": false, "userError": "MS_UNAVAILABLE"})", 200, 1,
         "Het register kon het nummer niet controleren: MS_UNAVAILABLE"},
        {"", 0, 1, server.address("/BE/0999100097: De webserver antwoordt niet")}, // five tries, then not checked
    };
    for (const auto& [body, status, expected, text] : cases) {
        server.body = body;
        server.status = status;
        // Cleared per case, so that the first request and the count below belong to this case
        // alone.
        server.requests.clear();
        // Forced, because the cases share one customer and number: a valid result from the first
        // could otherwise be reused without a request. The dots and trailing space must be gone
        // from the requested path.
        const VatCheck check = CheckVatService("BE", "0999.100.097 ", "000001", true);
        EXPECT_EQ(check.status, expected) << body.constData();
        EXPECT_EQ(check.text, text);
        EXPECT_EQ(server.requests.value(0), "/BE/0999100097");
        EXPECT_EQ(server.requests.size(), status == 0 ? 5 : 1);
        // Failed checks are logged too, with status 1.
        EXPECT_EQ(Cursor(Log_controle_btwnummers::klant).range("000001").lastRecord()->lcb_status, expected);
    }
    EXPECT_EQ(user.notices.count("poging 1.."), 1);

    // A register that refuses is told in the user's language.
    appl.taal = "F";
    server.status = 401;
    EXPECT_EQ(CheckVatService("BE", "0999100097").text,
              server.address("/BE/0999100097: Le serveur web refuse l'identification"));
}

TEST_F(VatCheckTest, AValidCheckOfYesterdayIsReusedUnlessForced)
{
    server.body = R"({"isValid": true, "name": "Verhelst NV"})";
    clock.setNow(DateTime(Date(2025, 3, 3)));
    EXPECT_EQ(CheckVatService("BE", "0999100097", "000001").status, 2);
    clock.setNow(DateTime(Date(2025, 3, 4), 17));
    const VatCheck reused = CheckVatService("BE", "0999100097", "000001");
    EXPECT_EQ(reused.status, 2);
    // Reuse returns the status without a text.
    EXPECT_TRUE(reused.text.isEmpty());
    EXPECT_EQ(server.requests.size(), 1);
    CheckVatService("BE", "0999100097", "000001", true);
    CheckVatService("BE", "0999100097"); // without a customer: no reuse and no log
    // One first check, one forced and one without a customer make three; the reused one sent
    // nothing.
    EXPECT_EQ(server.requests.size(), 3);
    EXPECT_EQ(Cursor(Log_controle_btwnummers::klant).count(), 2);
    EXPECT_EQ(CheckVatService("", "0999100097").text, "Gegevens onvolledig");

    setVatService({});
    EXPECT_EQ(CheckVatService("BE", "0999100097").text, "Service niet geïnstalleerd op deze pc");
    EXPECT_FALSE(IsComObject("tmqVatService.VatService"));
}

} // namespace
} // namespace quendral
