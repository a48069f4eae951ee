#pragma once

#include "devices/hubs/per_device.h"
#include "platform/base/clock.h"

namespace quendral {

/// The vehicle, and the trailer behind it, that each tag reader saw last.
class TagRegistry {
public:
    enum class Plate { Vehicle = 1, Trailer = 2 };

    /// Takes a read. A tag that no vehicle or trailer carries, or more than one, forgets what the reader saw.
    void addtag(int reader, const QString& tag);
    /// A plate that was read recently enough, or nothing. A tractor counts only together with its trailer.
    QString get_taginfo(int reader, Plate which, bool clear = false);
    /// Shows all reads on the main window.
    void set_tag_info() const;

private:
    struct Read {
        QString kind;
        DateTime moment;
        Milliseconds readAt{};
        QString plate;
        QString trailerPlate{};

        bool isYoungerThan(int seconds) const;
    };

    void take(Read& read, const QString& tag);

    PerDevice<Read> tTags;
};

} // namespace quendral
