#pragma once

#include <QString>

namespace quendral {

/// The digits of a text, to compare telephone, account and VAT numbers whatever their punctuation.
QString OnlyDigits(const QString& text);

/// The letters of a text.
QString OnlyChars(const QString& text);

/// The letters and digits of a text, in upper case.
QString OnlyAlpha(const QString& text);

/// Whether the trimmed text holds digits only; true for an empty text.
bool AllDigit(const QString& text);

/// Like `AllDigit`, but false for an empty text.
bool IsNumber(const QString& text);

/// Whether the trimmed text holds hexadecimal digits only.
bool AllHex(const QString& text);

/// Whether the text holds only letters, digits, spaces and points; always true when input checks are off.
bool AllAlpha(const QString& text);

/// Whether a key holds a character that marks it as damaged.
bool illegalChar(const QString& text);

/// Removes what a bare file name may not hold. False when the name was empty or had to be cleaned.
bool validFileName(QString& name);

/// What `clearText` does with letter case.
enum class LetterCase { Keep = 1, Upper = 2, Lower = 3 };

/// Folds accented and special characters to plain ones, for outside systems.
QString clearText(const QString& text, LetterCase letterCase = LetterCase::Keep);

} // namespace quendral
