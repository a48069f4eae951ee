#pragma once

#include "platform/base/os/held_file.h"

#include <vector>

// Workstations see each other through files. All that are logged in hold tmqlogin.ini of the program folder, and each
// holds an Id file of its own in its dossier; orders for it are left beside that.

namespace quendral {

/// The files by which the others see this copy of the program.
class Presence {
public:
    ~Presence() { userid_release(); }

    /// Holds the status file in place of any earlier hold; false when another's hold is in the way.
    bool statusfile_open(HeldFile::Mode mode = HeldFile::Mode::Shared);
    void statusfile_close() { m_statusFile.reset(); }

    /// Makes and holds this copy's Id file in the open dossier.
    void userid_make();
    void userid_release();

private:
    std::unique_ptr<HeldFile> m_statusFile;
    std::unique_ptr<HeldFile> m_idFile;
};

/// A copy of the program that runs on one of the dossiers.
struct RunningCopy {
    QString description; ///< its workstation, and since when
    QString idFile;
};

/// Also clears away the Id files of copies that ended without doing so.
std::vector<RunningCopy> runningCopies();

/// The two kinds of order, which begin its text.
inline constexpr QStringView showOrder = u"*M";
inline constexpr QStringView quitOrder = u"*Q";

/// Leaves an order for a copy, in place of one that it has not read yet.
void sendOrder(const QString& idFile, const QString& order);
/// The order that waits for this copy, which is then gone; empty when there is none.
QString takeOrder();

} // namespace quendral
