#pragma once

#include <QString>

namespace quendral {

/// What a time registration counts: `tottijd` from the begin rounded up and the end rounded down to a quarter of an
/// hour, `werktijd` as registered; both without the pause, as "hh:mm".
struct WorkTimes {
    QString rg_tottijd;
    QString rg_werktijd;
};

/// "Working time" of a begin, an end and a pause, each "hh:mm". Without an end both are "00:00".
WorkTimes WerkTijd(const QString& rg_bw, const QString& rg_ew, const QString& rg_pauze);

} // namespace quendral
