#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// "Overdracht naar boekhouding": posts a range of invoices and credit notes and moves them to the history.
inline constexpr FormRef updboek{u"updboek"};
/// "Facturen exporten naar de boekhouding": the files of one month for an outside accounting package.
inline constexpr FormRef factuur_export{u"factuur_export"};
/// The documents behind one of its counts, opened with the name of the count.
inline constexpr FormRef factuur_export_overzicht{u"factuur_export_overzicht"};
/// "Herafdrukken Facturen", opened with a kind and a number, and true to add each line's transport.
inline constexpr FormRef prtherfk{u"prtherfk"};
/// "Historiek facturen": the lines of posted documents by customer, project, description or reference.
inline constexpr FormRef prthist{u"prthist"};
/// The search of posted documents.
inline constexpr FormRef serfact2{u"serfact2"};
/// The periods of the book years, and the journals.
inline constexpr FormRef pepx{u"pepx"};
inline constexpr FormRef dbpx{u"dbpx"};

} // namespace quendral::forms
