#pragma once

#include <QString>

namespace quendral {

/// In the data of a GS1-128 barcode, the function character that comes before an application identifier.
inline constexpr QChar code128Fnc1{202};

/// What `Code128` produces.
enum class Code128Text { Barcode = 0, Readable = 1, CheckCharacter = 2 };

/// The characters that a Code 128 font prints as the barcode of `data`, or the line to print under it.
/// Characters that the symbology lacks are left out.
QString Code128(const QString& data, Code128Text kind = Code128Text::Barcode);

} // namespace quendral
