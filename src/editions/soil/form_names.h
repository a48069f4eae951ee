#pragma once

#include "platform/base/form_ref.h"

// The forms of the soil-recycling edition, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef grondrecyclage_weeg_uitvoeren{u"grondrecyclage_weeg_uitvoeren"};
inline constexpr FormRef grondrecyclage_weeg_fiche{u"grondrecyclage_weeg_fiche"};
inline constexpr FormRef grondrecyclage_weeg_grond{u"grondrecyclage_weeg_grond"};
inline constexpr FormRef grondrecyclage_weeg_consultatie_filter{u"grondrecyclage_weeg_consultatie_filter"};

/// Merge projects, and their search; returns the code.
inline constexpr FormRef grondrecyclage_grond_samenvoegproject{u"grondrecyclage_grond_samenvoegproject"};
inline constexpr FormRef grondrecyclage_grond_samenvoegproject_search{u"grondrecyclage_grond_samenvoegproject_search"};
/// The weighings of a storage place, opened with (merge project, storage place).
inline constexpr FormRef grondrecyclage_grond_samenvoegproject_wegingen{
    u"grondrecyclage_grond_samenvoegproject_wegingen"};
/// A new mail of a soil project or merge project, which is filed once it has gone.
inline constexpr FormRef grondrecyclage_email{u"grondrecyclage_email"};
/// Soil lots, and their search; returns the code.
inline constexpr FormRef grondrecyclage_lot{u"grondrecyclage_lot"};
inline constexpr FormRef grondrecyclage_lot_search{u"grondrecyclage_lot_search"};
/// The status codes of soil projects, and their search.
inline constexpr FormRef grondrecyclage_grond_status{u"grondrecyclage_grond_status"};
inline constexpr FormRef grondrecyclage_grond_status_search{u"grondrecyclage_grond_status_search"};
/// "Grondrecyclage weeglijsten", and the list of soil projects by status.
inline constexpr FormRef grondrecyclage_weeg_print{u"grondrecyclage_weeg_print"};
inline constexpr FormRef grondrecyclage_weeg_grond_print{u"grondrecyclage_weeg_grond_print"};
/// One lot of one soil project, opened with (project code and lot code, archive folder, its code).
inline constexpr FormRef grondrecyclage_weeg_grond_lot{u"grondrecyclage_weeg_grond_lot"};
/// The letters of a lot, opened with (lot code, archive folder).
inline constexpr FormRef grondrecyclage_lot_documenten{u"grondrecyclage_lot_documenten"};
inline constexpr FormRef grondrecyclage_weeg_grond_lot_documenten{u"grondrecyclage_weeg_grond_lot_documenten"};
/// The copies of a Word document of a soil project, and of a lot, to another one.
inline constexpr FormRef grondrecyclage_weeg_grond_document_kopieren{u"grondrecyclage_weeg_grond_document_kopieren"};
inline constexpr FormRef grondrecyclage_weeg_grond_lot_document_kopieren{
    u"grondrecyclage_weeg_grond_lot_document_kopieren"};
/// The letters of a storage place, opened with (merge project, archive folder, storage place).
inline constexpr FormRef grondrecyclage_samenvoegproject_documenten{u"grondrecyclage_samenvoegproject_documenten"};
/// "Update produkt wegingen".
inline constexpr FormRef grondrecyclage_weeg_update{u"grondrecyclage_weeg_update"};
/// Chooses the counter of a new soil project by firm and direction; returns the counter.
inline constexpr FormRef grond_firma_kies{u"grond_firma_kies"};

} // namespace quendral::forms
