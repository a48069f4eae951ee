#pragma once

#include <QTemporaryDir>

#include <vector>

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

    /// One document of `convertAll`: its source, where its result goes, and whether that came out whole.
    struct Conversion {
        QString source;
        QString target;
        bool done = false;
    };
    /// Converts several documents with one start of the program, each to its target in the format of `extension`,
    /// and checks each that came out. Returns what the program said, for those that did not.
    QString convertAll(std::vector<Conversion>& conversions, const QString& extension, const QString& workFolder);

    /// Writes a new, empty document of the default template.
    void newDocument(const QString& path);

private:
    QTemporaryDir m_profile;
};

} // namespace quendral
