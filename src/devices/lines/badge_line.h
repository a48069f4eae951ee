#pragma once

#include "devices/frames/badge_frames.h"
#include "devices/frames/frame_reader.h"
#include "devices/lines/device_line.h"

#include <map>

namespace quendral {

class CommLog;

/// The line to the serial badge terminals: takes their frames from `badge` in turn, one at a time, resends what is
/// refused or not answered, and files the replies.
class BadgeLine final : public DeviceLine {
public:
    BadgeLine(LineView& view, CommLog& log) : m_view(view), m_log(log) {}

    void start();

private:
    void tick();
    bool serve(int reader);
    void transmit(const QByteArray& logType);
    void receive(const QByteArray& bytes) override;
    bool take(const terminal::Reply& reply);
    bool file(const terminal::Reply& reply);
    void retry(const QByteArray& logType);
    void endWait();
    bool isSuspect() const override;

    LineView& m_view;
    CommLog& m_log;
    RoundRobin m_turns;
    /// The reader whose frame is on the line, or 0.
    int m_awaited = 0;
    QByteArray BadgeLastCommand;
    int badgeretrys = 0;
    /// Replies that wait until their reader is idle.
    std::map<int, QByteArray> m_held;
    FrameReader m_reader{'*', '\r'};

    Timer CheckTimer{[this] { tick(); }};
    Timer BadgeTimeOut{[this] { retry("BDS"); }};
};

} // namespace quendral
