/*
 * Exercises tag reader frames at three levels: checksum and framing, finding a tag in a payload,
 * and cutting a byte stream into arrivals. Payloads travel between 02 and 03, with two checksum
 * characters before the 03. Reader keeps unfinished input between feeds, so the calls on one
 * reader build on each other.
 */
#include "devices/frames/tag_frames.h"

#include <gtest/gtest.h>

namespace quendral::tagframes {
namespace {

using Kind = Arrival::Kind;

TEST(TagFrames, TheKeepAliveAndTheChecksumsAboveNine)
{
    // The payload bytes add up to 0x185, and the low byte gives the characters 85.
    EXPECT_EQ(frame(keepAlive).toHex(' '), "02 30 31 30 31 30 31 32 30 38 35 03");
    // 0xA3: '0' + 10 is ':'.
    EXPECT_EQ(checksum(QByteArray(1, char(0xA3))), ":3");
    EXPECT_EQ(checksum("\xFF\xFF"), "?>");
    EXPECT_EQ(payloadOf(frame("0101012012345678")), "0101012012345678");
}

TEST(TagFrames, OnlyACommand20AfterTheHeaderReportsATag)
{
    const struct {
        QByteArray payload;
        std::optional<QByteArray> tag;
    } cases[] = {
        {"010101", std::nullopt}, {"0101012", std::nullopt},  {"01010121ABCDEF", std::nullopt}, {"01010120", "20"},
        {"01010120ABC", "20ABC"}, {"01010120ABCD", "20ABCD"}, {"0101012000A1B2C3", "A1B2C3"},
    };
    // The tag is at most the last six characters of what follows 010101, so a short report still
    // shows the command 20 in front.
    for (const auto& [payload, tag] : cases)
        EXPECT_EQ(tagOf(payload), tag) << payload.toStdString();
}

TEST(TagFrames, ControlCharactersCountWhereverTheyStandAndFramesMayComeInPieces)
{
    Reader reader;
    EXPECT_EQ(reader.feed("\x06\x12"), (std::vector<Arrival>{{Kind::Acknowledged}, {Kind::Announced}}));
    const QByteArray report = frame("0101012000A1B2C3");
    EXPECT_TRUE(reader.feed(report.left(5)).empty());
    EXPECT_EQ(reader.feed(report.mid(5) + "\x14" + frame(keepAlive)),
              (std::vector<Arrival>{{Kind::Frame, report}, {Kind::Cleared}, {Kind::Frame, frame(keepAlive)}}));
    EXPECT_TRUE(reader.pending().isEmpty());

    // A frame that is begun again starts afresh; one that never ends does not fill the memory.
    EXPECT_EQ(reader.feed("\x02"
                          "0101\x02"
                          "01"
                          "\x03"),
              (std::vector<Arrival>{{Kind::Frame, "\x02"
                                                  "01\x03"}}));
    reader.feed("\x02" + QByteArray(10 * Reader::longest, '1'));
    EXPECT_LT(reader.pending().size(), Reader::longest);
}

} // namespace
} // namespace quendral::tagframes
