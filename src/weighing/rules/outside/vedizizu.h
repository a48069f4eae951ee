#pragma once

#include "platform/base/clock.h"

#include <QString>

namespace quendral {

struct Weeg;

// The declaration of packaging waste to Fost Plus. The site supplies, in the dossier's folder `fostapi2`, the
// templates, their variables and the program that sends a request and leaves an answer.

/// What `wg_livcolbonnr` holds for a declaration that was refused, and may be sent again.
inline constexpr auto declarationRefused = "-1";

/// What an answer file says: the number, or declarationRefused, or nothing; and what the user is told when there is no
/// number.
struct DeclarationOutcome {
    QString number;
    QString message{};
};
/// Reads an answer file, in lower case.
DeclarationOutcome declarationOutcome(const QString& answer);

/// Whether a weighing falls under the declaration: its product and its party both have a number.
bool isVediZizuWeeg(const Weeg& wg);

/// Writes the request for a weighing, and its copy in the history. Raises Error, and writes nothing, when a variable
/// is unknown or has no text.
void vediZizuXML(const Weeg& wg);

/// Declares a weighing and returns what belongs in `wg_livcolbonnr`: the number, declarationRefused, or nothing. The
/// user is told why there is no number. It waits while the lanes run on, so never call it from a tick or inside a
/// transaction. `patience` is how long the answer may come after the program has ended.
QString vediZizuExport(const Weeg& wg, Milliseconds patience = 10s);

enum class FostPlusId { Party = 1, TechnicalContract, Sender, SenderContractant, ReceiverContractant, Receiver };

/// An identifier of the flow from a party's origin; empty when there is no such flow.
QString fostplusinfo(const QString& party, const QString& origin, FostPlusId id);

/// An identifier of the one flow to a destination with an outgoing product, or else of the one with this transporter,
/// origin and destination. An empty argument matches all.
QString fostplusinfo2(const QString& party, const QString& transporter, const QString& origin,
                      const QString& destination, FostPlusId id, const QString& product);

} // namespace quendral
