/*
 * Gathers frames in memory while logging is on, and brings them to the log file when it goes off,
 * when more than a megabyte has piled up, or at once with `log_directwrite`. Nothing watches the
 * switch: `logcomm` notices a change at the next frame that it is given. The first write of a
 * recording empties the file, and later ones append.
 */
#include "devices/lines/comm_log.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"

namespace quendral {
namespace {

/// Logging that is left on goes to the file in pieces of this size.
constexpr qsizetype mostPendingBytes = 1 << 20;

} // namespace

QString commLogPath()
{
    return programFolder() + "/commlog.txt";
}

void appendToCommLog(QByteArray& pending)
{
    // The exchange empties `pending` before the file is written, so no text goes out twice, even
    // after a write that failed.
    if (!pending.isEmpty())
        guarded([&] { appendToFile(commLogPath(), std::exchange(pending, {})); });
}

void CommLog::logcomm(const QByteArray& type, const QByteArray& text)
{
    if (!appl.log) {
        if (m_wasOn && !log_directwrite)
            turnOff();
        return;
    }
    if (!m_wasOn)
        turnOn();
    // With `Indicators` chosen, "ADS" is recorded and "BDR" is passed over.
    if (optionLogIoType == Lines::All || type.startsWith(optionLogIoType == Lines::Indicators ? "AD" : "BD"))
        m_pending += type + ' ' + now().timeText().toLatin1() + ' ' + text + "\r\n";
    if (log_directwrite || m_pending.size() > mostPendingBytes)
        writePending();
}

void CommLog::savelog()
{
    appendToCommLog(m_pending);
}

void CommLog::turnOn()
{
    m_wasOn = true;
    m_fileBegun = false;
    showNotice("Logging Turned On");
}

void CommLog::turnOff()
{
    m_wasOn = false;
    writePending();
    showNotice("Logging Turned Off\nLogfile aangemaakt : " + commLogPath(), 10s);
}

void CommLog::writePending()
{
    if (!std::exchange(m_fileBegun, true))
        guarded([] { replaceFile(commLogPath(), {}); });
    savelog();
}

} // namespace quendral
