#pragma once

#include "platform/base/os/held_file.h"

#include <memory>

namespace quendral {

/// The file for the records of the next merge: DataSource.dbf, or the first of DataSource1.dbf, DataSource2.dbf, ...
/// in the temporary folder that no other job holds. `hold` keeps it, and lets go of the one of the job before.
QString mergeSourceFile(std::unique_ptr<HeldFile>& hold);

} // namespace quendral
