#pragma once

// The letter events that the returned data raise, by their codes; the letters print the letters linked to each.

#include <QString>

namespace quendral::informex_events {

inline const QString confirmed = "XBV";         ///< data came for a dossier that waited for the platform's confirmation
inline const QString closed = "XSL";            ///< the platform closed the dossier
inline const QString invoiced = "XFA";          ///< with a closing, of a dossier invoiced through the platform
inline const QString reportFirst = "XPA";       ///< with a closing, decision "1": the first amount
inline const QString reportFlatRate = "XPF";    ///< decision "F": a flat rate for the repair
inline const QString reportAbsolute = "XPC";    ///< decision "X": an absolute flat rate
inline const QString reportTotalLoss = "XPB";   ///< decision "P": a total loss
inline const QString changed = "XWZ";           ///< any other change of a dossier, once a data record
inline const QString assignment = "XOD";        ///< a data record was stored into a dossier, once a data record
inline const QString newAssignment = "XND";     ///< a dossier was made from returned data
inline const QString wreckPaymentAsked = "BAV"; ///< the wreck payment was asked for the first time
inline const QString wreckPaid = "BET";         ///< the wreck was paid for the first time
inline const QString earlierDamage = "XVS";     ///< the data name earlier damage cases of the vehicle
inline const QString wreckOffers = "XOF";       ///< a first wreck offer came in

} // namespace quendral::informex_events
