#pragma once

#include "platform/base/form_ref.h"

// The forms of the soil-recycling edition, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef grondrecyclage_weeg_uitvoeren{"grondrecyclage_weeg_uitvoeren"};
inline const FormRef grondrecyclage_weeg_fiche{"grondrecyclage_weeg_fiche"};
inline const FormRef grondrecyclage_weeg_grond{"grondrecyclage_weeg_grond"};
inline const FormRef grondrecyclage_weeg_consultatie_filter{"grondrecyclage_weeg_consultatie_filter"};

/// Merge projects, and their search; returns the code.
inline const FormRef grondrecyclage_grond_samenvoegproject{"grondrecyclage_grond_samenvoegproject"};
inline const FormRef grondrecyclage_grond_samenvoegproject_search{"grondrecyclage_grond_samenvoegproject_search"};
/// The weighings of a storage place, opened with (merge project, storage place).
inline const FormRef grondrecyclage_grond_samenvoegproject_wegingen{"grondrecyclage_grond_samenvoegproject_wegingen"};
/// A new mail of a soil project or merge project, which is filed once it has gone.
inline const FormRef grondrecyclage_email{"grondrecyclage_email"};
/// Soil lots, and their search; returns the code.
inline const FormRef grondrecyclage_lot{"grondrecyclage_lot"};
inline const FormRef grondrecyclage_lot_search{"grondrecyclage_lot_search"};
/// The status codes of soil projects, and their search.
inline const FormRef grondrecyclage_grond_status{"grondrecyclage_grond_status"};
inline const FormRef grondrecyclage_grond_status_search{"grondrecyclage_grond_status_search"};
/// "Grondrecyclage weeglijsten", and the list of soil projects by status.
inline const FormRef grondrecyclage_weeg_print{"grondrecyclage_weeg_print"};
inline const FormRef grondrecyclage_weeg_grond_print{"grondrecyclage_weeg_grond_print"};
/// One lot of one soil project, opened with (project code and lot code, archive folder, its code).
inline const FormRef grondrecyclage_weeg_grond_lot{"grondrecyclage_weeg_grond_lot"};
/// The letters of a lot, opened with (lot code, archive folder).
inline const FormRef grondrecyclage_lot_documenten{"grondrecyclage_lot_documenten"};
inline const FormRef grondrecyclage_weeg_grond_lot_documenten{"grondrecyclage_weeg_grond_lot_documenten"};
/// The copies of a Word document of a soil project, and of a lot, to another one.
inline const FormRef grondrecyclage_weeg_grond_document_kopieren{"grondrecyclage_weeg_grond_document_kopieren"};
inline const FormRef grondrecyclage_weeg_grond_lot_document_kopieren{"grondrecyclage_weeg_grond_lot_document_kopieren"};
/// The letters of a storage place, opened with (merge project, archive folder, storage place).
inline const FormRef grondrecyclage_samenvoegproject_documenten{"grondrecyclage_samenvoegproject_documenten"};
/// "Update produkt wegingen".
inline const FormRef grondrecyclage_weeg_update{"grondrecyclage_weeg_update"};
/// Chooses the counter of a new soil project by firm and direction; returns the counter.
inline const FormRef grond_firma_kies{"grond_firma_kies"};

} // namespace quendral::forms
