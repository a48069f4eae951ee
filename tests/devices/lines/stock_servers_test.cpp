// Our simulated devices may share our mistakes, so the line also talks to Modbus servers that others wrote.

#include "devices/lines/comm_log.h"
#include "devices/lines/indicator_line.h"
#include "platform/io/ports/port_map.h"
#include "platform/io/ports/pseudo_terminal.h"
#include "support/devices/devices_test.h"

#include <QProcess>
#include <QTest>

#include <modbus.h>
#include <thread>

namespace quendral {
namespace {

// Lets indicator 1 talk to a Modbus server that the test supplies. ask sends one command and waits
// for its reply, and converse runs the whole exchange in an order where later reads depend on
// earlier writes.
struct StockServer : DevicesTest {
    /// A null-modem cable between two pseudo-terminals, on the real clock.
    StockServer()
    {
        // The test clock and scripted ports are taken out first, since a foreign server does not
        // follow simulated time.
        Clock::install(nullptr);
        PortFactory::install(nullptr);
        ourEnd.open();
        serverEnd.open();
        ourEnd.onReceive = [this](const QByteArray& bytes) { serverEnd.write(bytes); };
        serverEnd.onReceive = [this](const QByteArray& bytes) { ourEnd.write(bytes); };
        setDeviceOfPort("COM1", ourEnd.device());
    }

    static DeCodeFunc ask(const QByteArray& command)
    {
        gse.setcommand(command);
        // qWaitFor keeps the event loop running, which the line needs for its timers and port. If
        // 20 s pass without a reply the test is marked failed but goes on.
        EXPECT_TRUE(QTest::qWaitFor([] { return !gse[1].ResponseBuffer.empty(); }, 20'000)) << command.toStdString();
        return DeCodeFunc(gse.getresponse(1));
    }

    // Writing -2 and 300 reads back in two ways: the ASCII test expects both registers as one
    // number, -2 * 65536 + 300 = -130772, and the RTU test just the first, -2.
    static void converse(Decimal weightOfTheRegisters)
    {
        sysvar.sendgse = 10;
        sysvar.timeout = 5000;
        // Gives display text 2 a register, so that the eight characters of "Rij door" can be read
        // back from 40011.
        tSlave[1].Regs.ad_addsp2 = 40011;
        LineView view;
        CommLog log;
        IndicatorLine line(view, log);
        line.open(1, "9600,7,1,E", "Weegbrug 1");
        line.start();

        const CodeFunc code(1);
        ask(code.SRS(40001, {-2, 300}));
        EXPECT_EQ(ask(code.RGW()).WG(), weightOfTheRegisters);
        ask(code.DSP("Rij door", 2));
        EXPECT_EQ(ask(code.RAR(40011, 8)).AIP(8), "Rij door");
        // Coil 9 is set and cleared again, so 1 and 255 remain.
        for (const QByteArray& command : {code.SCL(1), code.SCL(9), code.SCL(255), code.DCL(9)})
            EXPECT_TRUE(ask(command).echoes(command));
        EXPECT_TRUE(ask(code.RCS()).decodeCoils());
        EXPECT_THAT(gse[1].Coils, testing::ElementsAre(1, 255));
        EXPECT_FALSE(ask(code.RRG(40200)).RG());
        // No exchange may have succeeded only after a retry.
        EXPECT_EQ(line.timeouterrors + line.decodeerrors, 0);
    }

    PseudoTerminal ourEnd;
    PseudoTerminal serverEnd;
};

TEST_F(StockServer, PymodbusAnswersOurAsciiFrames)
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start("/usr/bin/python3", {STOCK_SERVER_SCRIPT, serverEnd.device()});
    // The first output of the script tells that it is listening.
    ASSERT_TRUE(server.waitForReadyRead());
    converse(-2 * 65536 + 300);
    // The end of its input is the sign for the script to stop.
    server.closeWriteChannel();
    EXPECT_TRUE(server.waitForFinished());
}

TEST_F(StockServer, LibmodbusAnswersOurRtuFrames)
{
    const std::shared_ptr<modbus_t> server(modbus_new_rtu(qPrintable(serverEnd.device()), 9600, 'N', 8, 1),
                                           [](modbus_t* ended) {
                                               modbus_close(ended);
                                               modbus_free(ended);
                                           });
    // Room for 256 coils and 64 holding registers, so register 40200 is refused.
    const std::shared_ptr<modbus_mapping_t> memory(modbus_mapping_new(256, 0, 64, 0), modbus_mapping_free);
    modbus_set_slave(server.get(), 1);
    // Makes modbus_receive return after 50 ms of silence, so that the loop can notice the request
    // to stop.
    modbus_set_indication_timeout(server.get(), 0, 50'000);
    ASSERT_EQ(modbus_connect(server.get()), 0);
    // Declared after server and memory, so it is stopped and joined before they are freed.
    const std::jthread serving([&](const std::stop_token& stop) {
        std::array<uint8_t, MODBUS_RTU_MAX_ADU_LENGTH> request;
        while (!stop.stop_requested()) {
            if (const int length = modbus_receive(server.get(), request.data()); length > 0)
                modbus_reply(server.get(), request.data(), length, memory.get());
        }
    });

    tSlave[1].prot = IndicatorProtocol::Rtu;
    converse(-2);
}

} // namespace
} // namespace quendral
