#pragma once

#include <QWidget>

namespace quendral::sim {

class Indicator;

/// A side view of a bridge, with the entry on the left: the truck, the weight, the lights and the barriers.
class BridgeScene final : public QWidget {
public:
    explicit BridgeScene(const Indicator& indicator);

    /// Moves the picture one frame towards how things stand.
    void present();

private:
    struct Picture {
        /// From -1, out of sight before the bridge, to 1, out of sight behind it.
        double truck = -1;
        /// From 0, down, to 1, up.
        std::array<double, 2> barriers{};
        /// From left to right.
        std::array<bool, 4> green{};
        QString weight;

        bool operator==(const Picture&) const = default;
    };

    void paintEvent(QPaintEvent*) override;

    const Indicator& m_indicator;
    Picture m_picture;
};

} // namespace quendral::sim
