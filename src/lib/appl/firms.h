#pragma once

#include <QString>

#include <functional>

namespace quendral {

/// Reads the dossier's firms anew into `appl.tFirma` and the firm choices, so that a firm that the office added,
/// renamed or gave counters of its own, on this workstation or another, counts from then on. Does nothing until the
/// dossier's start has read them once.
void readFirms();

/// The name of the dossier's first firm, as its title bar shows it.
QString firstFirmName();

/// Runs `action` after each reading that found the firms changed, as the main window does for its title.
void whenFirmsChange(std::function<void()> action);

} // namespace quendral
