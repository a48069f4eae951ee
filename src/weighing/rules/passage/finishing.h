#pragma once

// What follows the commit of a weighing. Each step may raise; the caller reports that and goes on with the next.

#include <exception>
#include <functional>

namespace quendral {

struct Weeg;

/// Declares packaging waste, if the weighing is due for that, and stores the number of its collection note.
/// It waits for the declaration program, so it is for a user's action only.
void bewaren_vedizizu(Weeg& wg);

/// Has the indicator's station switch the outputs for an open or a complete weighing.
void set_outputs(const Weeg& wg, int indicator);

/// Exports by the definition of the weighing's type, if the settings ask for it.
void bewaren_export(const Weeg& wg);

/// Starts the dossier's script `export/expweeg.lua`, if it has one, in a process of its own: the lanes do not wait for
/// it. It can read `weeg`, and add to or replace a file of that folder with `append(name, text)` and
/// `write(name, text)`. `ended` learns what it raised, or null.
void runExportScript(const Weeg& wg, std::function<void(std::exception_ptr)> ended = {});

/// Sets the rear lights to green, until the station's time-out, and opens the barrier.
void releaseVehicle(int indicator);

} // namespace quendral
