#pragma once

#include "platform/db/lookup.h"
#include "ui/layout/layout.h"

namespace quendral {

class ControlFactory;

// What the forms of vehicles, trailers and drivers share.

/// The digits of an RFID tag code.
inline constexpr int tagWidth = 6;

/// The input for a tag code, which pads it and refuses the tag of another row. `tags` is the table's index on it.
Layout tagField(ControlFactory& form, Record& record, KeyIndex tags);

/// The ten further expiry dates, whose fields are `prefix` + "controle_datum1" and so on.
Layout expiryDates(ControlFactory& form, const QString& caption, Record& record, const QString& prefix);

/// The answer of `controledata` for a dangerous-goods check, which counts only where there is a certificate.
QString adrRefusal(bool hasCertificate, const QString& faultCode);

} // namespace quendral
