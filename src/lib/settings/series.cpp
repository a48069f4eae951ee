/*
 * Keeps the raising of the range error, with its translated text, out of the templates.
 */
#include "lib/settings/series.h"

#include "lib/translation/translation.h"
#include "platform/base/error.h"

namespace quendral {

void failOutsideSeries(int number, int count)
{
    throw Error(translated("Nummer %1 ligt niet tussen 1 en %2").arg(number).arg(count));
}

} // namespace quendral
