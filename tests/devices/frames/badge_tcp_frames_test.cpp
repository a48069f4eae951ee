/*
 * Pins the byte layout of badge terminal frames sent over TCP, in both directions. Outgoing bodies
 * are built by helpers such as display and wrapped by frame as asterisk, address, body and
 * carriage return. Incoming bytes go through FrameReader, which cuts them into whole frames for
 * TcpReply to interpret.
 */
#include "devices/frames/badge_tcp_frames.h"
#include "devices/frames/control_characters.h"
#include "devices/frames/frame_reader.h"

#include <gtest/gtest.h>

namespace quendral::terminal::tcp {
namespace {

TEST(BadgeTcpFrames, TheHandshakeCarriesTheFirmCode)
{
    EXPECT_EQ(frame("03", initialise("0042")), "*03Y9902020202020202020042"
                                               "1\r");
    EXPECT_EQ(frame("03", close("0042")), "*03Y0002020202020202020042"
                                          "1\r");
    EXPECT_EQ(frame("03", save), "*03E1\r");
    // The body holds duration 25 for five seconds, row 3 and column 01, then the text padded to
    // twenty characters.
    EXPECT_EQ(frame("03", terminal::display("Welkom", Duration::FiveSeconds, 3)), "*03D125301Welkom              \r");
}

TEST(BadgeTcpFrames, RepliesAreToldApartByTheirLetters)
{
    const struct {
        QByteArray frame;
        char acknowledged;
        char event;
    } cases[] = {
        {"*03AY\r", 'Y', '\0'},
        {"*03AE\r", 'E', '\0'},
        {"*03AR00123456\r", '\0', 'R'},
        {"*03BP\r", '\0', 'P'},
        // An event letter after any sequence letter is acknowledged, "AS" too.
        {"*03AS\r", '\0', 'S'},
        {"*03BX\r", '\0', '\0'},
        {"*03\r", '\0', '\0'},
        {"*", '\0', '\0'},
    };
    for (const auto& [frame, acknowledged, event] : cases) {
        const TcpReply reply{frame};
        EXPECT_EQ(reply.acknowledged(), acknowledged) << frame.toStdString();
        EXPECT_EQ(reply.event(), event) << frame.toStdString();
    }
    const TcpReply read{"*03AR00123456\r"};
    EXPECT_EQ(read.address(), "03");
    // The eight digits 00123456 are cut to the last six.
    EXPECT_EQ(read.badgeNumber(), "123456");
}

TEST(BadgeTcpFrames, FramesThatArriveTogetherAreEachRead)
{
    FrameReader reader('*', ascii::CR);
    const std::vector<QByteArray> frames = reader.feed("*03AR00000001\r*03AR00000002\r*03B");
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(TcpReply{frames[1]}.badgeNumber(), "000002");
    // The unfinished *03B was kept by the reader, so the next two bytes complete it.
    EXPECT_EQ(reader.feed("P\r"), std::vector<QByteArray>{"*03BP\r"});
}

} // namespace
} // namespace quendral::terminal::tcp
