#pragma once

#include "platform/base/decimal.h"

namespace quendral {

struct LotAvailability {
    Decimal tonnes;
    QString location;
};

/// "Soil lot available": what is left of a lot after the weighings that name it.
LotAvailability Grond_lot_beschikbaar(const QString& lot);

/// The code that documents print for a lot of a soil project; empty when there is none.
QString GrondLotDetailcode(const QString& soilProject, const QString& lot);

/// "Merge project information": "description / storage place".
QString SamenvoegProjectInfo(const QString& mergeProject, const QString& storagePlace);

/// "Processing method" of a processor for a product; empty unless exactly one is listed.
QString verwerkingswijze(int soort, const QString& processor, const QString& product);

} // namespace quendral
