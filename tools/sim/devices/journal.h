#pragma once

#include <QByteArray>
#include <QString>

namespace quendral::sim {

/// From now on, writes every piece of a frame that the devices hear to the file, as a line of the port's name, a blank
/// and the bytes: printable ones as they are, the others as \xHH. An empty path closes the journal. Raises Error when
/// the file cannot be made.
void openJournal(const QString& path);

/// Writes what came in on a port, when a journal is open.
void journal(const QString& port, const QByteArray& bytes);

} // namespace quendral::sim
