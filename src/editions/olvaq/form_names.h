#pragma once

#include "platform/base/form_ref.h"

// The forms of the grain cooperative's edition, by the names under which they are opened.

namespace quendral::forms {

/// The edition's weighing screen; with (true, -1) it makes a delivery note (leveringsbon) without weighing.
inline constexpr FormRef olvaq_weeg_uitvoeren{u"olvaq_weeg_uitvoeren"};
/// The quality of an incoming load, opened by the screen's "C" button on its own row.
inline constexpr FormRef olvaq_weeg_order{u"olvaq_weeg_order"};
inline constexpr FormRef olvaq_vervoerswijze_search{u"olvaq_vervoerswijze_search"};
inline constexpr FormRef olvaq_silo_search{u"olvaq_silo_search"};
inline constexpr FormRef olvaq_varieteit_search{u"olvaq_varieteit_search"};
/// Reads the central system's files: customers, products, clauses, carriage tariffs, silos and varieties.
inline constexpr FormRef olvaq_import{u"olvaq_import"};
/// The folders of the import files and of the transfer files.
inline constexpr FormRef olvaq_instellingen{u"olvaq_instellingen"};
/// Writes the transfer files of the completed weighings, and lets weighings be exported again.
inline constexpr FormRef olvaq_export{u"olvaq_export"};

} // namespace quendral::forms
