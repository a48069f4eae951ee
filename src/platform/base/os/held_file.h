#pragma once

#include <QFile>

#include <memory>

namespace quendral {

/// A file that is held open so that other programs, also on other machines, can see that this one runs. The hold ends
/// with the object or its process. isFreeToWrite() is false for a file that is held.
class HeldFile {
public:
    enum class Mode { Shared, Exclusive };

    /// Never waits: null when another's hold is in the way. A missing file is made with `content`. Raises FileError.
    static std::unique_ptr<HeldFile> tryHold(const QString& path, Mode mode, const QByteArray& content = {});

    QString path() const { return m_file.fileName(); }

private:
    explicit HeldFile(const QString& path) : m_file(path) {}

    QFile m_file;
};

} // namespace quendral
