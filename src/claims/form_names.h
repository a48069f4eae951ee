#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The repair dossiers, in their two rows, with the actions towards the claims platform.
inline const FormRef schadedossier{"schadedossier"};
/// Searches the repair dossiers.
inline const FormRef serdossier{"serdossier"};
/// The letters of a repair dossier; with true as third argument it offers the reminders that are due.
inline const FormRef wrddossierauto{"wrddossierauto"};
/// The fields of the claims platform's messages, in the order in which they are sent.
inline const FormRef tmqinformexdefine{"tmqinformexdefine"};
/// The same fields for the repair projects' messages, whose expressions name the project's fields.
inline const FormRef tmqinformexdefine_tolvenix{"tmqinformexdefine_tolvenix"};
/// The dossiers that the platform sent and that wait to be taken over.
inline const FormRef dossiers_wacht{"dossiers_wacht"};
/// The body shop's repair projects, with their exchange with the claims platform.
inline const FormRef herstelproject{"herstelproject"};
/// The letters of a repair project; with true as third argument it offers the reminders that are due.
inline const FormRef wrdprojectauto{"wrdprojectauto"};
/// Searches the repair projects.
inline const FormRef serproject{"serproject"};
/// The body shop's logins at the claims platform.
inline const FormRef informexlogins{"informexlogins"};
/// Prints the text lists that the claims platform returns.
inline const FormRef prtlstmelkorp{"prtlstmelkorp"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// What the claims platform answered to a repair project.
inline const FormRef informex_resultaat{"informex_resultaat"};
/// The letters that a run of dossier letters merged.
inline const FormRef dosauto_word_log{"dosauto_word_log"};
/// One field of the claims platform's message.
inline const FormRef tmqinformexdetail{"tmqinformexdetail"};
/// The same, for a set of fields whose relation is given by a letter.
inline const FormRef tmqinformexdetail_tolvenix{"tmqinformexdetail_tolvenix"};

} // namespace quendral::forms
