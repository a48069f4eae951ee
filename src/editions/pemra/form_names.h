#pragma once

#include "platform/base/form_ref.h"

// The forms of the order-linked edition, by the names under which they are opened.

namespace quendral::forms {

/// The orders of the customer's system.
inline const FormRef pemra_orders{"pemra_orders"};
/// Searches them; returns the order code.
inline const FormRef pemra_orders_search{"pemra_orders_search"};
/// Reads the order file.
inline const FormRef pemra_orders_import{"pemra_orders_import"};
/// The weighing screen, with the order of the weighing.
inline const FormRef pemra_weeg_uitvoeren{"pemra_weeg_uitvoeren"};
/// The order details of the weighing on the screen, opened with (the screen, top, left).
inline const FormRef pemra_weeg_order{"pemra_weeg_order"};
/// The record card, with a page for the order.
inline const FormRef pemra_weeg_fiche{"pemra_weeg_fiche"};
/// The filter of the consultation, which also takes an order.
inline const FormRef pemra_weeg_consultatie_filter{"pemra_weeg_consultatie_filter"};
/// Searches the delivery notes; returns the note.
inline const FormRef pemra_delivery_notes_search{"pemra_delivery_notes_search"};
/// Sends the weighed deliveries to the order system.
inline const FormRef pemra_deliverynotes_transfer{"pemra_deliverynotes_transfer"};

} // namespace quendral::forms
