#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef aanduid{u"aanduid"};
inline constexpr FormRef aanduider{u"aanduider"};
inline constexpr FormRef aanduider_schema_outputs{u"aanduider_schema_outputs"};
/// The indicator's outputs panel that applies the coil rules of its schema.
inline constexpr FormRef tmqaanduideroutputs{u"tmqaanduideroutputs"};
inline constexpr FormRef aanduider_simple{u"aanduider_simple"};
/// The older badge cards: the complete one, and the reduced one of loading sites.
inline constexpr FormRef badgekaart{u"badgekaart"};
inline constexpr FormRef badgekaart2{u"badgekaart2"};
inline constexpr FormRef badgebestem{u"badgebestem"};
inline constexpr FormRef badgeherkomst{u"badgeherkomst"};
inline constexpr FormRef badgepar{u"badgepar"};
inline constexpr FormRef badgeread{u"badgeread"};
/// The window of a badge terminal on TCP.
inline constexpr FormRef badgereadtcp{u"badgereadtcp"};
inline constexpr FormRef badgestatusopvragen{u"badgestatusopvragen"};
inline constexpr FormRef commcent_aanduiders_selecteren{u"commcent_aanduiders_selecteren"};
inline constexpr FormRef conbdweeg{u"conbdweeg"};
inline constexpr FormRef kalender{u"kalender"};
inline constexpr FormRef outputs{u"outputs"};
inline constexpr FormRef prtweegbadge{u"prtweegbadge"};
/// The first driver kiosk, which the badge keypad opens for a driver.
inline constexpr FormRef qernatouchscreen{u"qernatouchscreen"};
inline constexpr FormRef readbadgewg{u"readbadgewg"};
inline constexpr FormRef serbadges{u"serbadges"};
inline constexpr FormRef tijdzone{u"tijdzone"};
inline constexpr FormRef touchdisplays{u"touchdisplays"};
/// Sets up a badge card on a touch screen.
inline constexpr FormRef touchscreen_badge_ingave{u"touchscreen_badge_ingave"};
inline constexpr FormRef weeg_badge_consultatie{u"weeg_badge_consultatie"};
inline constexpr FormRef weeg_badge_consultatie_update{u"weeg_badge_consultatie_update"};
inline constexpr FormRef weeg_badge_log_consultatie{u"weeg_badge_log_consultatie"};
inline constexpr FormRef weeg_badge_log_consultatie_print{u"weeg_badge_log_consultatie_print"};
inline constexpr FormRef weeg_badge_overgewicht_consultatie{u"weeg_badge_overgewicht_consultatie"};
inline constexpr FormRef weeg_badgekaart{u"weeg_badgekaart"};

// Searches and filter forms.
inline constexpr FormRef kalender_search{u"kalender_search"};
inline constexpr FormRef outputs_search{u"outputs_search"};
inline constexpr FormRef seraand{u"seraand"};
inline constexpr FormRef serbadpar{u"serbadpar"};
inline constexpr FormRef sertouchsc{u"sertouchsc"};
inline constexpr FormRef tijdzone_search{u"tijdzone_search"};

} // namespace quendral::forms
