#pragma once

#include "platform/base/decimal.h"
#include "ui/style/tone.h"

#include <QFont>
#include <QWidget>

#include <vector>

namespace quendral {

class Station;

/// The face of a station: the weight in large digits, its state in a word, the status line, and under it the lights
/// and barriers of the lane.
class StationDisplay final : public QWidget {
public:
    /// A light or a barrier.
    struct Signal {
        QString name;
        QString state;
        bool isBarrier;
        bool letsPass;

        bool operator==(const Signal&) const = default;
    };

    struct Content {
        QString weight;
        QString state;
        QString weegstatus;
        Tone tone = Tone::Muted;
        std::vector<Signal> lane;
        /// The bridge's name, where no title bar shows it.
        QString name{};

        bool operator==(const Content&) const = default;
    };

    /// A compact one fits four bridges above each other at 768 pixels.
    explicit StationDisplay(bool compact = false);

    /// The fonts of the texts that a compact display paints in the dock with the program's font before its station has
    /// reported: the status line comes with the first report, and its font with it. Qt loads a font for each size and
    /// keeps it for each thread: loaded ahead on the main thread, the first display in the dock to be painted need not
    /// wait for them.
    static std::vector<QFont> compactFonts();

    /// Repaints only when something has changed. `name` is painted in the panel when it is given.
    void present(const Station& station, const QString& name = {});
    const Content& content() const { return m_content; }

private:
    void paintEvent(QPaintEvent* event) override;
    void paintWeight(QPainter& painter) const;
    void paintSignal(QPainter& painter, const Signal& signal, QRect place) const;

    int weightHeight() const;
    int laneHeight() const;

    Content m_content;
    bool m_compact;
};

/// A weight with as many decimals as the scale factor has: none, one or two.
QString weightText(Decimal weight, Decimal scale);

} // namespace quendral
