#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

struct F_ofhpx;
struct F_pjhpx;

// What projects and offers take of compositions: the list of what is to be ordered for them, the planned
// consumption with its average purchase price, and the closing of a project into the project register.

/// "Order": adds what a composition of `quantity` asks of stock articles and free references to the project's order
/// list, exploding nested compositions. `counter` is the last line code drawn, and goes on from call to call.
void Bestel(const F_pjhpx& project, const QString& link, int& counter, Decimal quantity);
/// The same for an offer.
void OffBestel(const F_ofhpx& offer, const QString& link, int& counter, Decimal quantity);

/// "Compute consumption": adds the components of a composition of `quantity` to the project's planned consumption,
/// keeping a running average of their purchase price in the standard currency.
void BerVerbr(const QString& link, Decimal quantity, const QString& project);

/// Opens the material consumption of a project.
void PjVerbr(const QString& project);

/// "Close project": after asking, moves the project to the register with its customer's address of today. False
/// when the user declined, the project is unknown or another workstation holds it (which is said).
bool PjAfSluit(const QString& project);

/// "Copy order": after asking, copies a purchase order and its lines under a new number, with nothing delivered,
/// called off or invoiced. The new number; empty when the user declined or the order is unknown.
QString CopyBest(const QString& order);

/// The hourly cost of a person for the qualification that a work code asks; 0 when either is unknown.
Decimal PNKp(const QString& code, const QString& person);

} // namespace quendral
