/*
 * Turns a value handed over into a zero-padded document number, or an empty string.
 */
#include "invoicing/rules/document_number.h"

#include "lib/text/text.h"
#include "platform/base/value.h"

namespace quendral {

QString givenDocumentNumber(const Value& given)
{
    return given.isEmpty() ? QString() : NullLead(given.toString(), documentNumberDigits);
}

} // namespace quendral
