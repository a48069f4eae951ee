#pragma once

#include "lib/settings/setting.h"

#include <functional>
#include <optional>
#include <vector>

namespace quendral {

/// A value that a setting chosen from a list takes, and the text under which its list offers it.
struct OfferedValue {
    Value stored;
    QString shown;
};
using OfferedValues = std::function<std::vector<OfferedValue>()>;

/// Says that the setting takes only these values: the list that its form offers, and what else may be set by hand.
/// Told again, the newer list holds.
void offerValues(const Setting& setting, OfferedValues values);
/// The values of a setting chosen from a list; nothing for one that takes any value of its declaration.
std::optional<std::vector<OfferedValue>> offeredValues(const Setting& setting);

/// The value to store for a text given for such a setting: a stored value, or the text under which it is offered, in
/// any letter case and without blanks around it. Nothing when it is neither.
std::optional<Value> offeredValueFor(const std::vector<OfferedValue>& values, const QString& given);

} // namespace quendral
