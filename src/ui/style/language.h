#pragma once

#include <QLocale>

namespace quendral {

/// The locale of the user's language, for the names of days and months.
QLocale userLocale();

/// Makes Qt's own dialogs and menus speak the user's language.
void translateQtDialogs();

} // namespace quendral
