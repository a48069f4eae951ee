#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

// The one-line request files that the weighbridge leaves for the customer's order system in the folder "In" under
// `sysvar.user_import_bestandslocatie`.

/// The folder of the requests.
QString requestFolder();

/// Reports a delivery note with its weights, payload (a code such as "W"; empty for none), loader and plate.
/// Returns the file's path.
QString PemraUpload(const QString& deliveryNote, Decimal weight, const QString& plate, Decimal tare,
                    const QString& payload = {}, const QString& loader = {});

/// Asks the order system for its delivery notes again, unless a request of either kind still waits to be taken.
void PemraDownload();

} // namespace quendral
