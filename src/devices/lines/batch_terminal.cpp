/*
 * Polls a batch terminal over a serial line and collects its records. check() sends what the
 * current state calls for, and the reply goes through decode(), which may change the state,
 * acknowledge a record or leave the next poll to the timer. A record counts only after two steps:
 * it is acknowledged, and the terminal confirms that with "AA". Silence is retried until the
 * terminal is declared off-line.
 */
#include "devices/lines/batch_terminal.h"

#include "devices/frames/badge_frames.h"
#include "devices/lines/comm_log.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

constexpr Milliseconds pace = 2s;
constexpr int repeats = 5;
constexpr qsizetype recordLength = 21;

/// A frame of the terminal carries its own length in characters 4 to 6.
bool isValid(const QByteArray& frame)
{
    // The length counts the whole frame, so a record of 21 characters carries "021".
    return frame.startsWith("*01") && frame.mid(3, 3).toInt() == frame.size();
}

/// The two letters of a frame that holds nothing else.
QByteArray shortReply(const QByteArray& frame)
{
    // Nine characters are the three of "*01", three of length, the two letters and one more at the
    // end.
    return frame.size() == 9 ? frame.mid(6, 2) : QByteArray();
}

QByteArray clockCommand()
{
    const DateTime moment = now();
    const QString text =
        moment.date().toCompact().mid(2) + QString::number(moment.date().dayOfWeek()) + moment.timeText().remove(u':');
    return 'T' + text.toLatin1();
}

} // namespace

void BatchTerminal::stop()
{
    // The timers stop before the port closes, because a late check() could open it again.
    for (Timer* timer : {&m_check, &m_timeOut, &m_saveLog})
        timer->stop();
    closePort();
    savelog();
}

void BatchTerminal::start()
{
    m_saveLog.start(10min);
    recover();
    offLine = false;
    Retrys = repeats;
    m_timeOut.stop();
    m_check.startOnce(pace);
}

void BatchTerminal::check()
{
    // A confirmation that has not come by now never will; the terminal offers the record again.
    WaitACK = Acknowledged::Nothing;
    switch (ComStatus) {
    case State::Initialising:
        stateText = "Bezig initialiseren ...";
        if (!hasPort())
            open(ms_commbatch, {}, translated("Communicatie"));
        send("J05");
        break;
    // While SetTime is false one round goes to sending the clock; the exchange sets it, so later
    // rounds poll with "R".
    case State::OnLine: send(std::exchange(SetTime, true) ? "R" : clockCommand()); break;
    case State::ReadingMemory: send("S"); break;
    }
}

void BatchTerminal::send(const QByteArray& body)
{
    // Sending swaps the timers: the poll timer stops and the time-out runs until decode() swaps
    // them back.
    const QByteArray frame = terminal::frame("01", body);
    m_check.stop();
    m_timeOut.startOnce(pace);
    log('O', frame);
    write(frame);
}

void BatchTerminal::acknowledge(const QByteArray& body, Acknowledged what)
{
    WaitACK = what;
    send(body);
}

void BatchTerminal::timeOut()
{
    m_reader.clear();
    // Five time-outs each lead to another poll and the sixth gives up. With 2 seconds for the
    // reply and 2 before the next poll, that is about 5 x 4 + 2 = 22 seconds of silence. No timer
    // is started after that, so polling rests until a frame comes in or start() is called.
    if (Retrys > 0) {
        --Retrys;
        errorText = "Timed out ...";
        m_check.startOnce(pace);
        return;
    }
    offLine = true;
    errorText = "Off-Line, Communicatie verbroken ..";
    stateText = "Off-Line";
    if (onOffLine)
        onOffLine();
}

void BatchTerminal::receive(const QByteArray& bytes)
{
    for (const QByteArray& frame : m_reader.feed(bytes)) {
        log('I', frame);
        decode(frame);
    }
}

void BatchTerminal::decode(const QByteArray& frame)
{
    // Any frame, even one that is not valid, proves that the terminal is alive and restores all
    // five repeats.
    m_timeOut.stop();
    // Unless the frame leads to something being sent.
    m_check.startOnce(pace);
    Retrys = repeats;
    offLine = false;
    lastFrame = shownFrame(frame);
    errorText.clear();

    // The answer to "J05" is judged by one letter, before the length check: J leads to on-line
    // work, M to the memory first. Anything else leaves the state as it is, and check() asks
    // again.
    if (ComStatus == State::Initialising) {
        if (frame.mid(7, 1) == "J")
            enter(State::OnLine);
        else if (frame.mid(7, 1) == "M")
            enter(State::ReadingMemory);
    } else if (!isValid(frame)) {
        // While a confirmation is awaited, other frames are ignored; check() ends that wait.
        return;
    } else if (WaitACK != Acknowledged::Nothing) {
        if (frame.mid(6, 2) == "AA")
            confirm();
    } else if (ComStatus == State::OnLine) {
        decodeOnLine(frame);
    } else {
        decodeFromMemory(frame);
    }
}

void BatchTerminal::decodeOnLine(const QByteArray& frame)
{
    if (shortReply(frame) == "NS") {
        enter(State::Initialising);
    } else if (frame.size() == recordLength) {
        // Batch is provisional here; confirm() copies it to confirmedBatch.
        Batch = fromWindows1252(frame.mid(7, 6));
        acknowledge("AR", Acknowledged::Record);
    } else if (frame.size() == 10 && frame.mid(7, 2) == "AT") {
        acknowledge("AR", Acknowledged::Other);
    }
}

void BatchTerminal::decodeFromMemory(const QByteArray& frame)
{
    if (shortReply(frame) == "A-") {
        enter(State::Initialising);
        // Asks anew at once instead of after the 2 seconds that decode() set.
        check();
    } else if (shortReply(frame) == "NR") {
        enter(State::OnLine);
    } else {
        acknowledge("AS", Acknowledged::Other);
    }
}

void BatchTerminal::confirm()
{
    // The wait is ended before the handler runs, so one "AA" reports a record once. The check()
    // below then fetches the next without a pause.
    if (std::exchange(WaitACK, Acknowledged::Nothing) == Acknowledged::Record) {
        confirmedBatch = Batch;
        if (onRecord)
            guarded(onRecord);
    }
    check();
}

void BatchTerminal::enter(State state)
{
    // The log is saved on leaving on-line work or the memory, not on leaving initialisation, which
    // can repeat for long. The text for Initialising comes from check().
    if (std::exchange(ComStatus, state) != State::Initialising)
        savelog();
    if (state != State::Initialising)
        stateText = state == State::OnLine ? "On-Line ..." : "Lezen Off-Line geheugen ...";
}

void BatchTerminal::log(char kind, const QByteArray& frame)
{
    if (logging) {
        m_log += QByteArray::number(static_cast<int>(ComStatus)) + ' ' + now().toString().toLatin1() + ' ' + kind +
                 ' ' + frame + '\n';
    }
}

void BatchTerminal::savelog()
{
    appendToCommLog(m_log);
}

} // namespace quendral
