#pragma once

#include "platform/io/cards/smart_card.h"

#include <QString>

namespace quendral {

/// What a Belgian electronic identity card tells.
struct CardHolder {
    QString NationalIdNumber;
    QString LastName;
    QString FirstName;
    QString StreetAndNumber;
    QString Postcode;
    QString city;
};

/// Reads the identity and the address, which need no PIN. Their signatures are not checked: this saves typing, and
/// proves nothing. Raises Error for any other card.
CardHolder readBelgianId(const CardChannel& card);

} // namespace quendral
