#include "devices/network/network_exchange.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

/// One process plays both workstations: the client, and the server for as long as an action takes.
struct Network : testing::WithParamInterface<bool>, DevicesTest {
    Network()
    {
        appl.initdos();
        sysvar.weegnetwerk_weegbestand = GetParam();
        sysvar.__weegnetwerk_type = static_cast<int>(NetworkRole::Client);
    }

    void onServer(const std::function<void()>& action)
    {
        sysvar.__weegnetwerk_type = static_cast<int>(NetworkRole::Server);
        std::swap(gse, serverHub);
        action();
        std::swap(gse, serverHub);
        sysvar.__weegnetwerk_type = static_cast<int>(NetworkRole::Client);
    }

    /// The server's station reads its indicator once a second.
    void serve(Decimal kg, const QString& status, int seconds)
    {
        for (int second = 0; second < seconds; ++second) {
            onServer([&] {
                gse.network.writeweight(1, kg);
                gse.network.writestatus(1, status);
            });
            clock.advance(1s);
        }
    }

    static PublishedWeight seen() { return gse.network.readweight(1).value_or(PublishedWeight()); }

    tmqgsecom serverHub;
    NetworkExchange exchange;
};
INSTANTIATE_TEST_SUITE_P(, Network, testing::Bool(), [](const auto& run) { return run.param ? "Files" : "Table"; });

TEST_P(Network, AClientHasAWeightOnlyWhileItsServerLives)
{
    exchange.start();
    const PublishedWeight steady{1200, "kg-", true};
    for (int second = 0; second < 20; ++second) {
        serve(1200, "kg-", 1);
        ASSERT_EQ(seen(), steady) << second;
    }
    EXPECT_TRUE(gse.network.client_weight_init);

    clock.advance(7s);
    EXPECT_EQ(seen(), PublishedWeight());
    gse[1].OffLine = true;
    clock.advance(1min);
    EXPECT_TRUE(gse[1].OffLine);

    serve(1200, "kg-", 1);
    EXPECT_FALSE(gse[1].OffLine);
    EXPECT_EQ(seen(), steady);

    onServer([] { gse.network.shutdown(1); });
    clock.advance(1s);
    EXPECT_FALSE(seen().online);
}

TEST_P(Network, AnOldPublicationIsNoWeightButAnotherClockIsNoObstacle)
{
    serve(1200, "kg-", 1);
    clock.advance(1h);
    exchange.start();
    clock.advance(1s);
    EXPECT_FALSE(seen().online);

    const DateTime clientTime = now();
    clock.setNow(clientTime - 10min);
    onServer([] { gse.network.writestatus(1, "kg-", 900); });
    clock.setNow(clientTime);
    clock.advance(1s);
    EXPECT_EQ(seen(), (PublishedWeight{900, "kg-", true}));
}

TEST_P(Network, ANewWeightDoesNotInheritTheStabilityOfTheOldOne)
{
    exchange.start();
    serve(0, "kg-", 1);
    onServer([] { gse.network.writeweight(1, 4000); });
    clock.advance(1s);
    EXPECT_EQ(seen(), (PublishedWeight{4000, "U-", true}));
}

TEST_P(Network, CommandsReachTheServerOnceAndInOrder)
{
    const CodeFunc code(1);
    gse.setcommand(code.SCL(9), {.serverSupport = true});
    onServer([&] { exchange.start(); });
    gse.setcommand(code.SCL(3), {.serverSupport = true});
    gse.setcommand(code.DCL(3), {.serverSupport = true});
    EXPECT_EQ(gse.countcommands(1), 2);

    onServer([&] { clock.advance(3s); });
    EXPECT_THAT(serverHub[1].CommandBuffer, ElementsAre(code.SCL(3), code.DCL(3)));
    EXPECT_EQ(gse.countcommands(1), 0);
}

TEST_P(Network, TheTableCarriesCoilsAndRegistersAndFilesCarryZeroRequests)
{
    const bool files = GetParam();
    exchange.start();
    EXPECT_EQ(gse.network.setzero(1), files);
    onServer([&] {
        EXPECT_EQ(gse.network.takeZeroRequest(1), files);
        EXPECT_FALSE(gse.network.takeZeroRequest(1));
        gse.decodecoils(1, asciiFrame("01 01 01 04"));
        gse.setcommand(CodeFunc(1).SRS(40004, {7, 8}), {.serverSupport = true});
    });
    clock.advance(1s);
    EXPECT_EQ(gse.get_coil(1, 3), !files);
    EXPECT_FALSE(gse.get_coil(1, 2));
    EXPECT_EQ(gse.register_value(1, 40005, "Int16"), Value(files ? 0 : 8));
}

TEST_P(Network, FilesRotateWithOneMarkerForEachIndicator)
{
    sysvar.weegnetwerk_weegbestand = true;
    replaceFile(weightMarkerFile(1, 1), "ok");
    onServer([] {
        for (const int n : {1, 2, 1})
            gse.network.writestatus(n, "kg-", gse[n].Weight.kg + 600);
    });
    EXPECT_THAT(filesIn(programFolder(), "*.ok"), ElementsAre(weightMarkerFile(1, 4), weightMarkerFile(2, 3)));
    EXPECT_EQ(readFile(weightFile(1, 4)), "1200;10/03/2026 09:30:00;kg-;" + QByteArray(20, ' '));

    replaceFile(weightFile(1, 4), "1200");
    EXPECT_EQ(gse.network.readweight(1), PublishedWeight());
    EXPECT_FALSE(gse.network.readweight(3));
    EXPECT_THAT(user.notices, ElementsAre("Read Weight : ongeldig formaat", "Read Weight : bestand niet gevonden"));
    appl.taal = "F";
    gse.network.readweight(3);
    EXPECT_EQ(user.notices.last(), "Read Weight : fichier introuvable");
    appl.taal = "N";
}

} // namespace
} // namespace quendral
