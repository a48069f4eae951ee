#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The repair dossiers, in their two rows, with the actions towards the claims platform.
inline constexpr FormRef schadedossier{u"schadedossier"};
/// Searches the repair dossiers.
inline constexpr FormRef serdossier{u"serdossier"};
/// The letters of a repair dossier; with true as third argument it offers the reminders that are due.
inline constexpr FormRef wrddossierauto{u"wrddossierauto"};
/// The fields of the claims platform's messages, in the order in which they are sent.
inline constexpr FormRef tmqinformexdefine{u"tmqinformexdefine"};
/// The same fields for the repair projects' messages, whose expressions name the project's fields.
inline constexpr FormRef tmqinformexdefine_tolvenix{u"tmqinformexdefine_tolvenix"};
/// The dossiers that the platform sent and that wait to be taken over.
inline constexpr FormRef dossiers_wacht{u"dossiers_wacht"};
/// The body shop's repair projects, with their exchange with the claims platform.
inline constexpr FormRef herstelproject{u"herstelproject"};
/// The letters of a repair project; with true as third argument it offers the reminders that are due.
inline constexpr FormRef wrdprojectauto{u"wrdprojectauto"};
/// Searches the repair projects.
inline constexpr FormRef serproject{u"serproject"};
/// The body shop's logins at the claims platform.
inline constexpr FormRef informexlogins{u"informexlogins"};
/// Prints the text lists that the claims platform returns.
inline constexpr FormRef prtlstmelkorp{u"prtlstmelkorp"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// What the claims platform answered to a repair project.
inline constexpr FormRef informex_resultaat{u"informex_resultaat"};
/// The letters that a run of dossier letters merged.
inline constexpr FormRef dosauto_word_log{u"dosauto_word_log"};
/// One field of the claims platform's message.
inline constexpr FormRef tmqinformexdetail{u"tmqinformexdetail"};
/// The same, for a set of fields whose relation is given by a letter.
inline constexpr FormRef tmqinformexdetail_tolvenix{u"tmqinformexdetail_tolvenix"};

} // namespace quendral::forms
