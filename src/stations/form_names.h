#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef aanduid{"aanduid"};
inline const FormRef aanduider{"aanduider"};
inline const FormRef aanduider_schema_outputs{"aanduider_schema_outputs"};
/// The indicator's outputs panel that applies the coil rules of its schema.
inline const FormRef tmqaanduideroutputs{"tmqaanduideroutputs"};
inline const FormRef aanduider_simple{"aanduider_simple"};
/// The older badge cards: the complete one, and the reduced one of loading sites.
inline const FormRef badgekaart{"badgekaart"};
inline const FormRef badgekaart2{"badgekaart2"};
inline const FormRef badgebestem{"badgebestem"};
inline const FormRef badgeherkomst{"badgeherkomst"};
inline const FormRef badgepar{"badgepar"};
inline const FormRef badgeread{"badgeread"};
/// The window of a badge terminal on TCP.
inline const FormRef badgereadtcp{"badgereadtcp"};
inline const FormRef badgestatusopvragen{"badgestatusopvragen"};
inline const FormRef commcent_aanduiders_selecteren{"commcent_aanduiders_selecteren"};
inline const FormRef conbdweeg{"conbdweeg"};
inline const FormRef kalender{"kalender"};
inline const FormRef outputs{"outputs"};
inline const FormRef prtweegbadge{"prtweegbadge"};
/// The first driver kiosk, which the badge keypad opens for a driver.
inline const FormRef qernatouchscreen{"qernatouchscreen"};
inline const FormRef readbadgewg{"readbadgewg"};
inline const FormRef serbadges{"serbadges"};
inline const FormRef tijdzone{"tijdzone"};
inline const FormRef touchdisplays{"touchdisplays"};
/// Sets up a badge card on a touch screen.
inline const FormRef touchscreen_badge_ingave{"touchscreen_badge_ingave"};
inline const FormRef weeg_badge_consultatie{"weeg_badge_consultatie"};
inline const FormRef weeg_badge_consultatie_update{"weeg_badge_consultatie_update"};
inline const FormRef weeg_badge_log_consultatie{"weeg_badge_log_consultatie"};
inline const FormRef weeg_badge_log_consultatie_print{"weeg_badge_log_consultatie_print"};
inline const FormRef weeg_badge_overgewicht_consultatie{"weeg_badge_overgewicht_consultatie"};
inline const FormRef weeg_badgekaart{"weeg_badgekaart"};

// Searches and filter forms.
inline const FormRef kalender_search{"kalender_search"};
inline const FormRef outputs_search{"outputs_search"};
inline const FormRef seraand{"seraand"};
inline const FormRef serbadpar{"serbadpar"};
inline const FormRef sertouchsc{"sertouchsc"};
inline const FormRef tijdzone_search{"tijdzone_search"};

} // namespace quendral::forms
