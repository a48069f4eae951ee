/*
 * Sends commands through gse to a simulated indicator behind a real TCP socket and checks the
 * decoded answers. The fixture fills slave 2 of the device table with the front's port and the
 * indicator's wiring before it starts the line, then waits for the connection. The tests cover
 * weights and coils, a silent device, glued replies, closed and refused connections, and a second
 * client on the same front.
 */
#include "devices/lines/tcp_line.h"
#include "sim/devices/modbus_indicator.h"
#include "sim/devices/tcp_front.h"
#include "support/devices/devices_test.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QThread>

namespace quendral {
namespace {

/// A simulated indicator behind a real socket on 127.0.0.1, and a station's connection to it.
struct TcpFrontTest : DevicesTest {
    TcpFrontTest()
    {
        tSlave[2].prot = IndicatorProtocol::Tcp;
        tSlave[2].ip = "127.0.0.1";
        tSlave[2].port = QString::number(front.listensOn());
        tSlave[2].Regs = indicator.wiring;
        line.start();
        EXPECT_TRUE(until([&] { return line.connection() == TcpIndicatorLine::Connection::Connected; }));
    }

    /// Lets the sockets and the test clock run, for at most `span` on the test clock.
    bool until(const std::function<bool()>& done, Milliseconds span = 3s)
    {
        for (Milliseconds passed{}; !done() && passed < span; passed += 10ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
            clock.advance(10ms);
        }
        return done();
    }

    // Gives up after 3 s of test time and then returns an empty array.
    QByteArray response()
    {
        QByteArray reply;
        // The test for a reply already held must come first: until() calls its condition once more
        // before returning, and a second getresponse() could replace the reply with an empty one.
        until([&] { return !reply.isEmpty() || !(reply = gse.getresponse(2)).isEmpty(); });
        return reply;
    }

    sim::TcpFront front{2};
    // Takes its port from front, which therefore has to be declared above it; indicator in turn
    // refers to an object added to this bus.
    sim::Bus bus{front.port()};
    sim::ModbusIndicator& indicator = bus.add<sim::ModbusIndicator>(IndicatorProtocol::Tcp, 2, sim::standardWiring());
    TcpIndicatorLine line{2};
};

TEST_F(TcpFrontTest, WeightsCoilsAndSilenceTravelOverASocket)
{
    indicator.scale.driveOn(1230);
    until([] { return false; }, 15s);
    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_EQ(DeCodeFunc(response()).WG(), Decimal(1230));

    gse.setcommand(CodeFunc(2).SCL(indicator.wiring.ad_ilichtiv));
    EXPECT_EQ(DeCodeFunc(response()).function(), modbus::Function::WriteCoils);
    EXPECT_TRUE(indicator.coil(indicator.wiring.ad_ilichtiv));
    gse.setcommand(CodeFunc(2).RCS());
    const QByteArray coils = response();
    // Drops whatever precedes the colon, so that decoding starts at the frame itself.
    gse.decodecoils(2, coils.mid(coils.indexOf(':')));
    EXPECT_TRUE(gse[2].Coils.contains(indicator.wiring.ad_ilichtiv));

    indicator.faults.silent = true;
    gse.setcommand('@' + CodeFunc(2).RGW());
    // Together with the next line this pins the moment between 21 and 23 s of silence: sooner
    // fails here, later fails there.
    EXPECT_FALSE(until([] { return gse[2].OffLine; }, 21s));
    EXPECT_TRUE(until([] { return gse[2].OffLine; }, 2s));
}

TEST_F(TcpFrontTest, GluedRepliesClosedAndRefusedConnectionsCostTimeButNoWeight)
{
    indicator.scale.driveOn(1230);
    until([] { return false; }, 15s);

    front.faults().glued = true;
    for (int read = 0; read < 2; ++read) {
        gse.setcommand('@' + CodeFunc(2).RGW());
        EXPECT_EQ(DeCodeFunc(response()).WG(), Decimal(1230));
    }
    front.faults().glued = false;

    // Counts over the whole status list, so the total keeps growing: 1 after the first closing, 2
    // after the second.
    const auto closings = [&] {
        return std::ranges::count_if(line.view.lstStatus,
                                     [](const QString& status) { return status.contains("Connection closed"); });
    };
    // Holds for one closing: the test does not reset it, yet expects the request after the next to
    // be answered, and sets it again further down.
    front.faults().close = true;
    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_TRUE(until([&] { return closings() == 1; }));
    // What was in flight went with the connection.
    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_EQ(DeCodeFunc(response()).WG(), Decimal(1230));

    // Refusing has to begin before the closing, or the line could reconnect in between. Waiting
    // for the second closing then makes sure that the old connection is not taken for a new one.
    front.refuseConnections(true);
    front.faults().close = true;
    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_TRUE(until([&] { return closings() == 2; }));
    EXPECT_FALSE(until([&] { return line.connection() == TcpIndicatorLine::Connection::Connected; }, 20s));
    front.refuseConnections(false);
    EXPECT_TRUE(until([&] { return line.connection() == TcpIndicatorLine::Connection::Connected; }, 20s));
    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_EQ(DeCodeFunc(response()).WG(), Decimal(1230));
}

TEST_F(TcpFrontTest, AnswersEachWorkstationOnItsOwnConnection)
{
    indicator.scale.driveOn(1230);
    until([] { return false; }, 15s);
    QTcpSocket other;
    other.connectToHost("127.0.0.1", front.listensOn());
    ASSERT_TRUE(until([&] { return other.state() == QAbstractSocket::ConnectedState; }));
    // A client can be connected before the server has accepted it, so this gives the front time to
    // take the second connection on.
    until([] { return false; }, 1s);

    gse.setcommand('@' + CodeFunc(2).RGW());
    EXPECT_EQ(DeCodeFunc(response()).WG(), Decimal(1230));
    EXPECT_EQ(line.connection(), TcpIndicatorLine::Connection::Connected);
    EXPECT_EQ(other.state(), QAbstractSocket::ConnectedState);
    // The reply went only to the connection that asked, and the other one is still open, so its
    // empty buffer is not due to a lost link.
    EXPECT_EQ(other.bytesAvailable(), 0);
}

} // namespace
} // namespace quendral
