#pragma once

#include <QTemporaryDir>

namespace quendral {

/// LibreOffice without a screen, standing in for the word processor. It keeps a profile of its own, so that it never
/// hands its work to a LibreOffice that the user has open, and the second job does not pay for setting one up.
/// All of it takes seconds: call it from background work. Raises FileError.
class WordProcessor {
public:
    WordProcessor();

    /// Whether the program is installed.
    static bool isInstalled();

    /// Converts a document into the format of `extension` ("docx", "doc", "pdf", "txt"), in `folder`, and checks what
    /// came out, since LibreOffice can fail and still end well. Returns the new file's path.
    QString convert(const QString& source, const QString& extension, const QString& folder);

    /// Writes a new, empty document of the default template.
    void newDocument(const QString& path);

private:
    QTemporaryDir m_profile;
};

} // namespace quendral
