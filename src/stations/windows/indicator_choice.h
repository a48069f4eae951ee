#pragma once

#include "ui/forms.h"

namespace quendral {

/// Asks which indicators to start on this workstation. The result is the digits of those that were ticked.
class IndicatorChoice final : public tmqform {
public:
    IndicatorChoice();

private:
    struct Offer {
        int Aanduider;
        QString Weegbrug; ///< its name ("weighbridge")
        bool Gebruiken;   ///< ticked ("use")
    };

    Layout layout() override;
    QString tickedDigits() const;

    std::vector<Offer> curAanduiders;
};

} // namespace quendral
