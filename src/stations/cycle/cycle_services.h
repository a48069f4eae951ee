#pragma once

#include "lib/interaction/messages.h"
#include "platform/base/decimal.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quendral {

struct Weeg;

struct LoadWeights {
    Decimal gross{}, tare{}, net{};
};

/// May these weights pass?
struct WeightQuestion {
    /// What is wrong with them; empty when the badge only asks for a confirmation, under the three lines below.
    QString overload{};
    QString id{}, info1{}, info2{};
    LoadWeights weighed{}, maximum{};
};

/// A yes-or-no question on the operator's screen, which holds up nobody but who asked it. Destroying it takes it away.
class OperatorQuestion {
public:
    virtual ~OperatorQuestion() = default;
    /// Nothing while it is open.
    virtual std::optional<bool> answer() const = 0;
};

/// What became of a cycle that a kiosk started, as the driver is to read it.
struct KioskOutcome {
    /// The cycle's `starts`, which tells it from one that replaced it.
    int start = 0;
    bool stored = false;
    /// In the driver's language; empty when the weighing was stored.
    QString message{};
};

/// What the unattended cycle needs of windows. registerStations() fills in the first three.
struct CycleServices {
    std::function<std::unique_ptr<OperatorQuestion>(const WeightQuestion&)> askOperator;
    std::function<void()> restoreMainWindow = [] {};
    /// Shows a message in a box that holds up nobody: the lanes go on while it is open. Without windows, a notice.
    std::function<void(const QString& text)> tellOperator = [](const QString& text) {
        showNotice(text, std::chrono::seconds(15));
    };
    /// Set by the kiosk that starts a cycle: writes its driver's choices into a first weighing.
    std::function<void(Weeg&)> UpdateRecord;
    /// Told once a kiosk's cycle has failed or ended.
    std::function<void(const KioskOutcome&)> kioskOutcome = [](const KioskOutcome&) {};
};

extern CycleServices cycleServices;

} // namespace quendral
