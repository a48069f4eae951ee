#pragma once

namespace quendral {

/// The delivery-note form and its searches.
void registerDeliveryNotes();
void registerDeliveryNoteSearches();

} // namespace quendral
