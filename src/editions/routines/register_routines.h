#pragma once

namespace quendral {

/// The exchanges of single sites with their own systems, chosen by the names of the site's import and export routines.
void registerRoutines();

/// "Weeggegevens" (tmqpql): a toolbar that opens the weighing screen, the weighing cards and the consultation.
void showWeighingDataBar();

} // namespace quendral
