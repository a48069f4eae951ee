#pragma once

#include <QString>

namespace quendral {

struct Weeg;

/// Whether the weighing screen asks incoming weighings for a customer, and not for a supplier.
bool incomingPartyIsCustomer();

enum class Party { Customer, Supplier };

/// Whether this kind of weighing takes that party from its soil project. Internal and third-party ones take neither.
bool QernaVersieVar(int soort, Party party);

/// Empty for an unknown code.
QString customerName(const QString& code);
QString supplierName(const QString& code);

/// "Customer's weighing notice": shows it, if there is one, and waits for the user.
void KlantWeegInfo(const QString& customer);

/// Clears the customer, supplier, origin and destination, with their names.
void WeegQernaInit(Weeg& wg);

enum class SiteInfo { Name = 1, Street, Town, Address, Information };

/// "Site": a text about the origin of incoming goods or the destination of outgoing ones; of other weighings, about
/// the origin if they have one.
QString Werf(const Weeg& wg, SiteInfo info);

enum class SiteRole { Origin = 1, Destination };

/// "Site address": name, street and town with a capital for each word, as far as they are filled.
QString WerfAdres(const Weeg& wg, SiteRole role);

} // namespace quendral
