#include "office/documents/word_processor.h"

#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/io/formats/zip_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace quendral {
namespace {

bool looksLike(const QString& path, const QString& extension)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    const QByteArray start = file.read(5);
    if (extension == "pdf")
        return start.startsWith("%PDF");
    if (extension == "doc")
        return start.startsWith("\xD0\xCF\x11\xE0");
    if (extension == "docx")
        return start.startsWith("PK\x03\x04");
    return true;
}

/// The least that a Word document holds.
std::vector<ArchiveFile> emptyDocx()
{
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" )"
        R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    const QByteArray packageRelations =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" )"
        R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
        R"(Target="word/document.xml"/></Relationships>)";
    const QByteArray documentRelations =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                R"(<w:body><w:p/><w:sectPr/></w:body></w:document>)";
    return {{"[Content_Types].xml", types},
            {"_rels/.rels", packageRelations},
            {"word/_rels/document.xml.rels", documentRelations},
            {"word/document.xml", document}};
}

} // namespace

WordProcessor::WordProcessor()
{
    if (!m_profile.isValid())
        throw FileError(QDir::tempPath(), m_profile.errorString());
}

bool WordProcessor::isInstalled()
{
    return !QStandardPaths::findExecutable("soffice").isEmpty();
}

QString WordProcessor::convert(const QString& source, const QString& extension, const QString& folder)
{
    // LibreOffice names its result after the source, so a source of the same name and type would be overwritten.
    QTemporaryDir work(QDir(folder).filePath("convert-XXXXXX"));
    if (!work.isValid())
        throw FileError(folder, work.errorString());
    const QString input = work.filePath("document." + QFileInfo(source).suffix().toLower());
    if (!QFile::copy(source, input))
        throw FileError(source, "Het document kan niet gelezen worden");
    const QString profile = QUrl::fromLocalFile(m_profile.filePath("profile")).toString(QUrl::FullyEncoded);
    const QString out = work.filePath("out");
    const ProgramResult run = runProgram(
        "soffice",
        {"-env:UserInstallation=" + profile, "--headless", "--convert-to", extension, "--outdir", out, input},
        std::chrono::minutes(5), work.path());
    const QString made = QDir(out).filePath("document." + extension);
    if (run.exitCode != 0 || !looksLike(made, extension))
        throw FileError(source, ("LibreOffice kon het bestand niet maken\n" + QString::fromUtf8(run.errors)).trimmed());
    const QString result = QDir(folder).filePath(QFileInfo(source).completeBaseName() + "." + extension);
    replaceFile(result, readFile(made));
    return result;
}

void WordProcessor::newDocument(const QString& path)
{
    QTemporaryDir work;
    const QString draft = work.filePath(QFileInfo(path).completeBaseName() + ".docx");
    writeZip(draft, emptyDocx());
    const QString made = convert(draft, QFileInfo(path).suffix().toLower(), work.path());
    replaceFile(path, readFile(made));
}

} // namespace quendral
