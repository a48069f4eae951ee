#pragma once

#include "platform/base/date.h"
#include "platform/report/layout/report_data.h"

namespace quendral {

/// Which lines of posted documents the history list shows.
struct HistorySelection {
    Date from{}; ///< the first line date; empty for none
    QString customer{};
    QString project{};     ///< soil project of the header
    QString description{}; ///< sought in the line, ignoring case; `*` and `?` are wildcards
    QString reference{};   ///< sought in the header's reference likewise
    int articleStyle = 1;  ///< 1 the description, 2 group and code, 3 both and the description

    /// The date alone is no selection.
    bool isEmpty() const;
};

/// The history lines of the selection with their customer, currency, article group and the header's delivery address,
/// by customer, date, kind, number and line, as the report `histor` reads them (`Historiek`).
ReportData historyList(const HistorySelection& selection);

} // namespace quendral
