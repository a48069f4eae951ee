#pragma once

#include "platform/base/decimal.h"
#include "ui/style/tone.h"

#include <QFrame>

#include <optional>

class QLabel;

namespace quendral {

struct IndicatorState;
struct Weeg;

/// "10000 kg".
QString kgText(Decimal kg);

/// A line in white on red.
QLabel* warningBanner();

/// The weighing screen's display: how far the weighing is, the weight on the bridge, the first weight and the net.
class WeightPanel final : public QFrame {
public:
    WeightPanel();

    void showState(const QString& text, Tone tone);
    /// `net` in place of what the bridge weighs against the first weight, for a screen that expects more.
    void showWeights(const IndicatorState& indicator, const Weeg& wg, std::optional<Decimal> net = std::nullopt);

private:
    QLabel* addLabel(const char* name, int pointSize);

    QLabel* m_state = addLabel("state", 12);
    QLabel* m_stability = addLabel("stability", 0);
    QLabel* m_live = addLabel("live", 34);
    QLabel* m_firstMoment = addLabel("firstMoment", 0);
    QLabel* m_first = addLabel("first", 14);
    QLabel* m_netCaption = addLabel("netCaption", 0);
    QLabel* m_net = addLabel("net", 18);
};

} // namespace quendral
