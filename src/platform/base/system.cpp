/*
 * Names the user whose rights the process runs with, and makes folders for that user.
 */
#include "platform/base/system.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace quendral {

QString systemUserName()
{
    // Looked up once per process; an account without an entry gives its number as text.
    static const QString name = [] {
        const passwd* account = ::getpwuid(::geteuid());
        return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
    }();
    return name;
}

bool makePrivateFolder(const QString& path)
{
    // The result is ignored because the folder may already exist. The checks below decide: a link,
    // a file or another user's folder gives false.
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid();
}

} // namespace quendral
