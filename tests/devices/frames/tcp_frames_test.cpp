/*
 * Tests the translation between the hub's Modbus ASCII frames and the text protocol of the TCP
 * stations. fromModbus turns a command into a request. toModbus checks a station's reply against
 * that request and either builds the Modbus reply or tells by its kind why there is none.
 * ReplyReader cuts the incoming stream into the replies that toModbus takes. An empty frame means
 * there is nothing to pass on.
 */
#include "devices/frames/tcp_frames.h"
#include "support/devices/test_devices.h"

#include <gtest/gtest.h>

namespace quendral::tcpframes {
namespace {

using Kind = Reply::Kind;

TEST(TcpFrames, CommandsBecomeFramesWithAddressesFromOne)
{
    // Modbus addresses start at zero and the station's at one, so coil 4 becomes 0005. Counts stay
    // hexadecimal: 255 coils are capped at 32 and written 0020. The two empty results are for a
    // single coil write, function 05, and a read whose checksum 9A does not match the FA its bytes
    // require.
    const struct {
        QByteArray command;
        QByteArray frame;
    } cases[] = {
        {asciiFrame("01 03 0000 0002"), "RR00010002\r\x03"},
        {asciiFrame("01 0F 0004 0001 01 01"), "WB000500010001\r\x03"},
        {asciiFrame("01 0F 0004 0001 01 00"), "WB000500010000\r\x03"},
        // More coils than the cap asks for the cap; fewer ask for themselves.
        {asciiFrame("01 01 0000 00FF"), "RB00010020\r\x03"},
        {asciiFrame("01 01 0000 0010"), "RB00010010\r\x03"},
        // Coil bytes go out in exchanged pairs, an odd one padded.
        {asciiFrame("01 0F 0000 0010 02 A1B2"), "WB00010010B2A1\r\x03"},
        {asciiFrame("01 0F 0000 0018 03 A1B2C3"), "WB00010018B2A100C3\r\x03"},
        // A register write carries its values.
        {asciiFrame("01 10 0005 0002 04 41424344"), "WR000600024142434\x34\r\x03"},
        {"$Hello", "PR0005Hello\r\x03"},
        {asciiFrame("01 05 0004 FF00"), ""},
        {":0103000000029A\r\n", ""},
    };
    for (const auto& [command, frame] : cases)
        EXPECT_EQ(fromModbus(command, 32), frame) << command.constData();

    const QByteArray ticket(300, 'x');
    // The length is written as four hex digits, and 300 is 0x012C.
    EXPECT_EQ(fromModbus('$' + ticket, 32), "PR012C" + ticket + "\r\x03");
}

TEST(TcpFrames, RepliesBecomeModbusRepliesOfTheStationsIndicator)
{
    // A refusal, N, sets the top bit of the function, so 03 becomes 83. The coil word B2A1 is
    // exchanged back to A1B2, and a count of one passes on A1 alone.
    const struct {
        QByteArray reply;
        QByteArray request;
        Kind kind;
        QByteArray hub;
    } cases[] = {
        {"RR00010002000A3039", "RR00010002", Kind::Answer, asciiFrame("02 03 04 000A3039")},
        {"RR00010002N", "RR00010002", Kind::Refused, asciiFrame("02 83 02")},
        {"WB00050001A", "WB000500010001", Kind::Answer, asciiFrame("02 0F 0004 0001")},
        {"WB00050001N", "WB000500010001", Kind::Refused, asciiFrame("02 8F 02")},
        {"WR00060002A", "WR0006000241424344", Kind::Answer, asciiFrame("02 10 0005 0002")},
        {"RB00010001B2A1", "RB00010001", Kind::Answer, asciiFrame("02 01 01 A1")},
        {"RB00010002B2A1", "RB00010002", Kind::Answer, asciiFrame("02 01 02 A1B2")},
        {"PR0005", "PR0005Hello", Kind::TicketTaken, ""},
        {"PR0005N", "PR0005Hello", Kind::TicketTooLong, ""},
        // Half, foreign or overlong replies never become a value.
        {"RR00010002000A30", "RR00010002", Kind::Foreign, ""},
        {"RR00010002000A3039000A3039", "RR00010002", Kind::Foreign, ""},
        {"RR00020002000A3039", "RR00010002", Kind::Foreign, ""},
        {"RR00010001000A", "RR00010002", Kind::Foreign, ""},
        {"RB00010002B2A1", "RR00010002", Kind::Foreign, ""},
        {"RR00010002", "RR00010002", Kind::Foreign, ""},
        {"RR00010002zzzzzzzz", "RR00010002", Kind::Foreign, ""},
        {"RB00010004B2A1", "RB00010004", Kind::Foreign, ""},
        {"XX00010002", "RR00010002", Kind::Foreign, ""},
    };
    for (const auto& [reply, request, kind, hub] : cases) {
        const Reply translated = toModbus(reply + "\r\x03", request + "\r\x03", 2);
        EXPECT_EQ(translated.kind, kind) << reply.constData();
        EXPECT_EQ(translated.hub, hub) << reply.constData();
    }
}

TEST(TcpFrames, TheDefaultCoilReadGivesTheHubThirtyTwoBytes)
{
    QByteArray words;
    for (int word = 0; word < 32; ++word)
        words += "0102";
    // The count 0x20 sets the number of bytes for the hub: 64 arrive and 32 are passed on, each
    // pair exchanged. Neither text has its end characters here, which is also how ReplyReader
    // hands replies over.
    const Reply reply = toModbus("RB00010020" + words, "RB00010020", 1);
    ASSERT_EQ(reply.kind, Kind::Answer);
    EXPECT_EQ(reply.hub, asciiFrame("01 01 20 " + QByteArray("0201").repeated(16)));
}

TEST(TcpFrames, TheReaderCutsRepliesAtEachEnd)
{
    ReplyReader reader;
    EXPECT_TRUE(reader.feed(" RR0001").empty());
    EXPECT_EQ(reader.feed("0002000A3039\r\x03WB00050001A\r\x03RB"),
              (std::vector<QByteArray>{"RR00010002000A3039", "WB00050001A"}));
    EXPECT_EQ(reader.pending(), "RB");
    // A reply that never ends does not fill the memory.
    reader.feed(QByteArray(3 * ReplyReader::longest, 'x'));
    // The buffer is emptied altogether, so the waiting RB is dropped too.
    EXPECT_TRUE(reader.pending().isEmpty());
}

} // namespace
} // namespace quendral::tcpframes
