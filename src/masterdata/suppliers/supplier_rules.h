#pragma once

#include "masterdata/parties/bank_rules.h"
#include "platform/db/condition.h"

namespace quendral {

struct Lvpx;

/// The defaults of a new supplier.
void setSupplierDefaults(Lvpx& supplier);

/// Notes who changed the supplier, and when.
void stampSupplier(Lvpx& supplier);

/// The suppliers of a `PartyStatus`. One without a status counts as ordinary.
Condition suppliersWithStatus(const QString& status);

/// Its bank fields, which complete each other.
BankFields bankFieldsOf(Lvpx& supplier);

/// Why a supplier cannot be deleted; empty when it can.
QString reasonToKeepSupplier(const QString& code);

} // namespace quendral
