#pragma once

#include "platform/base/form_ref.h"

// The forms of the grain cooperative's edition, by the names under which they are opened.

namespace quendral::forms {

/// The edition's weighing screen; with (true, -1) it makes a delivery note (leveringsbon) without weighing.
inline const FormRef olvaq_weeg_uitvoeren{"olvaq_weeg_uitvoeren"};
/// The quality of an incoming load, opened by the screen's "C" button on its own row.
inline const FormRef olvaq_weeg_order{"olvaq_weeg_order"};
inline const FormRef olvaq_vervoerswijze_search{"olvaq_vervoerswijze_search"};
inline const FormRef olvaq_silo_search{"olvaq_silo_search"};
inline const FormRef olvaq_varieteit_search{"olvaq_varieteit_search"};
/// Reads the central system's files: customers, products, clauses, carriage tariffs, silos and varieties.
inline const FormRef olvaq_import{"olvaq_import"};
/// The folders of the import files and of the transfer files.
inline const FormRef olvaq_instellingen{"olvaq_instellingen"};
/// Writes the transfer files of the completed weighings, and lets weighings be exported again.
inline const FormRef olvaq_export{"olvaq_export"};

} // namespace quendral::forms
