#pragma once

#include "platform/base/form_ref.h"

// The forms of the order-linked edition, by the names under which they are opened.

namespace quendral::forms {

/// The orders of the customer's system.
inline constexpr FormRef pemra_orders{u"pemra_orders"};
/// Searches them; returns the order code.
inline constexpr FormRef pemra_orders_search{u"pemra_orders_search"};
/// Reads the order file.
inline constexpr FormRef pemra_orders_import{u"pemra_orders_import"};
/// The weighing screen, with the order of the weighing.
inline constexpr FormRef pemra_weeg_uitvoeren{u"pemra_weeg_uitvoeren"};
/// The order details of the weighing on the screen, opened with (the screen, top, left).
inline constexpr FormRef pemra_weeg_order{u"pemra_weeg_order"};
/// The record card, with a page for the order.
inline constexpr FormRef pemra_weeg_fiche{u"pemra_weeg_fiche"};
/// The filter of the consultation, which also takes an order.
inline constexpr FormRef pemra_weeg_consultatie_filter{u"pemra_weeg_consultatie_filter"};
/// Searches the delivery notes; returns the note.
inline constexpr FormRef pemra_delivery_notes_search{u"pemra_delivery_notes_search"};
/// Sends the weighed deliveries to the order system.
inline constexpr FormRef pemra_deliverynotes_transfer{u"pemra_deliverynotes_transfer"};

} // namespace quendral::forms
