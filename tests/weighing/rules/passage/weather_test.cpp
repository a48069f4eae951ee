/*
 * Checks how the first forecast in a weather answer becomes one line of text, or an empty one
 * without a forecast.
 */
#include "weighing/rules/passage/weather.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

TEST(Weather, TheFirstForecastGivesTheLineInDegreesCelsius)
{
    // 28 °F is -2.2 °C, shown as -2; a missing temperature counts as 0 °F and shows -18.
    const struct {
        QString answer, line;
    } cases[] = {
        {R"(<rss><YWEATHER:FORECAST day="Mon" date="28 Dec 2026" low="28" high="41" text="Sunny" />)"
         R"(<yweather:forecast date="29 Dec 2026" low="50" high="60" text="Rain"/></rss>)",
         "28 Dec 2026 : Sunny Min : -2C  Max : 5C "},
        {R"(<yweather:forecast date="1 Jan" text="Snow"/>)", "1 Jan : Snow Min : -18C  Max : -18C "},
        {"<rss><channel/></rss>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forecastLine(c.answer), c.line) << c.answer.toStdString();
}

} // namespace
} // namespace quendral
