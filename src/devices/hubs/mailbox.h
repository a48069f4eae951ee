#pragma once

#include <QByteArray>

#include <deque>

namespace quendral {

/// Where a line and those who use one of its devices meet: commands on their way out, replies on their way in.
struct DeviceMailbox {
    std::deque<QByteArray> CommandBuffer;
    /// The exclusive slot: one command that goes before the queue.
    QByteArray tCommands;
    std::deque<QByteArray> ResponseBuffer;
    /// Takes the place of the response buffer while `Exclusive` is set, and holds the last reply only.
    QByteArray tReceived;
    bool Exclusive = false;
    /// The device does not answer; commands for it are dropped.
    bool OffLine = false;
    /// It was put back on-line after it had gone off-line, and has not answered since: its commands go out again, but
    /// for whoever would weigh or switch with it, it is still off-line.
    bool Unheard = false;
    /// False while the device's station works through its replies: the line then neither sends nor files.
    bool Idle = true;

    void post(const QByteArray& command, bool exclusive);
    /// Each of these removes what it returns, and gives nothing when there is none.
    QByteArray takeQueued();
    QByteArray takeExclusiveOrQueued();
    QByteArray takeReply();
    void file(const QByteArray& reply);

    int queued() const { return static_cast<int>(CommandBuffer.size()); }
    /// Off-line, or back on-line without a word since.
    bool isOffLine() const { return OffLine || Unheard; }
    /// Lets its commands go out again, to see whether it answers.
    void putBackOnLine();
    /// Drops the commands; replies that came in stay readable.
    void goOffLine();
    void clear();

private:
    void dropCommands();
};

} // namespace quendral
