#pragma once

#include "schema/badges.h"
#include "stations/kiosk/first_kiosk.h"

#include <optional>

namespace quendral {

/// A message of the badge entry terminal, for a box with a stop sign.
struct EntryMessage {
    QString text;
    QString title;
};

/// A choice button of the terminal: what it shows, and whether its field is filled (green) or not (red).
struct EntryButton {
    QString caption;
    bool filled = false;
};

/// The badge card that the touch badge entry terminal sets up, and what its buttons show. The card changes only
/// here until it is saved.
struct BadgeEntry {
    Badges record;
    bool isNew = false;
    /// Once off, the card cannot be saved from this window.
    bool okEnabled = true;
    QString sel_badge;
    /// The language of the terminal's own texts.
    QString sel_taal;
    /// The party of the direction: a customer ("K") or a supplier ("L"); empty before a direction.
    QString party;
    EntryButton customer, supplier, site, transporter, weight, product, cmr, plate;
};

/// Loads the card of that number, or prepares a new one; the message says what is wrong with it.
std::optional<EntryMessage> openBadgeEntry(BadgeEntry& entry, const QString& number);

/// A direction: the party that it names, and everything chosen for the other one is emptied.
std::optional<EntryMessage> setEntryDirection(BadgeEntry& entry, int soort);

/// The lists, as keys of the touch pages: a code, or a code and a name joined by "@".
QList<KioskButton> entryCustomers(const QString& containing);
QList<KioskButton> entrySuppliers();
QList<KioskButton> entryTransporters(const QString& containing);
QList<KioskButton> entryProducts(const BadgeEntry& entry);
QList<KioskButton> entryLoadLimits();
/// The sites linked to the party of the direction, or the message why there are none.
QList<KioskButton> own_setwerfqry(const BadgeEntry& entry, std::optional<EntryMessage>& message);

/// Takes what was chosen on a touch page; an empty key is leaving without a choice.
void chooseEntryCustomer(BadgeEntry& entry, const QString& key);
void chooseEntrySupplier(BadgeEntry& entry, const QString& key);
void chooseEntrySite(BadgeEntry& entry, const QString& key);
void chooseEntryTransporter(BadgeEntry& entry, const QString& key);
void chooseEntryProduct(BadgeEntry& entry, const QString& key);
void chooseEntryLoadLimit(BadgeEntry& entry, const QString& key);
void typeEntryCmr(BadgeEntry& entry, const QString& text);
void typeEntryPlate(BadgeEntry& entry, const QString& text);
/// No customer or supplier qualifies: what depends on one is emptied; the message to show.
EntryMessage noEntryParty(BadgeEntry& entry);

/// The reset buttons.
enum class EntryReset { Party, Transporter, Product, Weight, Site, Cmr, Plate };
void resetEntry(BadgeEntry& entry, EntryReset what);

/// The texts of the terminal: messages are French for a French terminal and Dutch for any other; list titles
/// Dutch for a Dutch one and French for any other.
QString entryMessageText(const BadgeEntry& entry, const char* dutch, const char* french);
QString entryTitleText(const BadgeEntry& entry, const char* dutch, const char* french);

/// Saves the card: a new one is added, and of a known one only the fields changed here are written, so that what
/// others changed meanwhile stays. False when another holds the card; nothing is written then.
bool saveBadgeEntry(BadgeEntry& entry);

} // namespace quendral
