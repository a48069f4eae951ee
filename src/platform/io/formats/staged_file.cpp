/*
 * Collects a file's contents in a temporary folder and puts them under the target name only when
 * publish() is called. Callers either write through draft() and write(), or let a library fill
 * draftPath() and leave m_draft closed. publish() takes the draft, or LibreOffice's conversion of
 * it when the extensions differ, asks the last word and then replaces the target. An error before
 * that leaves the target as it was.
 */
#include "platform/io/formats/staged_file.h"

#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QUrl>

namespace quendral {
namespace {

QString extensionOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

/// An office file is a compound document or a zip archive.
bool isOfficeFile(const QString& path)
{
    // A file that is missing or shorter than four bytes does not match either.
    QFile file(path);
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    return start == "\xD0\xCF\x11\xE0" || start == "PK\x03\x04";
}

} // namespace

// The initialisers depend on the order of the members: the folder must exist before the draft's
// path is made in it. For "list.XLS" the draft is draft.xls, or draft.xlsx when "xlsx" is given.
StagedFile::StagedFile(const QString& target, const QString& draftExtension)
    : m_target(target),
      m_draftPath(m_folder.filePath("draft." + (draftExtension.isEmpty() ? extensionOf(target) : draftExtension))),
      m_draft(m_draftPath)
{
    if (!m_folder.isValid())
        throw FileError(QDir::tempPath(), m_folder.errorString());
    // Better said before the work than after it.
    if (const QFileInfo folder(QFileInfo(target).absolutePath()); !folder.isDir() || !folder.isWritable())
        throw FileError(target, "de map bestaat niet of is niet beschrijfbaar");
}

QFile& StagedFile::draft()
{
    if (!m_draft.isOpen() && !m_draft.open(QIODevice::WriteOnly))
        throw FileError(m_draftPath, m_draft.errorString());
    return m_draft;
}

void StagedFile::write(QByteArrayView bytes)
{
    if (draft().write(bytes.data(), bytes.size()) != bytes.size())
        throw FileError(m_draftPath, m_draft.errorString());
}

void StagedFile::publish(const LastWord& lastWord)
{
    // The draft is read back through a second QFile, so bytes still buffered in this one have to
    // reach the disk first.
    if (m_draft.isOpen() && (m_draft.error() != QFile::NoError || !m_draft.flush()))
        throw FileError(m_draftPath, m_draft.errorString());
    QFile result(extensionOf(m_draftPath) == extensionOf(m_target) ? m_draftPath : convertedDraft());
    const uchar* content = result.open(QIODevice::ReadOnly) ? result.map(0, result.size()) : nullptr;
    // An empty file cannot be mapped, so a null pointer is an error only when there is something
    // to read.
    if (!result.isOpen() || (!content && result.size() > 0))
        throw FileError(result.fileName(), result.errorString());
    // Asked after the conversion, which can take long, so the answer is still fresh when the
    // target is replaced.
    if (lastWord)
        lastWord();
    replaceFile(m_target, QByteArrayView(content, result.size()));
}

QString StagedFile::convertedDraft()
{
    // With a profile of its own it does not hand the work to a LibreOffice that the user has open.
    const QString profile = QUrl::fromLocalFile(m_folder.filePath("profile")).toString(QUrl::FullyEncoded);
    const QString extension = extensionOf(m_target);
    // No output folder is named, so LibreOffice writes to its working folder; the result is then
    // looked for beside the draft, under the same base name.
    const ProgramResult run = runProgram(
        "soffice", {"-env:UserInstallation=" + profile, "--headless", "--convert-to", extension, m_draftPath}, 30min,
        m_folder.path());
    // It can fail and still end with 0.
    const QString converted = m_folder.filePath("draft." + extension);
    if (run.exitCode != 0 || !isOfficeFile(converted))
        throw FileError(m_target,
                        ("LibreOffice kon het bestand niet maken\n" + QString::fromUtf8(run.errors)).trimmed());
    return converted;
}

} // namespace quendral
