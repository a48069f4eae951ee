/*
 * Runs the search for indicators over simulated serial ports and a test clock, so a search of 36
 * seconds takes no real time. A test plugs indicators in with connect, runs search, and then reads
 * the result in two places. Indicators on the chosen line are written to the four rows of
 * aanduiderN and ms_slaveN, with the line itself in ms_comportgse and ms_compar. Those that answer
 * elsewhere are only reported in outcome().
 */
#include "settings/tools/line_detection.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "sim/devices/modbus_indicator.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct LineDetectionTest : DossierTest {
    LineDetectionTest()
    {
        // Counted rather than flagged, so a search that reports its end twice fails too.
        detection.onDone = [this] { ++timesDone; };
    }
    // Failures recorded during a test make it fail at its end.
    ~LineDetectionTest() override { EXPECT_EQ(failures, QStringList()); }

    /// Without `onlyAt` it answers whatever the line settings are, as on a pseudo-terminal.
    sim::ModbusIndicator& connect(const QString& port, int slave, const QString& onlyAt = {})
    {
        // A port is plugged in once; later indicators on it join the same bus.
        if (!buses.contains(port))
            buses.try_emplace(port, devices.ports.plugIn(port));
        auto& indicator = buses.at(port).add<sim::ModbusIndicator>(IndicatorProtocol::Ascii, slave, Aanduid());
        if (!onlyAt.isEmpty()) {
            // Silences the indicator unless the port is open at its own settings, looked at again
            // on every progress call. There is one onProgress handler, so a second connect with
            // onlyAt would replace the first.
            detection.onProgress = [=, this, &indicator] {
                indicator.faults.silent = devices.ports.openedWith(port) != LineSettings::parse(onlyAt);
            };
        }
        return indicator;
    }

    void search()
    {
        timesDone = 0;
        detection.start();
        // Exactly the length of a search: the first test finds it unfinished at 35.9 seconds and
        // done at 36.
        clock.advance(36s);
        EXPECT_FALSE(detection.isRunning());
        EXPECT_EQ(timesDone, 1);
    }

    TestDevices devices;
    std::map<QString, sim::Bus> buses;
    LineDetection detection;
    int timesDone = 0;
};

TEST_F(LineDetectionTest, ProbesEveryPlaceInOrderAndLeavesNothingWhenNobodyAnswers)
{
    sysvar.aanduiderN[2] = true;
    ScriptedDevice first(devices.ports, "COM1");
    detection.start();
    clock.advance(35900ms);
    EXPECT_EQ(timesDone, 0);
    clock.advance(100ms);

    EXPECT_EQ(timesDone, 1);
    // Nine addresses, 1 to 9, at two line settings make 18 requests. The check byte brings the sum
    // of the bytes to zero: 01+03+01 is 05, so FB; for address 9 it is 0D, so F3.
    ASSERT_EQ(first.heard.size(), 18);
    EXPECT_EQ(first.heard[0], ":010300000001FB\r\n");
    EXPECT_EQ(first.heard[8], ":090300000001F3\r\n");
    // Row 2 was in use before; a search without answers clears it as well.
    EXPECT_THAT(sysvar.aanduiderN.values, testing::Each(false));
    EXPECT_THAT(ms_slaveN.values, testing::Each(0));
    EXPECT_EQ(ms_comportgse, 0);
    EXPECT_EQ(ms_compar, "");
}

TEST_F(LineDetectionTest, FindsAnIndicatorAtItsOwnLineSettingsAlsoWhenItsAnswerComesInPieces)
{
    connect("COM2", 3, "9600,n,8,1").faults.split = 2;
    search();
    EXPECT_THAT(sysvar.aanduiderN.values, ElementsAre(true, false, false, false));
    EXPECT_THAT(ms_slaveN.values, ElementsAre(3, 0, 0, 0));
    EXPECT_EQ(ms_comportgse, 2);
    EXPECT_EQ(ms_compar, "9600,n,8,1");
}

TEST_F(LineDetectionTest, RecordsTheAnswerToTheLastProbeAndFreesThePort)
{
    // The highest address on the last port at the second settings, so its answer arrives just as
    // the search ends.
    connect("COM4", 9, "9600,e,7,1");
    search();
    EXPECT_THAT(ms_slaveN.values, ElementsAre(9, 0, 0, 0));
    EXPECT_EQ(ms_compar, "9600,e,7,1");
    EXPECT_FALSE(devices.ports.openedWith("COM4"));
}

TEST_F(LineDetectionTest, GivesAnIndicatorThatAnswersAtBothSettingsOneRowAtTheSettingsOfTheLine)
{
    // Connected without onlyAt, both answer at both settings, which makes four answers for two
    // rows. The rows follow the address, not the order of connecting.
    connect("COM3", 5);
    connect("COM3", 2);
    search();
    EXPECT_THAT(ms_slaveN.values, ElementsAre(2, 5, 0, 0));
    EXPECT_EQ(ms_comportgse, 3);
    EXPECT_EQ(ms_compar, "9600,e,7,1");
    EXPECT_TRUE(detection.outcome().elsewhere.empty());

    ms_comportgse = 3;
    // The line now has settings of its own, at which both answer, so these are kept, down to the
    // capital N.
    ms_compar = "9600,N,8,1";
    search();
    EXPECT_THAT(ms_slaveN.values, ElementsAre(2, 5, 0, 0));
    EXPECT_EQ(ms_compar, "9600,N,8,1");
}

/// "COM3 9600,n,8,1 1 2"
std::string places(const std::vector<LineDetection::Probe>& probes)
{
    QStringList texts;
    for (const LineDetection::Probe& probe : probes)
        texts << QString("COM%1 %2 %3").arg(probe.port).arg(probe.settings).arg(probe.slave);
    return texts.join(", ").toStdString();
}

TEST_F(LineDetectionTest, KeepsTheIndicatorsOnTheirOwnLineAndTellsOfThoseOnOtherPorts)
{
    // The weighbridge on COM1 stays there, however many answer on COM3.
    sysvar.aanduiderN[1] = true;
    ms_slaveN[1] = 1;
    ms_comportgse = 1;
    ms_compar = "9600,e,7,1";
    connect("COM1", 1);
    connect("COM3", 1);
    connect("COM3", 2);
    search();
    EXPECT_THAT(sysvar.aanduiderN.values, ElementsAre(true, false, false, false));
    EXPECT_THAT(ms_slaveN.values, ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(ms_comportgse, 1);
    EXPECT_EQ(ms_compar, "9600,e,7,1");
    EXPECT_EQ(places(detection.outcome().elsewhere), "COM3 9600,n,8,1 1, COM3 9600,n,8,1 2");

    // A line without indicators takes the first port where one answers, whatever ms_comportgse says.
    sysvar.aanduiderN[1] = false;
    // COM2 has no indicator, so COM1, the first port with an answer, replaces it.
    ms_comportgse = 2;
    search();
    EXPECT_THAT(sysvar.aanduiderN.values, ElementsAre(true, false, false, false));
    EXPECT_EQ(ms_comportgse, 1);
    EXPECT_EQ(places(detection.outcome().elsewhere), "COM3 9600,n,8,1 1, COM3 9600,n,8,1 2");
}

TEST_F(LineDetectionTest, TellsOfAnIndicatorOnTheSamePortAtOtherLineSettings)
{
    sim::ModbusIndicator& plain = connect("COM2", 4);
    sim::ModbusIndicator& even = connect("COM2", 6);
    // Makes the two exclude each other: at 9600,e,7,1 only address 6 speaks, at other settings
    // only address 4. A row line has one setting, so address 4 can only be reported.
    detection.onProgress = [&, this] {
        even.faults.silent = devices.ports.openedWith("COM2") != LineSettings::parse("9600,e,7,1");
        plain.faults.silent = !even.faults.silent;
    };
    search();
    EXPECT_THAT(ms_slaveN.values, ElementsAre(6, 0, 0, 0));
    EXPECT_EQ(ms_compar, "9600,e,7,1");
    EXPECT_EQ(places(detection.outcome().elsewhere), "COM2 9600,n,8,1 4");
}

TEST_F(LineDetectionTest, LeavesAnIndicatorOnTcpAsItWasAndFillsTheOtherRows)
{
    // Row 2 is not on the serial line, so the search must step over it: addresses 2 and 5 go to
    // rows 1 and 3. Row 4 is serial and address 8 does not answer, so it is cleared.
    sysvar.gseNprot[2] = int(IndicatorProtocol::Tcp);
    sysvar.aanduiderN[2] = true;
    ms_slaveN[2] = 7;
    sysvar.aanduiderN[4] = true;
    ms_slaveN[4] = 8;
    connect("COM3", 5);
    connect("COM3", 2);
    search();
    EXPECT_THAT(sysvar.aanduiderN.values, ElementsAre(true, true, true, false));
    EXPECT_THAT(ms_slaveN.values, ElementsAre(2, 7, 5, 0));
    EXPECT_EQ(ms_comportgse, 3);
}

TEST_F(LineDetectionTest, GoesOnAfterAFifthAnswer)
{
    for (const int slave : {1, 2, 4, 6})
        connect("COM1", slave);
    // The four rows are full with COM1, so this one is reported.
    connect("COM2", 7);
    search();
    EXPECT_THAT(ms_slaveN.values, ElementsAre(1, 2, 4, 6));
    EXPECT_EQ(ms_comportgse, 1);
    EXPECT_EQ(places(detection.outcome().elsewhere), "COM2 9600,n,8,1 7");
}

TEST_F(LineDetectionTest, RejectsAnEchoAndAnotherSlaveButTakesTheAnswerThatFollows)
{
    ScriptedDevice line(devices.ports, "COM1");
    // The first probe, of address 1, is answered by address 7. The second gets its own request
    // back and then the real answer in the same data: the echo must be dropped without losing what
    // follows.
    line.answers = {asciiFrame("07 03 02 0000"), asciiFrame("02 03 0000 0001") + asciiFrame("02 03 02 0000")};
    search();
    EXPECT_THAT(user.notices, ElementsAre("rejected : :0703020000F4", "rejected : :020300000001FA"));
    EXPECT_THAT(ms_slaveN.values, ElementsAre(2, 0, 0, 0));
}

} // namespace
} // namespace quendral
