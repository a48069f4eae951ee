/*
 * Builds the path of a weighing's signature image from the trimmed number, so "1234" gives
 * HandTekening_1234.jpg in the configured folder; whether that file exists is not checked.
 */
#include "weighing/rules/records/signature.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

namespace quendral {

QString signatureFile(const QString& weighingNumber)
{
    if (isBlank(sysvar.signpadbestandslocatie) || isBlank(weighingNumber))
        return {};
    return resolvePath(safeFileName("HandTekening_" + weighingNumber.trimmed() + ".jpg"),
                       appl.path(sysvar.signpadbestandslocatie.trimmed()));
}

} // namespace quendral
