#pragma once

#include <QByteArray>

#include <vector>

namespace quendral {

/// Cuts frames with a start and an end character out of the bytes of a line. What lies outside a frame is dropped,
/// a second start character begins anew, and a frame that never ends is given up.
class FrameReader {
public:
    static constexpr qsizetype longestFrame = 600;

    FrameReader(char start, char end) : m_start(start), m_end(end) {}

    /// The frames that these bytes complete, with their start and end characters.
    std::vector<QByteArray> feed(const QByteArray& bytes);
    /// Drops the frame that has begun.
    void clear() { m_pending.clear(); }
    const QByteArray& pending() const { return m_pending; }

private:
    char m_start;
    char m_end;
    QByteArray m_pending;
};

} // namespace quendral
