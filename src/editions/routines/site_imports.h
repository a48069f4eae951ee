#pragma once

#include <QString>

namespace quendral {

/// The routine "TALLEMOR": the customer file `klanten.xml` of the site's accounting system, in the folder given with
/// its closing separator. A record without a billing customer is a customer; one with a billing customer is a work
/// site of that customer: an origin, a destination and the customer's links to both. The file is stored in one
/// transaction and then renamed with "_succes" or, when a site had no billing customer, "_error", and the moment.
/// A row in use elsewhere raises LockedError: nothing is stored and the file stays.
void import_tallemor(const QString& folder);

/// The routine "SOLTRACOM": each planned truck of the planning's file becomes a new badge, and an unknown product is
/// added. The file is deleted after the commit; a failure stores nothing and leaves it.
void import_soltracom(const QString& path);

} // namespace quendral
