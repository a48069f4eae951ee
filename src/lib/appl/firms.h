#pragma once

#include <QString>

#include <functional>

namespace quendral {

/// Reads the dossier's firms anew into `appl.tFirma` and the firm choices, so that a firm that the office added,
/// renamed or gave counters of its own, on this workstation or another, counts from then on. Does nothing until the
/// dossier's start has read them once.
void readFirms();

/// While it lives, readFirms() reads the firms only the first time it is asked: for windows that open together with no
/// turn of the event loop between them, such as the device windows, in which nothing can have changed them.
class FirmsReadOnce {
public:
    FirmsReadOnce();
    ~FirmsReadOnce();
    FirmsReadOnce(const FirmsReadOnce&) = delete;
    FirmsReadOnce& operator=(const FirmsReadOnce&) = delete;
};

/// The name of the dossier's first firm, as its title bar shows it.
QString firstFirmName();

/// Runs `action` after each reading that found the firms changed, as the main window does for its title.
void whenFirmsChange(std::function<void()> action);

} // namespace quendral
