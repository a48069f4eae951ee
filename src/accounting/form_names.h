#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// "Overdracht naar boekhouding": posts a range of invoices and credit notes and moves them to the history.
inline const FormRef updboek{"updboek"};
/// "Facturen exporten naar de boekhouding": the files of one month for an outside accounting package.
inline const FormRef factuur_export{"factuur_export"};
/// The documents behind one of its counts, opened with the name of the count.
inline const FormRef factuur_export_overzicht{"factuur_export_overzicht"};
/// "Herafdrukken Facturen", opened with a kind and a number, and true to add each line's transport.
inline const FormRef prtherfk{"prtherfk"};
/// "Historiek facturen": the lines of posted documents by customer, project, description or reference.
inline const FormRef prthist{"prthist"};
/// The search of posted documents.
inline const FormRef serfact2{"serfact2"};
/// The periods of the book years, and the journals.
inline const FormRef pepx{"pepx"};
inline const FormRef dbpx{"dbpx"};

} // namespace quendral::forms
