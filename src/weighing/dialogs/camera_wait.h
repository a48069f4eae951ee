#pragma once

#include "weighing/rules/job.h"

namespace quendral {

/// Tells the operator that a photo is being taken, until the job is done or Cancel is pressed; the photo is stored
/// either way. It shows nothing for a job that is done.
void awaitPhotos(const Job& photos);

} // namespace quendral
