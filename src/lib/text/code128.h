#pragma once

#include "platform/base/code128.h"

namespace quendral {

/// What `Code128` produces.
enum class Code128Text { Barcode = 0, Readable = 1, CheckCharacter = 2 };

/// The characters that a Code 128 font prints as the barcode of `data`, or the line to print under it.
/// Characters that the symbology lacks are left out.
QString Code128(const QString& data, Code128Text kind = Code128Text::Barcode);

} // namespace quendral
