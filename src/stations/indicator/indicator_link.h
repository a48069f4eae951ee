#pragma once

#include "devices/frames/indicator_frames.h"
#include "devices/hubs/gse.h"

namespace quendral {

/// A station's end of the talk with its indicator: commands, and one question at a time whose reply is awaited.
/// It only uses the hub's mailbox, so it does not know whether a serial line or a socket is behind that.
class IndicatorLink {
public:
    /// Whose question is out.
    enum class Wait { None, Weight, Coils, Request };

    explicit IndicatorLink(int n);

    const int n;
    const Aanduid& map;
    const CodeFunc code;

    /// An empty command, such as that for a register that is not wired, is passed over.
    void send(const QByteArray& command) const { gse.setcommand(command); }
    /// Does nothing for a coil that is not wired.
    void switchCoil(int coil, bool on) const;
    /// As it was at the last poll; a coil that is not wired is off.
    bool isOn(int coil) const { return gse[n].Coils.contains(coil); }
    void display(const QString& text, int line) const { send(code.DSP(text, line)); }

    /// Marks a register in the hub's mirror, so that wasRead() can tell when a reply has filled it.
    void markUnread(int number) const { gse.setRegister(n, number, -1); }
    bool wasRead(int number) const;

    /// Queues a question and starts the wait for its reply.
    void ask(const QByteArray& question, Wait wait);
    /// The same ahead of the queue, and so that no reply to an earlier question can pass for this one's.
    void askAtOnce(const QByteArray& question);
    Wait waiting() const { return m_wait; }
    void endWait();
    /// Drops the commands and replies of this indicator, and the wait for them. A ticket under way goes on.
    void clearbuffer();

    /// A question got no reply in time.
    std::function<void()> onTimeOut;

private:
    void startWait(Wait wait);

    Wait m_wait = Wait::None;
    Timer timeout;
};

} // namespace quendral
