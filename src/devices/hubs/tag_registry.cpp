/*
 * Remembers per tag reader which vehicle passed and joins a trailer to it when its tag follows in
 * time. addtag() looks the tag up and changes the reader's entry; get_taginfo() gives a plate from
 * it while it is fresh and can empty it. Both redraw the list on the main window.
 */
#include "devices/hubs/tag_registry.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/vehicles.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"

namespace quendral {
namespace {

// A tag on two rows counts as no match, since it cannot tell which one was seen.
template <typename Table>
std::optional<Table> onlyOneWith(const QString& tag)
{
    const auto rows = Cursor(Table::tagcode).range(tag).all();
    return rows.size() == 1 ? std::optional(rows.front()) : std::nullopt;
}

} // namespace

bool TagRegistry::Read::isYoungerThan(int seconds) const
{
    // The age runs on the monotonic clock, so setting the system time does not change it; `moment`
    // shows whether there was a read, and when, on screen.
    return !moment.isEmpty() && Clock::current().monotonic() - readAt < std::chrono::seconds(seconds);
}

void TagRegistry::addtag(int reader, const QString& tag)
{
    if (reader != 0 && !isBlank(tag))
        take(tTags[reader], tag.trimmed());
    set_tag_info();
}

void TagRegistry::take(Read& read, const QString& tag)
{
    // Vehicles go before trailers. A tractor or lorry starts a fresh entry without a trailer, a
    // blank type empties it, and any other type leaves it alone.
    if (const auto vehicle = onlyOneWith<Tarra>(tag)) {
        if (vehicle->tar_type == VehicleType::Tractor || vehicle->tar_type == VehicleType::Lorry)
            read = {vehicle->tar_type, now(), Clock::current().monotonic(), vehicle->tar_nrplaat};
        else if (isBlank(vehicle->tar_type))
            read = {};
        return;
    }
    const auto trailer = onlyOneWith<Tarra_oplegger>(tag);
    // The trailer does not renew `readAt`, so both time limits count from the tractor's read.
    if (trailer && read.kind == VehicleType::Tractor && read.isYoungerThan(sysvar.tagreader_timeout_oplegger))
        read.trailerPlate = trailer->to_code;
    else
        read = {};
}

QString TagRegistry::get_taginfo(int reader, Plate which, bool clear)
{
    // With `clear` the entry goes even when it proves too old to give a plate.
    const Read read = clear ? std::exchange(tTags[reader], {}) : tTags[reader];
    set_tag_info();
    if (!read.isYoungerThan(sysvar.tagreader_timeout))
        return {};
    if (which == Plate::Trailer)
        return read.trailerPlate;
    const auto vehicle = find(Tarra::code, read.plate);
    // A lorry's plate is given on its own, a tractor's only once a trailer has joined it.
    return !read.trailerPlate.isEmpty() || (vehicle && vehicle->tar_type == VehicleType::Lorry) ? read.plate
                                                                                                : QString();
}

void TagRegistry::set_tag_info() const
{
    QStringList lines;
    for (int reader = 1; reader <= lastDevice; ++reader) {
        const Read& read = tTags[reader];
        const QString plates = read.trailerPlate.isEmpty() ? read.plate : read.plate + " + " + read.trailerPlate;
        if (!plates.isEmpty())
            lines << QString("TagReader %1 : %2 (%3)").arg(QString::number(reader), plates, read.moment.timeText());
    }
    appl.set_screen_label(ScreenLine::TagInfo, lines.join("\r\n"));
}

} // namespace quendral
