#pragma once

#include "platform/db/condition.h"

namespace quendral {

struct Lvpx;

/// The defaults of a new supplier.
void setSupplierDefaults(Lvpx& supplier);

/// Notes who changed the supplier, and when.
void stampSupplier(Lvpx& supplier);

/// The suppliers of a `PartyStatus`. One without a status counts as ordinary.
Condition suppliersWithStatus(const QString& status);

/// Checks the account number of a Belgian supplier, and from a known bank completes the IBAN, BIC and bank name that
/// are still empty. Returns why the number is refused, or an empty text.
QString settleAccountNumber(Lvpx& supplier);

/// The same for the IBAN, which is put in groups of four. A Belgian one fills an empty account number.
QString settleIban(Lvpx& supplier);

/// Why a supplier cannot be deleted; empty when it can.
QString reasonToKeepSupplier(const QString& code);

} // namespace quendral
