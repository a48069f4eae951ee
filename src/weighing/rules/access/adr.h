#pragma once

#include "platform/base/date.h"

namespace quendral {

// Checks of the transport of dangerous goods (ADR). Each gives the translation code of what is wrong, or nothing.

/// Who and what makes a transport. Any may be empty or unknown, and is then passed over.
struct Transport {
    QString tractor{};
    QString trailer{};
    QString driver{};
    QString container{};
};

/// The first certificate, inspection or control date that is no longer valid on a day, or today.
QString ControleAdr(const Transport& transport, Date day = {});

/// "ADR filled in": whether the tractor, the trailer or the driver holds a certificate.
bool AdrIngevuld(const Transport& transport);

/// Against the lists of allowed values in the settings: a vehicle type, a tank code and a driver's class.
QString ControleTypeVoertuig(const QString& type);
QString ControleTankcode(const QString& code);
QString ControleKlasseChauffeur(const QString& licenceClass);

} // namespace quendral
