/*
 * Reads and writes Windows-1252 lines on an open device, with one shared reader that differs only
 * in the line end it looks for.
 */
#include "lib/files/line_files.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QIODevice>

namespace quendral {
namespace {

constexpr QByteArrayView lineMark = "\4\5";

QString readUntil(QIODevice& file, QByteArrayView lineEnd, int maximum)
{
    // Looking past the maximum keeps a line end that straddles it in one piece.
    const QByteArray ahead = file.peek(maximum + lineEnd.size() - 1);
    // With a maximum of 10 and CR LF, 11 bytes are peeked. A line end at offset 9 gives a line of
    // 9 bytes and skips 11; without one, up to 10 bytes are taken and the rest waits for the next
    // call.
    const qsizetype end = ahead.indexOf(lineEnd);
    const QByteArray line = ahead.left(end < 0 ? maximum : end);
    file.skip(line.size() + (end < 0 ? 0 : lineEnd.size()));
    return fromWindows1252(line);
}

} // namespace

QString F_ReadLn(QIODevice& file, int maximum)
{
    return readUntil(file, "\r\n", maximum);
}

QString F_ReadLnX(QIODevice& file, int maximum)
{
    return readUntil(file, lineMark, maximum);
}

void F_WriteLnX(QIODevice& file, const QString& line)
{
    const QByteArray bytes = toWindows1252(line).append(lineMark);
    if (file.write(bytes) != bytes.size())
        throw Error(file.errorString());
}

} // namespace quendral
