#pragma once

#include "lib/numbering/document_numbering.h"

#include <QString>

namespace quendral {

class Value;

/// A document's number as another form hands it over, such as the one a print opens on: with its zeros in front, and
/// empty when none is given.
QString givenDocumentNumber(const Value& given);

} // namespace quendral
