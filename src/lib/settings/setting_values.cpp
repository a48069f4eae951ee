/*
 * Keeps for each setting a function that makes its list of values, and calls it anew each time the
 * list is asked for, so the list can follow the data it is built from.
 */
#include "lib/settings/setting_values.h"

#include <map>

namespace quendral {
namespace {

std::map<const Setting*, OfferedValues>& offers()
{
    static std::map<const Setting*, OfferedValues> values;
    return values;
}

} // namespace

void offerValues(const Setting& setting, OfferedValues values)
{
    offers()[&setting] = std::move(values);
}

std::optional<std::vector<OfferedValue>> offeredValues(const Setting& setting)
{
    const auto found = offers().find(&setting);
    if (found == offers().end())
        return std::nullopt;
    return found->second();
}

std::optional<Value> offeredValueFor(const std::vector<OfferedValue>& values, const QString& given)
{
    const QString text = given.trimmed();
    for (const OfferedValue& value : values) {
        if (value.stored.toString().trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return value.stored;
    }
    // Tried only after every stored value, so a text that is one entry's stored value and
    // another's shown text gives the former.
    for (const OfferedValue& value : values) {
        if (value.shown.trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return value.stored;
    }
    return std::nullopt;
}

} // namespace quendral
