#pragma once

// How the tickets of a partial weighing are printed: the printer, layout, copies and ticket flags that its row
// carries, as they follow the kind, the firm and the print setting. No widgets.

namespace quendral {

struct Weeg;

namespace hovecht {

/// The ticket fields of a new weighing, once its kind is known.
void ticketDefaults(Weeg& wg);

/// After the operator chose another kind.
void followKind(Weeg& wg);

/// After the firm list was left: firm 2 has its own printer and layout, where those are set.
void followFirm(Weeg& wg);

/// After the print-setting list was left.
void followPrintSetting(Weeg& wg);

} // namespace hovecht
} // namespace quendral
