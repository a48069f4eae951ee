/*
 * Collects a frame in m_pending across calls, so that one split over several reads is completed by
 * a later feed().
 */
#include "devices/frames/frame_reader.h"

namespace quendral {

std::vector<QByteArray> FrameReader::feed(const QByteArray& bytes)
{
    std::vector<QByteArray> frames;
    for (const char byte : bytes) {
        // At 600 bytes without an end the frame is dropped, and what follows is skipped until the
        // next start character.
        if (byte == m_start || m_pending.size() == longestFrame)
            m_pending.clear();
        if (byte != m_start && m_pending.isEmpty())
            continue;
        m_pending += byte;
        if (byte == m_end)
            frames.push_back(std::exchange(m_pending, {}));
    }
    return frames;
}

} // namespace quendral
