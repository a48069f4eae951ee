#pragma once

#include "platform/base/date.h"
#include "platform/db/schema/index.h"

#include <QString>

namespace quendral {

/// What a log of customers or of suppliers calls its fields, and where their files are kept.
template <class T>
struct PartyLogFields {
    QString T::*party;
    QString T::*line; ///< numbered in steps of 20 per party
    QString T::*type; ///< see lists::tLogTypes
    Date T::*datum;
    QString T::*uur;
    QString T::*user;
    QString T::*oms;
    QString T::*bestand;
    IndexOf<T> code; ///< party and line
    /// The folder of all parties of this kind: "Bestanden/Klanten" or "Bestanden/Leveranciers".
    const char* folder;
};

struct Klant_log;
struct Leveran_log;
extern const PartyLogFields<Klant_log> customerLog;
extern const PartyLogFields<Leveran_log> supplierLog;

/// The folder with a party's files (bestanden), which is made when it is missing.
template <class T>
QString bestand_path(const PartyLogFields<T>& log, const QString& party);

/// Copies a file into that folder, with the date and time in its name, and writes a line for it in the party's log.
/// A saved e-mail (.eml) is logged as one, with its subject, sender, recipients and date.
template <class T>
void storePartyFile(const PartyLogFields<T>& log, const QString& party, const QString& path);

/// Copies a file into the customer's folder and adds it to the customer's files (`klant_bestanden`) at once.
void storeCustomerFile(const QString& customer, const QString& path);

} // namespace quendral
