#pragma once

#include "printing/output/services.h"

namespace quendral {

/// Puts a printed document into the archive's input folder when its document code is archived: the PDF is made
/// first, then the earlier copies of that name leave the archive database, then the PDF moves in, for the outside
/// service to take up. What goes wrong after the print is said or logged; the print stands.
void dropInArchive(const ArchiveDrop& drop);

} // namespace quendral
