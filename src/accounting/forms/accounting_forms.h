#pragma once

namespace quendral {

/// "updboek".
void registerPostingForm();
/// "factuur_export" and its overview.
void registerExportForms();
/// "prtherfk", "prthist" and "serfact2".
void registerHistoryForms();
/// "pepx" and "dbpx".
void registerBookForms();

} // namespace quendral
