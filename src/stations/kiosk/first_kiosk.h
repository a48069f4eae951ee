#pragma once

#include "stations/kiosk/kiosk_choices.h"

#include <QList>

namespace quendral {

struct Badges;
struct Weeg;
struct Weeg2;

/// The kinds of weighing of the first driver kiosk, as its buttons name them.
namespace FirstKioskKind {
inline const QString Incoming = "AANVOER";
inline const QString Outgoing = "AFVOER";
inline const QString Internal = "INTERN";
} // namespace FirstKioskKind

/// What a driver has chosen at the first driver kiosk.
struct FirstKioskChoices {
    QString Badge;
    /// The card's code, which its allowed sites name.
    QString BadgeCode;
    QString BadgeNaam;
    /// One of FirstKioskKind, or empty before a choice.
    QString type;
    QString Produkt, ProduktNaam;
    QString Herkomst, hkwerf;
    QString Bestem, bswerf;
};

/// The choices of a new visit with the card.
FirstKioskChoices firstKioskVisit(const Badges& card);
/// Takes up the card's unfinished weighing of today; false when there is none.
bool resumeFirstKiosk(FirstKioskChoices& choices);

/// The products of the kind, by name.
QList<KioskButton> firstKioskProducts(const QString& type);
/// Takes a product; an unknown one gets no name.
void chooseFirstKioskProduct(FirstKioskChoices& choices, const QString& code);
/// The sites that the card allows, in their order; all of them when it names none.
QList<KioskButton> firstKioskSites(const FirstKioskChoices& choices, bool origin);
/// Takes the origin or destination; an unknown one gets no name.
void chooseFirstKioskSite(FirstKioskChoices& choices, bool origin, const QString& code);

/// Writes the choices into a first weighing, as the station builds it: the kind with its printer and layout when
/// the settings print by kind, the product and the sites.
void UpdateRecord(const FirstKioskChoices& choices, Weeg& wg);

} // namespace quendral
