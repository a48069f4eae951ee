#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef badgekaart_print{u"badgekaart_print"};
inline constexpr FormRef conweegmzx{u"conweegmzx"};
inline constexpr FormRef conweegqerna{u"conweegqerna"};
inline constexpr FormRef fltweegqerna{u"fltweegqerna"};
inline constexpr FormRef fltweegqernamzx{u"fltweegqernamzx"};
inline constexpr FormRef fltweegqernaperwolden{u"fltweegqernaperwolden"};
inline constexpr FormRef niet_afgedrukte_tickets{u"niet_afgedrukte_tickets"};
inline constexpr FormRef opntarra{u"opntarra"};
inline constexpr FormRef orders_print{u"orders_print"};
inline constexpr FormRef overladen{u"overladen"};
inline constexpr FormRef prijslijsten{u"prijslijsten"};
inline constexpr FormRef prtaanvoer{u"prtaanvoer"};
inline constexpr FormRef prtafvoer{u"prtafvoer"};
inline constexpr FormRef prtbadges{u"prtbadges"};
inline constexpr FormRef prtbestem{u"prtbestem"};
inline constexpr FormRef prtherk{u"prtherk"};
inline constexpr FormRef prtkltwg{u"prtkltwg"};
inline constexpr FormRef prtprod{u"prtprod"};
inline constexpr FormRef prttransp{u"prttransp"};
inline constexpr FormRef prtweeg{u"prtweeg"};
inline constexpr FormRef prtweeglsmzx{u"prtweeglsmzx"};
inline constexpr FormRef prtweeglsqerna{u"prtweeglsqerna"};
inline constexpr FormRef qerna_weeg_consultatie_filter{u"qerna_weeg_consultatie_filter"};
inline constexpr FormRef qerna_weeg_fiche{u"qerna_weeg_fiche"};
inline constexpr FormRef qerna_weeg_uitvoeren{u"qerna_weeg_uitvoeren"};
inline constexpr FormRef quendral_signpad{u"quendral_signpad"};
inline constexpr FormRef setuptickets{u"setuptickets"};
inline constexpr FormRef tmqvoorraad_beweging{u"tmqvoorraad_beweging"};
inline constexpr FormRef tmqweeg_consultatie_aanpassen{u"tmqweeg_consultatie_aanpassen"};
inline constexpr FormRef tmqweeg_m3{u"tmqweeg_m3"};
inline constexpr FormRef tmqweegfiche_produkten{u"tmqweegfiche_produkten"};
inline constexpr FormRef tmqweegfiche_produkten_toevoegen{u"tmqweegfiche_produkten_toevoegen"};
inline constexpr FormRef voorraadbewegingen_print{u"voorraadbewegingen_print"};
inline constexpr FormRef weeg{u"weeg"};
inline constexpr FormRef weeg_beton{u"weeg_beton"};
inline constexpr FormRef weeg_consultatie{u"weeg_consultatie"};
inline constexpr FormRef weeg_consultatie_filter{u"weeg_consultatie_filter"};
inline constexpr FormRef weeg_containers{u"weeg_containers"};
inline constexpr FormRef weeg_lijsten_algemeen_print{u"weeg_lijsten_algemeen_print"};
inline constexpr FormRef weeg_lijsten_qerna_print{u"weeg_lijsten_qerna_print"};
inline constexpr FormRef weeg_lijsten_wegingen_print{u"weeg_lijsten_wegingen_print"};
inline constexpr FormRef weeg_tarra_aanpassen{u"weeg_tarra_aanpassen"};
inline constexpr FormRef weeg_weeg_fiche{u"weeg_weeg_fiche"};
inline constexpr FormRef weeg_weeg_uitvoeren{u"weeg_weeg_uitvoeren"};
inline constexpr FormRef weegcor{u"weegcor"};
inline constexpr FormRef weegvar_definities{u"weegvar_definities"};
inline constexpr FormRef wgmanueel{u"wgmanueel"};
/// The driver kiosk, which the stations register.
inline constexpr FormRef touchscreen_qerna{u"touchscreen_qerna"};

// Named here and not in this program: opening one tells the user that it does not exist.
inline constexpr FormRef touchscreen_zedra{u"touchscreen_zedra"};
inline constexpr FormRef inputbadge{u"inputbadge"};
inline constexpr FormRef grondrecyclage_weeg_consultatie{u"grondrecyclage_weeg_consultatie"};

// Found by name without being forms of their own.
/// The search of weighings that are still open.
inline constexpr FormRef serweeg{u"serweeg"};
/// The window of any weighing screen, whichever form it is.
inline constexpr FormRef wegen{u"Wegen"};
/// The window of the other weighing screen that the communication centre waits for; no form of this program has it.
inline constexpr FormRef wgkwmt{u"Wgkwmt"};
/// The window of any consultation of weighings.
inline constexpr FormRef consultatie{u"Consultatie"};
/// The window of any record card of a weighing.
inline constexpr FormRef weeg_fiche{u"weeg_fiche"};
/// The stored filters and export files of a consultation.
inline constexpr FormRef conweegqerna_filters{u"conweegqerna_filters"};
/// One stored filter: its period, export, mail and schedule.
inline constexpr FormRef conweegqerna_filters_update{u"conweegqerna_filters_update"};

// Searches and filter forms.
inline constexpr FormRef sersetuptickets{u"sersetuptickets"};
inline constexpr FormRef serweeg2{u"serweeg2"};
inline constexpr FormRef serweeg3{u"serweeg3"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// Waits for a camera's picture.
inline constexpr FormRef tmqcamera{u"tmqcamera"};

} // namespace quendral::forms
