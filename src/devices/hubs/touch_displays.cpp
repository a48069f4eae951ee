/*
 * Guards the mailboxes and dialogues of the touch displays: each call checks the display number
 * before it uses it as an index, and shows a notice if it is wrong. Commands find their display by
 * the slave byte that opens the frame.
 */
#include "devices/hubs/touch_displays.h"

#include "devices/frames/modbus.h"

namespace quendral {

bool TouchDisplays::setcommandts(const QByteArray& frame, bool exclusive)
{
    // The slave byte is read next, so an empty frame has to stop here.
    if (frame.isEmpty())
        return false;
    const int t = GetTS(frame[0]);
    if (!checkDeviceNumber(t, "Illegal Slave Address - SetCommand TS ->" + RTU2Hex(frame)))
        return false;
    m_displays[t].post(frame, exclusive);
    return true;
}

QByteArray TouchDisplays::tsgetresponse(int t)
{
    if (!checkDeviceNumber(t, "Illegal Slave Address - GetResponse TouchDisplay"))
        return {};
    return m_displays[t].takeReply();
}

bool TouchDisplays::tssetoffline(int t)
{
    if (!checkDeviceNumber(t, "Ongeldige TouchDisplay (SetOffline)"))
        return false;
    m_displays[t].goOffLine();
    return true;
}

void TouchDisplays::tscyclus(int t, const QString& badgeNumber)
{
    if (!checkDeviceNumber(t, "Ongeldig slave address (TouchDisplay Cyclus)"))
        return;
    TouchCycle& cycle = m_displays[t].tsCyclussen;
    // A second start is ignored, so the running dialogue keeps its badge and state.
    if (cycle.running)
        return;
    cycle.running = true;
    cycle.badge = badgeNumber;
    cycle.state = TouchCycle::State::Started;
}

} // namespace quendral
