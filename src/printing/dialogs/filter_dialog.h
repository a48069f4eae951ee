#pragma once

#include "ui/forms.h"

#include <array>

namespace quendral {

/// "Instellen van zoekcriteria": up to five fields that a list can be limited to, by how each begins and what it holds.
/// Its result is the condition, in the expression language: empty when nothing was filled in, "EXIT" when cancelled.
/// Every typed value is compared as the text it is.
class tmqfilter final : public tmqform {
public:
    tmqfilter();

    /// The fields of the five rows; a row without one is hidden.
    std::array<QString, 5> var;
    /// Fields that must begin with the matching `FL_Is` value, when that is filled (var10 to var12).
    std::array<QString, 3> varIs;
    std::array<QString, 3> FL_Is;

    /// The condition of what is filled in.
    QString condition() const;

private:
    Layout layout() override;

    std::array<QString, 5> FL_Begint;
    std::array<QString, 5> FL_Bevat;
};

void registerFilterDialog();

} // namespace quendral
