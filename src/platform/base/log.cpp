#include "platform/base/log.h"

#include "platform/base/os/system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <mutex>
#include <utility>

namespace quendral {
namespace {

constexpr qint64 largestLog = 5'000'000;

std::mutex logMutex;
QString logPath;
FailureHandler failureHandler;
LogTroubleHandler troubleHandler;
/// Why the log file could not be written last, and whether that was told.
QString trouble;
bool troubleTold = false;

/// Writes the bytes at the end of the log file, and keeps why that failed. Under the lock.
bool write(QByteArrayView bytes)
{
    QFile file(logPath);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered) &&
        file.write(bytes.data(), bytes.size()) == bytes.size()) {
        trouble.clear();
        troubleTold = false;
        return true;
    }
    trouble = file.errorString();
    return false;
}

/// Tells the handler of trouble that has not been told. Not under the lock, since the handler may log.
void tellTrouble()
{
    LogTroubleHandler handler;
    QString path, reason;
    {
        const std::lock_guard lock(logMutex);
        if (trouble.isEmpty() || troubleTold || !troubleHandler)
            return;
        troubleTold = true;
        handler = troubleHandler;
        path = logPath;
        reason = trouble;
    }
    handler(path, reason);
}

/// False when the line could not be written to the log file.
bool append(const char* level, QString text)
{
    bool written = false;
    {
        const std::lock_guard lock(logMutex);
        if (logPath.isEmpty())
            return false;
        if (QFileInfo(logPath).size() > largestLog) {
            QFile::remove(logPath + ".1");
            QFile::rename(logPath, logPath + ".1");
        }
        const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
        written = write(QString("%1 %2 %3\n").arg(time, level, text.replace(u'\n', "\n    ")).toUtf8());
    }
    if (!written)
        tellTrouble();
    return written;
}

} // namespace

void openLog(const QString& path)
{
    {
        const std::lock_guard lock(logMutex);
        logPath = path;
        trouble.clear();
        troubleTold = false;
        if (path.isEmpty())
            return;
        // The folder and the file are the group's, also after a start as root or by an older version.
        const QString folder = QFileInfo(path).path();
        QDir().mkpath(folder);
        shareWithGroupOnly(folder);
        shareWithGroupOnly(path);
        shareWithGroupOnly(path + ".1");
        write({});
    }
    tellTrouble();
}

LogTroubleHandler setLogTroubleHandler(LogTroubleHandler handler)
{
    LogTroubleHandler previous;
    {
        const std::lock_guard lock(logMutex);
        previous = std::exchange(troubleHandler, std::move(handler));
    }
    tellTrouble();
    return previous;
}

QString logFile()
{
    const std::lock_guard lock(logMutex);
    return logPath;
}

void logInfo(const QString& text)
{
    append("info ", text);
}

void logError(const QString& text)
{
    if (!append("error", text))
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

void reportFailure(const std::exception& failure, const QString& work)
{
    logError((work.isEmpty() ? QString() : work + '\n') + QString::fromUtf8(failure.what()));
    if (failureHandler)
        failureHandler(failure, work);
}

FailureHandler setFailureHandler(FailureHandler handler)
{
    return std::exchange(failureHandler, std::move(handler));
}

bool guarded(const std::function<void()>& action)
{
    return guarded({}, action);
}

bool guarded(const QString& work, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        reportFailure(failure, work);
        return false;
    }
}

} // namespace quendral
