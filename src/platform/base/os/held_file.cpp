/*
 * Creates or opens a file and locks it through the descriptor that the returned object keeps open,
 * writing a new file's content only once the lock is had.
 */
#include "platform/base/os/held_file.h"

#include "platform/base/error.h"
#include "platform/base/os/system.h"

#include <fcntl.h>

namespace quendral {

std::unique_ptr<HeldFile> HeldFile::tryHold(const QString& path, Mode mode, const QByteArray& content)
{
    std::unique_ptr<HeldFile> held(new HeldFile(path));
    QFile& file = held->m_file;
    const bool exclusive = mode == Mode::Exclusive;
    const bool isNew = file.open(QIODevice::ReadWrite | QIODevice::NewOnly);
    if (!isNew)
        shareWithGroupOnly(path); // one that an older version made
    if (!isNew && !file.open(exclusive ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        throw FileError(path, file.errorString());

    // Zero start and length cover the whole file. The lock belongs to this opening of the file,
    // not to the process, so a second hold within the same process can conflict too.
    struct flock whole {};
    whole.l_type = exclusive ? F_WRLCK : F_RDLCK;
    if (::fcntl(file.handle(), F_OFD_SETLK, &whole) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return nullptr;
        throw FileError(path, qt_error_string(errno));
    }
    if (isNew && (file.write(content) != content.size() || !file.flush()))
        throw FileError(path, file.errorString());
    return held;
}

} // namespace quendral
