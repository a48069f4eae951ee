#pragma once

#include "weighing/rules/job.h"

namespace quendral {

struct Weeg;

// Photos of the two cameras at the bridge. Taking them never waits and never raises: a failure is reported and noted
// in the job. A screen that wants to wait gives the job to awaitPhotos().

/// Stores a photo of each camera for a stored weighing: a snapshot taken shortly before it, or else a new one. Nothing
/// happens when cameras are off or serve another firm. A weighing that has no number yet names them by its code.
Job camera_foto_record(const Weeg& wg, int part = 1);

/// Takes a snapshot with camera 1 or 2, for the next weighing to claim.
Job camear_foto_record2(int camera);

/// The file of a weighing's photo by its number, type and part. Camera 0 gives the name without a camera, and part 0
/// that of the snapshot with this code.
QString camera_foto_file(const QString& number, int type, int part, int camera = 0);

/// The file that holds a weighing's photo, under any of those names; empty when there is none.
QString photoOf(const Weeg& wg, int type, int part, int camera);

/// Opens a weighing's photo of each camera, the snapshot of a code, or any file; a notice says when it is missing.
void camera_foto_show(const Weeg& wg, int type, int part);
void camera_foto_show2(const QString& code, int camera);
void camera_getFoto(const QString& file);

} // namespace quendral
