#pragma once

#include "platform/base/decimal.h"
#include "ui/style/tone.h"
#include "ui/widgets/painted_aside.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <optional>
#include <vector>

namespace quendral {

class Station;

/// The face of a station: the weight in large digits, its state in a word, the status line, and under it the lights
/// and barriers of the lane. Its picture is made aside as soon as what it shows changes, so that the fonts of its large
/// faces are loaded and rendered there, and painting it only puts the picture on screen.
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

    /// Repaints only when something has changed. `name` is painted in the panel when it is given.
    void present(const Station& station, const QString& name = {});
    void present(const Content& content);
    const Content& content() const { return m_content; }

    /// Paints what it shows now on `painter`'s device, on the caller's thread, as its picture is made.
    void paint(QPainter& painter) const;

private:
    /// All that its picture shows.
    struct Look {
        Content content;
        bool compact;
        QSize size;
        qreal ratio;
        QPalette palette;
        QFont font;

        bool operator==(const Look&) const = default;
    };

    static void paintLook(QPainter& painter, const Look& look);
    /// Its frame and the panel of the weight.
    static void paintGround(QPainter& painter, const Look& look);
    static void paintWeight(QPainter& painter, const Look& look);
    static void paintSignal(QPainter& painter, const Signal& signal, QRect place);

    Look look() const;
    /// Asks for the picture of what it shows now, where it is to be seen.
    void askPicture();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Content m_content;
    bool m_compact;
    PaintedAside m_picture;
    /// What the picture last asked for shows.
    std::optional<Look> m_asked;
};

/// A weight with as many decimals as the scale factor has: none, one or two.
QString weightText(Decimal weight, Decimal scale);

} // namespace quendral
