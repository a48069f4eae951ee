/*
 * Keeps the latest forecast line of a weather feed and renews it in the background. Callers get
 * the line that is held at that moment, while a request that is due runs beside them. One
 * process-wide record holds the address, the line and the state of the request. The answer is cut
 * apart by plain text search, not by an XML parser.
 */
#include "weighing/rules/passage/weather.h"

#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/io/transfers/http.h"

#include <cmath>
#include <optional>

namespace quendral {
namespace {

constexpr auto refreshAfter = std::chrono::minutes(10);
constexpr auto requestLimit = std::chrono::seconds(10);

struct Feed {
    QString address;
    QString line;
    // When the last request was started, not when it was answered; empty until the first one.
    std::optional<DateTime> asked;
    bool asking = false;
};

Feed& feed()
{
    static Feed current;
    return current;
}

QString attribute(const QString& element, const QString& name)
{
    const QString start = name + "=\"";
    const qsizetype from = element.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype begin = from + start.size();
    const qsizetype end = element.indexOf('"', begin);
    return end < 0 ? QString() : element.mid(begin, end - begin);
}

QString celsius(const QString& fahrenheit)
{
    const double degrees = (fahrenheit.toDouble() - 32) * 5 / 9;
    // 28 degrees Fahrenheit gives -2.2 and so "-2". The cast to an integer keeps a value just
    // below zero from being shown as "-0".
    return QString::number(static_cast<long long>(std::round(degrees)));
}

} // namespace

QString forecastLine(const QString& answer)
{
    const qsizetype start = answer.indexOf("<yweather:forecast", 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype end = answer.indexOf("/>", start, Qt::CaseInsensitive);
    if (end < 0)
        return {};
    const QString element = answer.mid(start, end - start);
    return attribute(element, "date") + " : " + attribute(element, "text") +
           " Min : " + celsius(attribute(element, "low")) + "C " + " Max : " + celsius(attribute(element, "high")) +
           "C ";
}

QString lastWeather()
{
    const QString address = sysvar.service_weer_url.trimmed();
    if (address.isEmpty())
        return {};
    Feed& current = feed();
    // A new address drops the old line and the time of asking, so the new feed is asked at once.
    if (current.address != address)
        current = {.address = address};
    // The ten minutes count from the start of a request, and a failed one waits as long: asked at
    // 12:00, the feed is asked again only after 12:10. `asking` prevents a second request while
    // one is still out.
    if (!current.asking && (!current.asked || *current.asked + refreshAfter < now())) {
        current.asking = true;
        current.asked = now();
        // Shared by the two functions below, since this call returns before they are done with it.
        auto answer = std::make_shared<QByteArray>();
        runInBackground([address, answer] { *answer = httpGet(address, requestLimit); },
                        [address, answer](const std::exception_ptr& failure) {
                            Feed& asked = feed();
                            // An answer for an earlier address is dropped, and must not clear the
                            // `asking` flag of the feed that replaced it.
                            if (asked.address != address)
                                return;
                            asked.asking = false;
                            if (!failure)
                                asked.line = forecastLine(QString::fromUtf8(*answer));
                            else
                                logInfo(translated("Geen antwoord van de weerdienst"));
                        });
    }
    return current.line;
}

} // namespace quendral
