#pragma once

#include "weighing/rules/records/parties.h"

// What a weighing takes from the settings and from the master data.

namespace quendral {

struct Grond;
struct Order_beton;
struct Tarra;
struct Weeg;

/// An empty value leaves the field as it is.
void takeIfFilled(QString& field, const QString& value);

/// Whom a kind of weighing is for; nothing when the settings name neither.
std::optional<Party> partyOf(int soort);

/// Which site a kind of weighing names, if any.
std::optional<SiteRole> siteRoleOf(int soort);

/// Whether it is one of the four kinds.
bool isKind(int soort);

/// The print setting of this workstation, or else the standard one.
QString standardPrintSetting();

/// Makes a blank record an open first weighing of today, by this user, of the default kind if there is one.
void startWeighing(Weeg& wg);

/// Empties what belongs to one kind only: parties, product, soil project and information lines.
void clearKindInputs(Weeg& wg);

/// Empties origin and destination, with their names.
void clearSites(Weeg& wg);

/// Copies the names of customer, supplier, product and transporter; of origin and destination.
void fillNames(Weeg& wg);
void fillSiteNames(Weeg& wg);

/// Takes print setting, driver and transporter from the vehicle, and the party when there is none yet.
void takeVehicleDefaults(Weeg& wg, const Tarra& vehicle, std::optional<Party> party);

/// Copies project, parties, product, sites and transporter of the plate's last complete weighing of the same kind.
void takeOverLastWeighing(Weeg& wg);

/// Takes party, site, product and transporter from a soil project, with their names, and the information lines of
/// incoming or else of outgoing goods.
void takeSoilProjectLoad(Weeg& wg, const Grond& project, std::optional<Party> party, int linesOfKind);

/// Fills the weighing from a soil project: the above, its print setting and its plate.
void takeSoilProject(Weeg& wg, const Grond& project, std::optional<Party> party);

/// Makes it an outgoing weighing for a concrete order.
void takeConcreteOrder(Weeg& wg, const Order_beton& order);

/// Makes sure that there is a transporter under the customer's code, with the customer's name and address.
void makeCustomerTransporter(const QString& customer);

} // namespace quendral
