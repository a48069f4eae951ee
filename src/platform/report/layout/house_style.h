#pragma once

#include "platform/report/layout/report_rows.h"

namespace quendral {

/// Whether columns and groups whose condition fails now are left out, or keep their place and their condition.
enum class ListConditions { Decide, Keep };

/// Turns a plain list's columns and groups into bands. Any other definition stays as it is.
void applyHouseStyle(ReportDefinition& definition, ReportRows& rows, const ReportTranslator& translator,
                     ListConditions conditions);

} // namespace quendral
