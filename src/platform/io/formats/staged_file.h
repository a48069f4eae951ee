#pragma once

#include <QTemporaryDir>

#include <functional>

namespace quendral {

/// A file that is drafted elsewhere and appears under its name whole, or not at all. Raises FileError.
class StagedFile {
public:
    /// Asked just before the file appears; it may raise to prevent that.
    using LastWord = std::function<void()>;

    /// A `draftExtension` ("xlsx") other than the target's means that LibreOffice has to convert the draft.
    explicit StagedFile(const QString& target, const QString& draftExtension = {});

    const QString& target() const { return m_target; }
    const QString& draftPath() const { return m_draftPath; }
    /// The draft, opened when it is first asked for.
    QFile& draft();
    void write(QByteArrayView bytes);

    /// Converting takes seconds, so with a draft extension call this from background work.
    void publish(const LastWord& lastWord = {});

private:
    QString convertedDraft();

    QString m_target;
    QTemporaryDir m_folder;
    QString m_draftPath;
    QFile m_draft;
};

} // namespace quendral
