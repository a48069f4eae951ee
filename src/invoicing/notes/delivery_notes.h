#pragma once

namespace quendral {

/// The delivery-note form and its searches.
void registerDeliveryNotes();
void registerDeliveryNoteSearches();
/// "prtlvb" and "prtlvb_old".
void registerNotePrints();

} // namespace quendral
