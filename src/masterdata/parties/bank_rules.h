#pragma once

#include <QString>

namespace quendral {

/// The bank fields of a customer or a supplier, which complete each other.
struct BankFields {
    const QString& vatPrefix; ///< "BE" makes the Belgian checks apply
    QString& account;
    QString& iban;
    QString& bic;
    QString& bankName;
};

/// Checks the account number of a Belgian party, and from a known bank completes the IBAN, BIC and bank name that are
/// still empty; without a known bank nothing is filled. Returns why the number is refused, or an empty text.
QString settleAccountNumber(const BankFields& party);

/// The same for the IBAN, which is put in groups of four. One that begins with BE fills an empty account number.
QString settleIban(const BankFields& party);

} // namespace quendral
