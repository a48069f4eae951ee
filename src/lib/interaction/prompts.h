#pragma once

#include "platform/base/date.h"

#include <QString>

namespace quendral {

/// Asks for one line of text and returns it trimmed; empty when the user cancels.
QString tmqInputBox(const QString& caption, const QString& label, const QString& value = {});

/// "Choose date": lets the user pick a day on a calendar, starting from `start` or today.
/// Returns the empty date when the user cancels.
Date Kies_Datum(Date start = {});

/// What a file dialog asks for.
enum class FileChoice { Open, OpenSeveral, Save };

/// Shows the file dialog, in the program folder unless `folder` is given.
/// `filters` reads "Tekst;*.txt|Alle bestanden;*.*". Returns the chosen paths joined by `separator`.
QString xGetFile(const QString& folder, const QString& filters, FileChoice choice = FileChoice::Open,
                 const QString& separator = ",");

} // namespace quendral
