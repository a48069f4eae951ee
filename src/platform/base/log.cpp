#include "platform/base/log.h"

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

/// False when the line could not be written to the log file.
bool append(const char* level, QString text)
{
    const std::lock_guard lock(logMutex);
    if (logPath.isEmpty())
        return false;
    if (QFileInfo(logPath).size() > largestLog) {
        QFile::remove(logPath + ".1");
        QFile::rename(logPath, logPath + ".1");
    }
    const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
    const QByteArray line = QString("%1 %2 %3\n").arg(time, level, text.replace(u'\n', "\n    ")).toUtf8();
    QFile file(logPath);
    return file.open(QIODevice::Append | QIODevice::Unbuffered) && file.write(line) == line.size();
}

} // namespace

void openLog(const QString& path)
{
    const std::lock_guard lock(logMutex);
    logPath = path;
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).path());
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

void reportFailure(const std::exception& failure)
{
    logError(QString::fromUtf8(failure.what()));
    if (failureHandler)
        failureHandler(failure);
}

FailureHandler setFailureHandler(FailureHandler handler)
{
    return std::exchange(failureHandler, std::move(handler));
}

bool guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        reportFailure(failure);
        return false;
    }
}

} // namespace quendral
