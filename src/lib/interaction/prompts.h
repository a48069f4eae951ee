#pragma once

#include "platform/base/date.h"

#include <QString>

#include <optional>

namespace quendral {

/// Asks for one line of text and returns it trimmed; empty when the user cancels.
QString tmqInputBox(const QString& caption, const QString& label, const QString& value = {});
/// The same, telling a cancel (nothing) from an empty answer.
std::optional<QString> askText(const QString& caption, const QString& label, const QString& value = {});

/// "Choose date": lets the user pick a day on a calendar, starting from `start` or today.
/// Returns the empty date when the user cancels.
Date Kies_Datum(Date start = {});

/// What a file dialog asks for.
enum class FileChoice { Open, OpenSeveral, Save, Folder };

/// Shows the file dialog, in the program folder unless `folder` is given.
/// `filters` reads "Tekst;*.txt|Alle bestanden;*.*". Returns the chosen paths joined by `separator`.
QString xGetFile(const QString& folder, const QString& filters, FileChoice choice = FileChoice::Open,
                 const QString& separator = ",");
/// The same for one file, with the button that chooses it captioned `accept` (in Dutch).
QString xGetFile(const QString& folder, const QString& filters, const QString& accept);

/// Asks for one existing file, under a title, with the button that chooses it captioned `accept` when given (in
/// Dutch); empty when the user cancels.
QString chooseFile(const QString& title, const QString& filters, const QString& accept = {});

/// Asks for a folder, under the common title or the caller's own; empty when the user cancels.
QString chooseFolder(const QString& start, const QString& title = {});

} // namespace quendral
