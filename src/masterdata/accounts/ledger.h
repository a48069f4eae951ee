#pragma once

#include <QString>

namespace quendral {

/// Whether an account or party has journal lines in the current book year or in so many years before it.
/// `kind` is a `JournalLineKind`.
bool hasJournalLines(const QString& kind, const QString& code, int yearsBack);

/// Whether a VAT code, a financial journal or a journal line of the last eleven book years names the account.
bool isAccountInUse(const QString& account);

/// The `FiscalClass` that the first digit of an account number suggests.
QString fiscalClassOf(const QString& account);

} // namespace quendral
