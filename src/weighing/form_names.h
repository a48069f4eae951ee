#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef badgekaart_print{"badgekaart_print"};
inline const FormRef conweegmzx{"conweegmzx"};
inline const FormRef conweegqerna{"conweegqerna"};
inline const FormRef fltweegqerna{"fltweegqerna"};
inline const FormRef fltweegqernamzx{"fltweegqernamzx"};
inline const FormRef fltweegqernaperwolden{"fltweegqernaperwolden"};
inline const FormRef niet_afgedrukte_tickets{"niet_afgedrukte_tickets"};
inline const FormRef opntarra{"opntarra"};
inline const FormRef orders_print{"orders_print"};
inline const FormRef overladen{"overladen"};
inline const FormRef prijslijsten{"prijslijsten"};
inline const FormRef prtaanvoer{"prtaanvoer"};
inline const FormRef prtafvoer{"prtafvoer"};
inline const FormRef prtbadges{"prtbadges"};
inline const FormRef prtbestem{"prtbestem"};
inline const FormRef prtherk{"prtherk"};
inline const FormRef prtkltwg{"prtkltwg"};
inline const FormRef prtprod{"prtprod"};
inline const FormRef prttransp{"prttransp"};
inline const FormRef prtweeg{"prtweeg"};
inline const FormRef prtweeglsmzx{"prtweeglsmzx"};
inline const FormRef prtweeglsqerna{"prtweeglsqerna"};
inline const FormRef qerna_weeg_consultatie_filter{"qerna_weeg_consultatie_filter"};
inline const FormRef qerna_weeg_fiche{"qerna_weeg_fiche"};
inline const FormRef qerna_weeg_uitvoeren{"qerna_weeg_uitvoeren"};
inline const FormRef quendral_signpad{"quendral_signpad"};
inline const FormRef setuptickets{"setuptickets"};
inline const FormRef tmqvoorraad_beweging{"tmqvoorraad_beweging"};
inline const FormRef tmqweeg_consultatie_aanpassen{"tmqweeg_consultatie_aanpassen"};
inline const FormRef tmqweeg_m3{"tmqweeg_m3"};
inline const FormRef tmqweegfiche_produkten{"tmqweegfiche_produkten"};
inline const FormRef tmqweegfiche_produkten_toevoegen{"tmqweegfiche_produkten_toevoegen"};
inline const FormRef voorraadbewegingen_print{"voorraadbewegingen_print"};
inline const FormRef weeg{"weeg"};
inline const FormRef weeg_beton{"weeg_beton"};
inline const FormRef weeg_consultatie{"weeg_consultatie"};
inline const FormRef weeg_consultatie_filter{"weeg_consultatie_filter"};
inline const FormRef weeg_containers{"weeg_containers"};
inline const FormRef weeg_lijsten_algemeen_print{"weeg_lijsten_algemeen_print"};
inline const FormRef weeg_lijsten_qerna_print{"weeg_lijsten_qerna_print"};
inline const FormRef weeg_lijsten_wegingen_print{"weeg_lijsten_wegingen_print"};
inline const FormRef weeg_tarra_aanpassen{"weeg_tarra_aanpassen"};
inline const FormRef weeg_weeg_fiche{"weeg_weeg_fiche"};
inline const FormRef weeg_weeg_uitvoeren{"weeg_weeg_uitvoeren"};
inline const FormRef weegcor{"weegcor"};
inline const FormRef weegvar_definities{"weegvar_definities"};
inline const FormRef wgmanueel{"wgmanueel"};
/// The driver kiosk, which the stations register.
inline const FormRef touchscreen_qerna{"touchscreen_qerna"};

// Named here and not in this program: opening one tells the user that it does not exist.
inline const FormRef touchscreen_zedra{"touchscreen_zedra"};
inline const FormRef inputbadge{"inputbadge"};
inline const FormRef grondrecyclage_weeg_consultatie{"grondrecyclage_weeg_consultatie"};

// Found by name without being forms of their own.
/// The search of weighings that are still open.
inline const FormRef serweeg{"serweeg"};
/// The window of any weighing screen, whichever form it is.
inline const FormRef wegen{"Wegen"};
/// The window of the other weighing screen that the communication centre waits for; no form of this program has it.
inline const FormRef wgkwmt{"Wgkwmt"};
/// The window of any consultation of weighings.
inline const FormRef consultatie{"Consultatie"};
/// The window of any record card of a weighing.
inline const FormRef weeg_fiche{"weeg_fiche"};
/// The stored filters and export files of a consultation.
inline const FormRef conweegqerna_filters{"conweegqerna_filters"};
/// One stored filter: its period, export, mail and schedule.
inline const FormRef conweegqerna_filters_update{"conweegqerna_filters_update"};

// Searches and filter forms.
inline const FormRef sersetuptickets{"sersetuptickets"};
inline const FormRef serweeg2{"serweeg2"};
inline const FormRef serweeg3{"serweeg3"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// Waits for a camera's picture.
inline const FormRef tmqcamera{"tmqcamera"};

} // namespace quendral::forms
