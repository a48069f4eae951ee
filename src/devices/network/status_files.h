#pragma once

#include <QString>

#include <optional>

namespace quendral {

// The files through which the workstations of a weighing network signal each other.

/// The data files of an indicator rotate through this many versions, so that none is read while it is written.
constexpr int weightFileVersions = 5;

QString weightFile(int n, int version);
/// Exists once the data file of that version is complete.
QString weightMarkerFile(int n, int version);
QString zeroRequestFile(int n);

/// Writes in place and does not wait for the disk: these files are worthless after a power cut. Raises FileError.
void writeStatusFile(const QString& path, const QByteArray& content);

/// Each shared table has a stamp file that changes when it does, so that nobody has to poll the database.
enum class NetworkStamp { Registers = 1, Weights = 2, Commands = 3 };

void register_update_status(NetworkStamp kind);
/// Empty when there is no file yet; nothing when it cannot be read now.
std::optional<QByteArray> readStamp(NetworkStamp kind);

} // namespace quendral
