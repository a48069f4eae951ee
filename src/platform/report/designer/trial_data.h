#pragma once

#include "platform/report/definition/definition.h"
#include "platform/report/layout/report_data.h"

namespace quendral {

/// The open dossier's tables that have the fields which a definition reads; the one with most of them first.
std::vector<const Table*> tablesReadBy(const ReportDefinition& definition);

/// Something to try a definition on when no print dialog gives it its rows: the last rows of the first of those tables,
/// sorted by the groups, with a row of each of the others.
ReportData trialData(const ReportDefinition& definition);

} // namespace quendral
