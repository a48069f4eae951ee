#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace quendral {

/// A file in a ZIP archive.
struct ArchiveFile {
    QString path; ///< as the archive has it, which may lead anywhere
    QByteArray content;
    bool executable = false;
    bool stored = false; ///< kept uncompressed, as an OpenDocument package wants its mimetype
};

/// Raises FileError.
void writeZip(const QString& path, const std::vector<ArchiveFile>& files);

/// The files of an archive in memory; folders are left out. Raises Error when it is damaged.
std::vector<ArchiveFile> readZip(const QByteArray& archive);

} // namespace quendral
