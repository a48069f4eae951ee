#include "sim/devices/journal.h"

#include "platform/base/error.h"

#include <QFile>

#include <memory>

namespace quendral::sim {
namespace {

std::unique_ptr<QFile>& journalFile()
{
    static std::unique_ptr<QFile> file;
    return file;
}

} // namespace

void openJournal(const QString& path)
{
    journalFile().reset();
    if (path.isEmpty())
        return;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw Error("Cannot write the journal " + path + ": " + file->errorString());
    journalFile() = std::move(file);
}

void journal(const QString& port, const QByteArray& bytes)
{
    QFile* file = journalFile().get();
    if (!file || port.isEmpty())
        return;
    QByteArray line = port.toLatin1() + ' ';
    for (const char byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            line += byte;
        else
            line += "\\x" + QByteArray::number(uchar(byte), 16).rightJustified(2, '0').toUpper();
    }
    // One write per line, so that a reader never sees half of one.
    file->write(line + '\n');
}

} // namespace quendral::sim
