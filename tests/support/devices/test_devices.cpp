/*
 * Sets up the global hubs and device tables for a test and builds Modbus frames. The hubs are
 * emptied at both ends of a TestDevices, the setup tables just at its end, so devices are added
 * while it lives. The flags set in `sysvar` stay until that is reset elsewhere, as TestDossier
 * does.
 */
#include "support/devices/test_devices.h"

#include "devices/centre/comm_centre.h"
#include "devices/centre/exit_timer.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/comm_closing.h"
#include "devices/hubs/gse.h"
#include "devices/hubs/prt.h"
#include "lib/settings/sysvar.h"

namespace quendral {
namespace {

void resetHubs()
{
    gse = {};
    badge = {};
    prt = {};
    scheduledMail = {};
    exittimer.reset();
}

} // namespace

TestDevices::TestDevices()
{
    resetHubs();
}

TestDevices::~TestDevices()
{
    // Its timer lives on the test's clock, which ends with the test.
    commClosing.dropPending();
    resetHubs();
    tSlave = {};
    tSlaveTS = {};
    tBadge = {};
    tTagreader = {};
}

IndicatorSetup& TestDevices::addIndicator(int n)
{
    sysvar.aanduiderN[n] = true;
    IndicatorSetup& indicator = tSlave[n];
    // Indicator 1 gets address "01".
    indicator.address = '0' + QString::number(n);
    indicator.Regs.ad_adgw = 40001;
    indicator.Regs.ad_schaal = 1;
    indicator.Regs.ad_ostab = 1;
    indicator.Regs.ad_ooverl = 2;
    return indicator;
}

BadgeReaderSetup& TestDevices::addReader(int n)
{
    sysvar.badgeN[n] = true;
    tBadge[n].address = '0' + QString::number(n);
    return tBadge[n];
}

ScriptedDevice::ScriptedDevice(MemoryPorts& ports, const QString& name) : m_port(ports.plugIn(name))
{
    m_port.onReceive = [this](const QByteArray& bytes) {
        heard << bytes;
        if (!answers.isEmpty())
            say(answers.takeFirst());
    };
}

QByteArray asciiFrame(const QByteArray& hex)
{
    // The checksum is added first because the message is read from a complete RTU frame.
    return modbus::Message::fromRtu(rtuFrame(hex)).value().toAscii();
}

QByteArray rtuFrame(const QByteArray& hex)
{
    // fromHex() skips the spaces: "01 03 02 002A" becomes five bytes, and the checksum is taken
    // over those.
    const QByteArray bytes = QByteArray::fromHex(hex);
    return bytes + crc16(bytes);
}

} // namespace quendral
