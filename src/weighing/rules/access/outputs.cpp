/*
 * Builds the commands that switch outputs of badge readers and coils of indicators, and hands them
 * to the hubs. BadgeOutput turns the output number into a bit mask and the action into a duration,
 * adds a beep where wanted, and frames the result with the reader's address.
 */
#include "weighing/rules/access/outputs.h"

#include "devices/frames/badge_frames.h"
#include "devices/frames/indicator_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"

namespace quendral {
namespace {

terminal::Duration durationOf(OutputAction action)
{
    if (action == OutputAction::On)
        return terminal::Duration::Unlimited;
    if (action == OutputAction::Off)
        return terminal::Duration::Off;
    const int seconds = sysvar.badge_output_time;
    // The setting counts only for an ordinary pulse and from 1 to 19 seconds; a setting of 0 or
    // 20, or a silent pulse, gives five seconds.
    const bool bySetting = action == OutputAction::Pulse && seconds >= 1 && seconds <= 19;
    return bySetting ? terminal::lasting(std::chrono::seconds(seconds)) : terminal::Duration::FiveSeconds;
}

} // namespace

QByteArray BadgeOutput(int reader, int output, OutputAction action, std::optional<int> beepSeconds)
{
    constexpr int mostOutputs = 10; // The mask has three digits.
    // Output 1 gives mask 1, output 3 gives 4 and output 10 gives 512; a number outside 1 to 10
    // gives 0.
    const int mask = output >= 1 && output <= mostOutputs ? 1 << (output - 1) : 0;
    QByteArray body = terminal::outputs(mask, durationOf(action));
    if (action != OutputAction::SilentPulse && !sysvar.badge_nobeep)
        body = beepSeconds ? terminal::withBeep(body, *beepSeconds * 10) : terminal::withBeep(body);

    const QByteArray command = terminal::frame(tBadge[reader].address, body);
    gse.messageadd(QString("Stuur output : %1 - %2/%3").arg(command.trimmed()).arg(reader).arg(mask));
    badge.setcommand(command);
    return command;
}

void setCoil(int indicator, int coil, bool clear)
{
    gse.setcommand(clear ? CodeFunc(indicator).DCL(coil) : CodeFunc(indicator).SCL(coil));
}

} // namespace quendral
