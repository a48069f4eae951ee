#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The search in the document archive (digitaal archief).
inline const FormRef digitaal_archief{"digitaal_archief"};
/// The logged documents that the archive lacks.
inline const FormRef digitaal_archief_controlelijst{"digitaal_archief_controlelijst"};
/// The numbers of the purchase invoices and consignment notes in the archive, and their gaps.
inline const FormRef pelidorprint{"pelidorprint"};
/// The search over the archive's own index: any index name, a match mode each, and the full text.
inline const FormRef old_tmqpelidor{"old_tmqpelidor"};
/// Changes one index value of an archived file: index name, value, file id.
inline const FormRef tmqdigitaalarchiefkeychange{"tmqdigitaalarchiefkeychange"};
/// The log of one customer, of one type or all; opened with the customer's code.
inline const FormRef klanten_log_print{"klanten_log_print"};
/// The archive's options.
inline const FormRef tmqdigitaalarchiefopties{"tmqdigitaalarchiefopties"};

} // namespace quendral::forms
