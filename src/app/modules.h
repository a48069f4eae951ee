#pragma once

namespace quendral {

/// Registers the forms, commands and expression functions of every module, and fills in the small interfaces by which
/// a module reaches one further down. It needs no dossier.
void registerModules();

} // namespace quendral
