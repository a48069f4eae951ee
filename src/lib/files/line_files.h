#pragma once

#include <QString>

class QIODevice;

namespace quendral {

/// The next line of a Windows-1252 file whose lines end with CR LF. One longer than `maximum` bytes comes in pieces.
QString F_ReadLn(QIODevice& file, int maximum);

/// The same for a file of marked lines, which end with the bytes 4 and 5 and may hold CR LF.
QString F_ReadLnX(QIODevice& file, int maximum);

/// Writes a marked line. Raises an error when that fails.
void F_WriteLnX(QIODevice& file, const QString& line);

} // namespace quendral
