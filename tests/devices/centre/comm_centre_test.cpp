/*
 * Runs a communication centre against scripted serial ports and a test clock, and checks what it
 * leaves behind: the windows opened, the settings each port was opened with, and the failures and
 * notices told. A test fills the device tables and settings first, then calls start(), which
 * replaces the previous centre; time passes by advancing the clock. Several tests unplug a port
 * before or after the start, since the centre treats a port that was never there differently from
 * one it has lost.
 */
#include "devices/centre/comm_centre.h"
#include "devices/centre/device_windows.h"
#include "devices/centre/exit_timer.h"
#include "devices/frames/badge_frames.h"
#include "devices/frames/touch_frames.h"
#include "lib/appl/services.h"
#include "schema/weeg2.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct Centre : DevicesTest {
    void start()
    {
        // emplace would destroy the old centre too, but after the list was emptied; resetting
        // first keeps whatever its closing records out of the new list.
        centre.reset();
        forms.windows.clear();
        // The centre ends itself through this callback, so an empty optional afterwards tells a
        // test that the centre asked to be closed.
        centre.emplace(panel, [this] { centre.reset(); });
        centre->start();
    }

    ScriptedDevice indicators{devices.ports, "COM1"};
    // Declared before the centre that is built with it, so that it is destroyed after it.
    CentrePanel panel;
    std::optional<CommCentre> centre;
};

TEST_F(Centre, OpensAWindowForEachDeviceAndTheLinesTheyNeed)
{
    const ScriptedDevice second(devices.ports, "COM2"), readers(devices.ports, "COM3");
    tSlave[2].prot = IndicatorProtocol::Orbisant;
    TestDevices::addIndicator(3).prot = IndicatorProtocol::Tcp;
    TestDevices::addIndicator(4).prot = IndicatorProtocol::Vanst;
    tBadge[2].ParRec.bp_controle = true;
    TestDevices::addReader(3).prot = BadgeProtocol::Tcp;
    tTagreader[1].on = sysvar.rtutouchscreenN[1] = sysvar.badge = true;
    sysvar.instellingen_com_poort_2 = 2;
    sysvar.badgeport = 3;
    start();
    // Opening order: badge readers, indicators, tag reader, touch display. Nine devices give eight
    // windows, as indicator 4, on Vanst, adds none.
    EXPECT_THAT(forms.windows, ElementsAre("badgeread", "badgeread_controle", "badgereadtcp", "aanduider",
                                           "aanduider_simple", "aanduider_tcp", "tagreader_tcp", "touchdisplay"));
    EXPECT_EQ(devices.ports.openedWith("COM1"), LineSettings::parse("9600,e,7,1"));
    EXPECT_EQ(devices.ports.openedWith("COM2"), LineSettings::parse("9600,n,8,1"));
    EXPECT_TRUE(devices.ports.openedWith("COM3"));

    // A client still gets its windows but holds none of the lines. Its list begins with an
    // indicator, so no badge window comes before it.
    sysvar.__weegnetwerk_type = static_cast<int>(NetworkRole::Client);
    start();
    EXPECT_EQ(forms.windows.first(), "aanduider");
    for (const char* port : {"COM1", "COM2", "COM3"})
        EXPECT_FALSE(devices.ports.openedWith(port));
}

TEST_F(Centre, APortThatIsMissingLeavesTheOtherLinesAndEveryWindowWorking)
{
    const ScriptedDevice second(devices.ports, "COM2"), readers(devices.ports, "COM3"), panels(devices.ports, "COM4");
    tSlave[2].prot = IndicatorProtocol::Orbisant;
    sysvar.instellingen_com_poort_2 = 2;
    sysvar.badge = sysvar.rtutouchscreenN[1] = true;
    sysvar.badgeport = 3;
    sysvar.rtucomport = 4;
    sysvar.resetcomm = 30;
    const QStringList ports{"COM1", "COM2", "COM3", "COM4"};
    // Each round pulls one of the four ports; the windows must come out the same whichever line
    // fails.
    for (const QString& missing : ports) {
        SCOPED_TRACE(missing.toStdString());
        devices.ports.unplug(missing);
        start();
        ASSERT_TRUE(centre);
        EXPECT_THAT(forms.windows,
                    ElementsAre("badgeread", "badgeread", "aanduider", "aanduider_simple", "touchdisplay"));
        for (const QString& port : ports)
            EXPECT_EQ(devices.ports.openedWith(port).has_value(), port != missing) << port.toStdString();
        // Each device keeps being asked, and is tried again at each reset: the missing port is told once.
        for (int second = 0; second < 70; ++second) {
            // With resetcomm at 30, these 70 seconds span the resets at 30 and 60. A line that
            // told its trouble at each retry would leave more than one failure.
            gse.setcommand(CodeFunc(1).RGW());
            badge.send(1, terminal::poll);
            gse.touch.setcommandts(CodeFuncRTU(1).RCL());
            clock.advance(1s);
        }
        EXPECT_THAT(failures, ElementsAre(missing + ": poort bestaat niet"));
        failures.clear();
        devices.ports.plugIn(missing);
    }
}

TEST_F(Centre, ALineSetOnAPortThatAnotherLineHoldsNamesTheDevicesOfThatLine)
{
    const ScriptedDevice readers(devices.ports, "COM3");
    TestDevices::addIndicator(3).name = "Weegbrug Oost";
    tBadge[1].name = "Ingang";
    tBadge[2].name = "Uitgang";
    tSlaveTS[1].name = "Paneel";
    sysvar.badge = true;
    struct Case {
        int badgePort, touchPort;
        QString troubleKey, dutch, french;
    };
    // The line opened first keeps the port: indicators before readers, readers before the touch
    // display. The key joins the port with the devices that were refused, while the text names the
    // devices that hold it. A touch port of 0 leaves the touch display off.
    const Case cases[] = {
        // The readers on the indicators' port.
        {1, 0, "COM1 Badge [Ingang], Badge [Uitgang]",
         "COM1: poort is in gebruik door Aanduider 1, Aanduider 2, Weegbrug Oost",
         "COM1: le port est utilisé par Aanduider 1, Aanduider 2, Weegbrug Oost"},
        // The touch display on the readers' port.
        {3, 3, "COM3 TouchDisplay [Paneel]", "COM3: poort is in gebruik door Badge [Ingang], Badge [Uitgang]",
         "COM3: le port est utilisé par Badge [Ingang], Badge [Uitgang]"},
    };
    for (const auto& [badgePort, touchPort, troubleKey, dutch, french] : cases) {
        // Each case runs once per language. The key stays the same in both, so a trouble is
        // recognised whatever language it is told in.
        for (const auto& [taal, text] : {std::pair("N", dutch), {"F", french}}) {
            SCOPED_TRACE(text.toStdString());
            appl.taal = taal;
            sysvar.badgeport = badgePort;
            sysvar.rtucomport = touchPort;
            sysvar.rtutouchscreenN[1] = touchPort > 0;
            start();
            EXPECT_THAT(user.troubles, ElementsAre(std::pair(troubleKey, text)));
            EXPECT_EQ(failures.size(), 1);
            failures.clear();
            centre.reset();
            EXPECT_THAT(user.troubles, ElementsAre()) << "gone with the line that told it";
        }
    }
}

TEST_F(Centre, StartsOnlyTheChosenIndicators)
{
    sysvar.__commcent_aanduiders_selecteren = true;
    // The answer of the selection window: indicator 2 alone, which is also the argument its window
    // is opened with.
    forms.results["commcent_aanduiders_selecteren"] = "2";
    start();
    EXPECT_EQ(forms.windows.count("aanduider"), 1);
    EXPECT_THAT(forms.arguments, ElementsAre(Value(2)));

    // An empty choice means no indicator at all, so COM1 stays closed although indicator 1 is set
    // up on it.
    forms.results["commcent_aanduiders_selecteren"] = "";
    start();
    EXPECT_FALSE(devices.ports.openedWith("COM1"));
}

TEST_F(Centre, ImportsTheCompletedBadgeWeighings)
{
    // Two weighings that differ in status, one of which qualifies for the import. The number is
    // the last six characters of the code: 00000001 gives 000001.
    for (const auto& [code, status] : {std::pair("00000001", "V"), {"00000002", "G"}}) {
        Weeg2 weighing;
        weighing.wg_code = code;
        weighing.wg_nr = weighing.wg_code.right(6);
        weighing.wg_status = status;
        insert(weighing);
    }
    sysvar.autoimport = true;
    // Started twice on purpose: the count of 1 also shows that a second import does not add the
    // same weighing again.
    start();
    start();
    EXPECT_EQ(Cursor<Weeg>().count(), 1);
}

TEST_F(Centre, AnUnpluggedIndicatorComesBackByItself)
{
    sysvar.resetcomm = 30;
    start();
    devices.ports.unplug("COM1");
    gse.setcommand(CodeFunc(1).RGW());
    clock.advance(10s);
    EXPECT_TRUE(gse[1].OffLine);

    // Ten seconds have gone by; twenty more reach the reset at 30, which opens the port again. The
    // lane is back on-line without a new command from the test.
    devices.ports.plugIn("COM1");
    clock.advance(20s);
    EXPECT_FALSE(gse[1].OffLine);
    EXPECT_TRUE(devices.ports.openedWith("COM1"));
    EXPECT_THAT(failures, ElementsAre("COM1: poort bestaat niet"));
    failures.clear();
}

TEST_F(Centre, LendsItsIndicatorPortToASearchAndTakesItBackAfter)
{
    // The setting that makes a centre restart over a lost port. It is on here to show that a loan
    // holds that restart off.
    sysvar.communicatie_sluit_poort_bij_retry = true;
    tSlave[2].prot = IndicatorProtocol::Tcp;
    start();
    // Port 1 serves indicator 1. Indicator 2 talks over TCP and so has no port to lend.
    EXPECT_EQ(centre->indicatorPorts(), (std::map<int, std::vector<int>>{{1, {1}}}));

    // Ports that the centre does not use may be asked for too.
    PortLoan loan = centre->lendIndicatorPorts({1, 2, 3, 4});
    // Other settings than the centre's own, so that finding 9600,e,7,1 again later proves that the
    // centre reopened the port itself.
    const auto search = makeComPort(1, "9600,n,8,1");
    search->open();
    // The lane goes off-line by its silence, but neither takes the port back nor restarts the centre meanwhile.
    for (int second = 0; second < 40; ++second) {
        gse.setcommand(CodeFunc(1).RGW());
        clock.advance(1s);
    }
    EXPECT_TRUE(centre);
    EXPECT_TRUE(gse[1].OffLine);
    EXPECT_THAT(user.notices, testing::Not(testing::Contains("Open failed ... retrying")));

    // The search must let go first: giving back reopens the port at once, and it has room for one
    // holder.
    search->close();
    loan.giveBack();
    EXPECT_EQ(devices.ports.openedWith("COM1"), LineSettings::parse("9600,e,7,1"));
    EXPECT_FALSE(gse[1].OffLine);
    indicators.answers = {asciiFrame("01 03 02 0000")};
    gse.setcommand(CodeFunc(1).RGW());
    clock.advance(1s);
    EXPECT_FALSE(gse[1].OffLine);

    // A loan that outlives its centre has nothing to give back.
    PortLoan late = centre->lendIndicatorPorts({1});
    centre.reset();
    late.giveBack();
    EXPECT_FALSE(devices.ports.openedWith("COM1"));
}

TEST_F(Centre, RestartsWhenItsPortStaysAwayAndStillLetsTheProgramEnd)
{
    bool ended = false;
    applServices.shutDown = [&] { ended = true; };
    sysvar.communicatie_sluit_poort_bij_retry = true;
    start();
    devices.ports.unplug("COM1");
    // The port was open when it vanished, which is what leads to the ten retries and the end of
    // the centre within 20 seconds.
    gse.setcommand(CodeFunc(1).RGW());
    clock.advance(20s);
    EXPECT_FALSE(centre);
    EXPECT_EQ(user.notices.count("Open failed ... retrying"), 10);
    EXPECT_THAT(failures, ElementsAre("COM1: poort bestaat niet"));
    failures.clear();

    clock.advance(30s);
    // start() emptied the list and does not open this window itself, so both openings come from
    // the restart.
    EXPECT_EQ(forms.windows.count("commcent"), 2);
    // With no centre left to close, the program ends at once and no timer stays behind.
    exitAfterCommunication();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(exittimer);
    // The callback refers to a local variable, so it must be gone before the test returns.
    applServices.shutDown = {};
}

TEST_F(Centre, APortThatWasNeverThereRestartsNothing)
{
    const ScriptedDevice panels(devices.ports, "COM4");
    sysvar.rtutouchscreenN[1] = true;
    sysvar.rtucomport = 4;
    sysvar.communicatie_sluit_poort_bij_retry = true;
    // Unplugged before the start, unlike the restart test: the centre never held this port, so
    // losing it is no reason to restart and cut off the touch display on COM4.
    devices.ports.unplug("COM1");
    start();
    for (int second = 0; second < 60; ++second) {
        gse.setcommand(CodeFunc(1).RGW());
        clock.advance(1s);
    }
    EXPECT_TRUE(centre);
    EXPECT_EQ(forms.windows.count("commcent"), 0);
    EXPECT_TRUE(gse[1].OffLine);
    EXPECT_TRUE(devices.ports.openedWith("COM4"));
    EXPECT_THAT(failures, ElementsAre("COM1: poort bestaat niet"));
    failures.clear();
}

TEST_F(DevicesTest, WhatWaitsForTheDeviceWindowsIsDoneOnceTheOutermostOpeningEndsAndAFailureStopsNoOther)
{
    QStringList done;
    // Nothing is being opened yet, so this runs immediately.
    whenDeviceWindowsOpen([&] { done << "alone"; });
    {
        const DeviceWindowsOpening together;
        EXPECT_TRUE(openingDeviceWindows());
        whenDeviceWindowsOpen([&] { done << "first"; });
        {
            const DeviceWindowsOpening inside;
            // Queued between two others: its error is reported as a failure, and "last" must still
            // run.
            whenDeviceWindowsOpen([] { throw Error("kapot"); });
        }
        whenDeviceWindowsOpen([&] { done << "last"; });
        // The inner opening has ended, but the outer one still holds the queue back.
        EXPECT_THAT(done, ElementsAre("alone"));
    }
    EXPECT_FALSE(openingDeviceWindows());
    EXPECT_THAT(done, ElementsAre("alone", "first", "last"));
    EXPECT_THAT(failures, ElementsAre("kapot"));
    failures.clear();
}

TEST_F(Centre, ClosesBeforeTheProgramEndsAlsoOnAClient)
{
    bool ended = false;
    applServices.shutDown = [&] { ended = true; };
    sysvar.__weegnetwerk_type = static_cast<int>(NetworkRole::Client);
    start();
    exitAfterCommunication();
    // The program waits for the centre to close: after two seconds the centre is gone and the
    // program still runs, after the third it ends.
    clock.advance(2s);
    EXPECT_EQ(gse.Commcent, nullptr);
    EXPECT_FALSE(ended);
    clock.advance(1s);
    EXPECT_TRUE(ended);
    applServices.shutDown = {};
}

} // namespace
} // namespace quendral
