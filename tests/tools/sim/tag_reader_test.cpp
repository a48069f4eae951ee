/*
 * Runs the program's tag reader line against a simulated reader over a real socket, while timeouts
 * run on the test clock. The fixture enters the reader's port in the device table, starts the line
 * and waits until it is connected. The tests then cover the normal flow of tags and keep-alives,
 * and a reader whose acknowledgements come too late.
 */
#include "devices/lines/tag_reader_line.h"
#include "lib/settings/device_tables.h"
#include "sim/devices/tag_reader.h"
#include "support/devices/devices_test.h"

#include <QCoreApplication>
#include <QThread>

namespace quendral {
namespace {

/// The simulated tag reader behind a real socket on 127.0.0.1, and the program's line to it.
struct SimTagReaderTest : DevicesTest {
    SimTagReaderTest()
    {
        tTagreader[1] = {true, "Inrit", "127.0.0.1", QString::number(reader.listensOn())};
        line.start();
        EXPECT_TRUE(until([&] { return line.connection() == TagReaderLine::Connection::Connected; }));
    }

    // Each round handles socket events, sleeps briefly in real time and moves the test clock 10
    // ms, so the default span is at most 500 rounds. A condition that stays false simply lets the
    // span pass.
    bool until(const std::function<bool()>& done, Milliseconds span = 5s)
    {
        for (Milliseconds passed{}; !done() && passed < span; passed += 10ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
            clock.advance(10ms);
        }
        return done();
    }

    sim::TagReader reader{1};
    TagReaderLine line{1};
};

TEST_F(SimTagReaderTest, TagsReadTogetherArriveOneByOneAndTheKeepAliveIsAnswered)
{
    reader.read("000101");
    reader.read("000201");
    EXPECT_TRUE(until([&] { return reader.reported().size() == 2; }));
    EXPECT_EQ(reader.reported(), QStringList({"000101", "000201"}));
    EXPECT_EQ(line.view.lastTag, "000201");

    // Long enough for one keep-alive to fall due; zero resends shows that it was acknowledged in
    // time.
    until([] { return false; }, TagReaderLine::aliveInterval + 1s);
    EXPECT_GE(reader.framesReceived(), 1);
    EXPECT_EQ(line.resends(), 0);
    EXPECT_EQ(line.connection(), TagReaderLine::Connection::Connected);
}

TEST_F(SimTagReaderTest, AReaderThatAcknowledgesTooLateIsGivenUpForGood)
{
    reader.acknowledgeLate(true);
    // The keep-alive, and its ten resends.
    EXPECT_TRUE(until([&] { return line.connection() == TagReaderLine::Connection::None; },
                      TagReaderLine::aliveInterval + 11 * TagReaderLine::resendInterval));
    EXPECT_EQ(line.view.status, "No connection");
    EXPECT_TRUE(until([&] { return !reader.isConnected(); }));

    // Outlasts both the late acknowledgement and another keep-alive interval, so either would have
    // had its chance to revive the line.
    until([] { return false; }, sim::TagReaderDevice::lateBy + TagReaderLine::aliveInterval + 1s);
    EXPECT_EQ(line.connection(), TagReaderLine::Connection::None) << "its acknowledgement came after the end";
    EXPECT_EQ(line.view.status, "No connection");
    EXPECT_FALSE(reader.isConnected());
}

} // namespace
} // namespace quendral
