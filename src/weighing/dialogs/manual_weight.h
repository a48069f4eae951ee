#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

struct Weeg;

/// The weights ("gewicht") that an operator has typed, with their dates and times ("uur").
struct ManualWeights {
    Decimal gewicht1;
    Date dat1;
    QString uur1;
    Decimal gewicht2;
    Date dat2;
    QString uur2;
    bool WegingOk = false; ///< confirmed with OK; Cancel also makes both weights 0
};

/// Asks for the weights of a weighing whose indicator is in manual mode.
ManualWeights askManualWeights(const Weeg& wg);

/// "wgmanueel"; its arguments are the first weight, the second weight, and the time and date of the first.
class ManualWeightForm final : public tmqform {
public:
    ManualWeightForm();

    ManualWeights typed;

private:
    Layout layout() override;
    bool initvar() override;
    void closeRequested() override { nvexit(); }
    Layout line(const QString& caption, int number, Decimal& weight, Date& date, QString& time);

    tmqtextbox* m_secondWeight = nullptr;
};

} // namespace quendral
