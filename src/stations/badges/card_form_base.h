#pragma once

#include "schema/badges.h"
#include "ui/data_forms.h"

namespace quendral {

/// What every form of a badge card shares: the card's own lists of origins and destinations on its action menu, and
/// the box of its PIN.
class BadgeCardFormBase : public tmqdataform {
protected:
    BadgeCardFormBase(const Lookup& lookup, DataPrinting printing);

    Badges& r = bind<Badges>();

    static constexpr int longestPin = 12;
    /// Plates and drivers are taken as typed, in capitals, whether their table holds them or not.
    static inline const QString anyCodeMask{18, u'!'};

    bool isBrowsing() const { return status() == FormStatus::Browse && !nvtableempty(); }
    /// The PIN box shows only whether there is one, by a box that is full, and stores what is typed as its hash.
    Binding pin();
};

} // namespace quendral
