#pragma once

#include <QString>

namespace quendral {

/// The forecast line of a weather feed's answer: "date : text Min : -2C  Max : 5C ", from the first
/// "yweather:forecast" element, its temperatures turned from Fahrenheit to Celsius. Empty without that element.
QString forecastLine(const QString& answer);

/// The last forecast line that the feed of `sysvar.service_weer_url` gave; empty without a feed or before its first
/// answer. A weighing never waits for the feed: it is asked again in the background when its line is older than ten
/// minutes, and a failure keeps the line it had.
QString lastWeather();

} // namespace quendral
