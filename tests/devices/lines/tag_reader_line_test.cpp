/*
 * Runs one tag reader line over a TCP connection in memory. Either side announces a frame with
 * DC2, the other agrees with DC4, the frame follows and ACK ends the exchange. The line announces
 * its keep-alive and commands in this way and answers the reader's reports. If an announcement or
 * frame stays unanswered, the line repeats the announcement and at last closes the connection,
 * which it does not reopen by itself.
 */
#include "devices/hubs/gse.h"
#include "devices/lines/tag_reader_line.h"
#include "lib/settings/device_tables.h"
#include "support/devices/devices_test.h"
#include "support/devices/memory_tcp.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using Connection = TagReaderLine::Connection;

constexpr char DC2[] = "\x12";
constexpr char DC4[] = "\x14";
constexpr char ACK[] = "\x06";

struct TagReaderLineTest : DevicesTest {
    TagReaderLineTest()
    {
        // The line is built before this body runs, so it must take these settings when it starts.
        tTagreader[1] = {.on = true, .description = "Poort", .ip = "10.1.1.9", .port = "4001"};
        reader.farEnd = [this](const QByteArray& bytes) { heard << bytes; };
    }

    void start()
    {
        line.start();
        clock.advance(10ms);
    }

    MemoryTcpPorts reader;
    QByteArrayList heard;
    TagReaderLine line{1};
};

TEST_F(TagReaderLineTest, KeepsAliveAndTakesATagThatComesInPieces)
{
    start();
    EXPECT_EQ(line.connection(), Connection::Connected);
    EXPECT_THAT(reader.connections, ElementsAre("10.1.1.9:4001"));

    clock.advance(TagReaderLine::aliveInterval);
    EXPECT_THAT(heard, ElementsAre(DC2));
    reader.say(DC4);
    clock.advance(200ms);
    EXPECT_EQ(heard.back(), tagframes::frame(tagframes::keepAlive));
    reader.say(ACK);
    clock.advance(200ms);

    heard.clear();
    // The tag is what follows 0101012000.
    const QByteArray report = tagframes::frame("0101012000A1B2C3");
    // The reader announces its frame, and the frame comes before the answer has left.
    reader.say(DC2 + report.left(4));
    // The rest arrives before the line has answered, yet one DC4 and one ACK are sent.
    reader.say(report.mid(4));
    clock.advance(500ms);
    EXPECT_THAT(heard, ElementsAre(DC4, ACK));
    EXPECT_EQ(line.view.lastTag, "A1B2C3");
    ASSERT_EQ(line.view.tags.size(), 1);
    EXPECT_TRUE(line.view.tags.front().endsWith(" - A1B2C3"));
    EXPECT_EQ(line.connection(), Connection::Connected);
}

TEST_F(TagReaderLineTest, GivesUpThirtySecondsAfterAnUnansweredAnnouncementAndStaysDown)
{
    start();
    line.sendtcp("01010199");
    clock.advance(29s);
    EXPECT_EQ(line.connection(), Connection::Connected);
    // A repeat goes out every 3 s: the ninth after 27 s, the tenth not until 30 s.
    EXPECT_EQ(line.resends(), 9);
    reader.say(ACK);
    clock.advance(100ms);
    EXPECT_EQ(line.resends(), 0) << "an acknowledgement starts the count afresh";

    heard.clear();
    line.sendtcp("01010199");
    clock.advance(31s);
    EXPECT_EQ(line.connection(), Connection::None);
    EXPECT_EQ(line.view.status, "No connection");
    // The first announcement and ten repeats; at 30 s the line gives up.
    EXPECT_EQ(heard.count(DC2), 11);
    clock.advance(10min);
    EXPECT_EQ(reader.connections.size(), 1);
}

TEST_F(TagReaderLineTest, AnAcknowledgementAfterTheLineGaveUpDoesNotBringItBack)
{
    start();
    const QByteArray command = tagframes::frame("01010199");
    int announcements = 0;
    // This reader agrees to each announcement but does not acknowledge the frame. Agreement alone
    // does not start the count afresh, so the line still gives up after 30 s.
    reader.farEnd = [&](const QByteArray& bytes) {
        heard << bytes;
        if (bytes == DC2 && ++announcements <= 11)
            reader.say(DC4);
    };
    line.sendtcp("01010199");
    clock.advance(30s);
    EXPECT_EQ(announcements, 11);
    EXPECT_EQ(line.connection(), Connection::None);
    EXPECT_EQ(heard.count(command), 10) << "the last announcement is not followed by its frame";
    EXPECT_FALSE(reader.isConnected()) << "the line closed its connection as it gave up";

    // The reader acknowledges the last announcement late.
    clock.advance(800ms);
    reader.say(ACK);
    // Long enough for a keep-alive to have shown up if the late ACK had revived the line.
    clock.advance(TagReaderLine::aliveInterval + 1s);
    EXPECT_EQ(line.connection(), Connection::None);
    EXPECT_EQ(line.view.status, "No connection");
    EXPECT_EQ(heard.count(DC2), 11) << "no keep-alive follows";
    EXPECT_EQ(reader.connections.size(), 1);
}

TEST_F(TagReaderLineTest, AnUnreachableReaderIsShownAndNotTriedAgain)
{
    reader.listening = false;
    start();
    EXPECT_EQ(line.connection(), Connection::None);
    EXPECT_EQ(line.view.status, "No connection");
    // The reader can be reached again, but the line makes no new attempt in ten minutes.
    reader.listening = true;
    clock.advance(10min);
    EXPECT_EQ(line.connection(), Connection::None);
}

} // namespace
} // namespace quendral
