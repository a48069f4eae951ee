#pragma once

#include <QStringList>

namespace quendral {

/// "Check VAT": whether an enterprise number is valid; only a Belgian one can fail, with a notice unless `quiet`.
/// Given the customer's code, it also warns when another customer has the same number.
bool ControleBTW(const QString& country, const QString& number, const QString& customer = {}, bool quiet = false);

/// "Check telephone": shows a notice when another customer has this telephone or mobile number.
void ControleTel(const QString& number, const QString& customer);

/// "Municipality": completes it from the post code. When the two do not go together, the post code moves to the
/// front of the municipality, as in a foreign address.
void gemeente(QString& postCode, QString& municipality);

struct Lookup;

/// How a post code is entered and looked up.
const Lookup& postCodes();

/// The municipalities of a post code, in alphabetical order.
QStringList municipalitiesOf(const QString& postCode);

/// Whether the dossier keeps post codes; a site that keeps none types its addresses freely.
bool keepsPostCodes();

} // namespace quendral
