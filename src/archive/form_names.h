#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The search in the document archive (digitaal archief).
inline constexpr FormRef digitaal_archief{u"digitaal_archief"};
/// The logged documents that the archive lacks.
inline constexpr FormRef digitaal_archief_controlelijst{u"digitaal_archief_controlelijst"};
/// The numbers of the purchase invoices and consignment notes in the archive, and their gaps.
inline constexpr FormRef pelidorprint{u"pelidorprint"};
/// The search over the archive's own index: any index name, a match mode each, and the full text.
inline constexpr FormRef old_tmqpelidor{u"old_tmqpelidor"};
/// Changes one index value of an archived file: index name, value, file id.
inline constexpr FormRef tmqdigitaalarchiefkeychange{u"tmqdigitaalarchiefkeychange"};
/// The log of one customer, of one type or all; opened with the customer's code.
inline constexpr FormRef klanten_log_print{u"klanten_log_print"};
/// The archive's options.
inline constexpr FormRef tmqdigitaalarchiefopties{u"tmqdigitaalarchiefopties"};

} // namespace quendral::forms
