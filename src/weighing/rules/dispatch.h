#pragma once

#include "platform/base/form_ref.h"

namespace quendral {

class tmqform;

// Opening the forms of the active edition.

/// "Weighing card": opens the edition's record card with the code and `modal` as its arguments. When a form with the
/// window name "weeg_fiche" is open, that comes forward instead and stays on its weighing.
/// Gives the card if it has opened one that is still open. A `hidden` one is not waited for, and is for the caller to
/// activate or close.
tmqform* weeg_fiche(const QString& code, bool modal = false, bool hidden = false);
/// Opens that card, or moves the open one to this weighing.
void QernaWeeg(const QString& code);

/// Opens the consultation of the weighings.
void weeg_consultatie();
/// The name of the consultation's filter form.
QString weeg_consultatie_filter();

/// The name of the soil-project form ("grond": soil), which is also opened unless only the name is asked.
FormRef QernaGrond(bool nameOnly = false);

/// Opens the drivers' kiosk.
void qernaWeegTS();

} // namespace quendral
