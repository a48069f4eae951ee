#pragma once

namespace quendral {

/// The delivery-note form and its searches.
void registerDeliveryNotes();
void registerDeliveryNoteSearches();
/// The list of open notes and the parcel labels of a note.
void registerNoteLists();
/// The return-note form and its search.
void registerReturnNotes();
/// "prtlvb" and "prtlvb_old".
void registerNotePrints();

} // namespace quendral
