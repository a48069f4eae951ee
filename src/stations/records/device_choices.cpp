/*
 * Turns the device tables into lists of number and text for the forms. Three lists share one
 * template, which goes by the address; the tag readers have a loop of their own, because there a
 * flag per reader and a general setting decide.
 */
#include "stations/records/device_choices.h"

#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"

namespace quendral {
namespace {

template <class Table>
Choices choicesOf(const Table& devices)
{
    Choices choices;
    // Numbers start at 1 and gaps stay: with addresses at 1 and 3 only, the list holds 1 and 3.
    for (int n = 1; n <= devices.count(); ++n) {
        if (!devices[n].address.isEmpty())
            choices.emplace_back(n, devices[n].address + "  " + devices[n].name);
    }
    return choices;
}

} // namespace

Choices indicatorChoices()
{
    // Named as they are set, also before the next start reads them for the lines.
    return choicesOf(indicatorsAsSet());
}

Choices readerChoices()
{
    return choicesOf(badgeReadersAsSet());
}

Choices touchDisplayChoices()
{
    return choicesOf(touchDisplaysAsSet());
}

Choices tagReaderChoices()
{
    Choices choices;
    for (int n = 1; n <= tTagreader.count() && sysvar.tagreaders_gebruiken; ++n) {
        if (tTagreader[n].on)
            choices.emplace_back(n, tTagreader[n].description);
    }
    return choices;
}

} // namespace quendral
