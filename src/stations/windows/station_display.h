#pragma once

#include "platform/base/decimal.h"
#include "ui/style/tone.h"

#include <QWidget>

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

        bool operator==(const Content&) const = default;
    };

    StationDisplay();

    /// Repaints only when something has changed.
    void present(const Station& station);
    const Content& content() const { return m_content; }

private:
    void paintEvent(QPaintEvent* event) override;
    void paintWeight(QPainter& painter) const;
    void paintSignal(QPainter& painter, const Signal& signal, QRect place) const;

    Content m_content;
};

/// A weight with as many decimals as the scale factor has: none, one or two.
QString weightText(Decimal weight, Decimal scale);

} // namespace quendral
