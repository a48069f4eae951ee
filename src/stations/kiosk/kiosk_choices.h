#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quendral {

struct Badges;
struct Weeg;
struct Weeg2;

/// A button of a kiosk's list: what it shows and the code that it stands for.
struct KioskButton {
    QString caption;
    QString code;
};

/// The customers marked for the kiosks whose name begins with the letters, by name, shown with their street.
QList<KioskButton> kioskCustomers(const QString& letters);
/// The same of the origins or the destinations.
QList<KioskButton> kioskSites(const QString& letters, bool origin);

/// What a driver has chosen at the kiosk, and the messages about it. Each name field also carries the message of a
/// refused code, as the driver reads it there.
struct KioskChoices {
    QString sel_badge;
    /// The language of the result: the badge's.
    QString taal;
    /// The language of the weighing, N, F, E or D, which also picks the kiosk's own texts.
    QString sel_taal;
    int sel_soort = 0;
    QString sel_prod, sel_prodnam;
    /// With the badge check on, the one product that may be chosen.
    QString sel_prod_controle;
    QString sel_prod_melding;
    QString sel_prodinfo;
    QString sel_herkomst, sel_herkomstwerf;
    QString sel_bestem, sel_bestemwerf;
    QString sel_grond, sel_grondomschrijving;
    QString sel_klant, sel_klantnaam;
    QString sel_trekker, sel_oplegger;
    /// The known tare with " kg", or empty.
    QString sel_tarra, sel_tarra_melding;
    QString sel_info1, sel_info2, sel_info4, sel_info6;
    /// The badge forbids another product, on the incoming or the outgoing page. It outlives the driver.
    bool incomingProductLocked = false;
    bool outgoingProductLocked = false;
};

/// The choices that `input` takes, by the letter that names them.
enum class KioskInput : char {
    Customer = 'K',
    Project = 'G',
    Origin = 'H',
    Destination = 'B',
    IncomingProduct = 'A', ///< Also the product of an internal weighing.
    OutgoingProduct = 'F',
    Tractor = 'T',
    Tare = 'R',
    Trailer = 'O',
};

/// Applies one choice. Gives the text of a message box that the driver must see, for an unknown incoming product.
std::optional<QString> input(KioskChoices& choices, KioskInput kind, const QString& value);

/// Whether the incoming or outgoing choice is complete. An internal one always is.
bool invoer_aanvoer_ok(const KioskChoices& choices);
bool invoer_afvoer_ok(const KioskChoices& choices);

/// Which page follows an accepted identification.
enum class KioskPage {
    Identification = 1,
    Kind,
    Incoming,
    IncomingSummary,
    Outgoing,
    OutgoingSummary,
    Internal,
    InternalSummary,
    Information,
    Result
};

/// Takes up the driver's unfinished weighing of today: the summary of its kind, or the identification page for another.
KioskPage resume(KioskChoices& choices, const Weeg2& open);
/// Prepares a new weighing from the badge: the page of its kind, or the choice of the kind.
KioskPage prepare(KioskChoices& choices, const Badges& card);

/// Writes the driver's choices into a first weighing, as the station builds it.
void UpdateRecord(const KioskChoices& choices, Weeg& wg);

/// The kiosk's own texts: rule N is Dutch for a Dutch weighing and French for any other, rule F French for a French
/// one and Dutch for any other.
QString ruleN(const KioskChoices& choices, const char* dutch, const char* french);
QString ruleF(const KioskChoices& choices, const char* dutch, const char* french);

} // namespace quendral
