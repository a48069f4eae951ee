#include "platform/base/os/system.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace quendral {

QString executablePath()
{
    // Where Qt itself looks first.
    return QFileInfo("/proc/self/exe").canonicalFilePath();
}

QString systemUserName()
{
    static const QString name = [] {
        const passwd* account = ::getpwuid(::geteuid());
        return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
    }();
    return name;
}

bool makePrivateFolder(const QString& path)
{
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid();
}

void keepNewFilesToOwnerAndGroup()
{
    const mode_t current = ::umask(S_IRWXO);
    ::umask(current | S_IRWXO);
}

void closeToOthers(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && !S_ISLNK(status.st_mode) && (status.st_mode & S_IRWXO) != 0)
        ::chmod(name.constData(), status.st_mode & ~S_IRWXO & 07777);
}

bool inputIsTerminal()
{
    return isatty(STDIN_FILENO);
}

QString readHiddenLine(const QString& prompt)
{
    termios usual{};
    const bool onTerminal = tcgetattr(STDIN_FILENO, &usual) == 0;
    if (onTerminal) {
        termios hidden = usual;
        hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
        std::cerr << prompt.toStdString();
    }
    std::string line;
    std::getline(std::cin, line);
    if (onTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &usual);
    return QString::fromStdString(line).remove(u'\r');
}

} // namespace quendral
