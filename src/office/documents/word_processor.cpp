/*
 * Converts documents by running LibreOffice on copies in a temporary folder and judging the files
 * that come out. convert() and newDocument() both end in convertAll(), the one place that starts
 * the program. The conversions of one object share its profile folder, which lives as long as the
 * object. Results are copied to their targets before the temporary folder is removed.
 */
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

// Tells a real result from a missing, empty or wrong file by its first bytes. For docx and odt it
// sees only that the file is a zip archive, and for other formats, such as txt, it is enough that
// the file is not empty.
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
    if (extension == "docx" || extension == "odt")
        return start.startsWith("PK\x03\x04");
    return true;
}

/// The least that a Word document holds.
std::vector<ArchiveFile> emptyDocx()
{
    // The parts refer to each other by path: the content types and the package relations both name
    // word/document.xml. Moving that part means changing both, and its own relations file with
    // them.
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
    // The body holds one empty paragraph and a section without settings.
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

// A temporary folder that could not be made has no usable path, so the error names the system's
// temporary folder.
WordProcessor::WordProcessor()
{
    if (!m_profile.isValid())
        throw FileError(QDir::tempPath(), m_profile.errorString());
}

// Looks for the same program name on the search path that convertAll() starts.
bool WordProcessor::isInstalled()
{
    return !QStandardPaths::findExecutable("soffice").isEmpty();
}

// A list of one for convertAll(), with the folder serving both for the result and for the
// temporary work. Brief.1.docx to pdf gives Brief.1.pdf, as only the last extension is replaced.
QString WordProcessor::convert(const QString& source, const QString& extension, const QString& folder)
{
    std::vector<Conversion> one{
        {source, QDir(folder).filePath(QFileInfo(source).completeBaseName() + "." + extension)}};
    const QString said = convertAll(one, extension, folder);
    // Whether the target was made decides, not the text, which can hold warnings of a run that
    // succeeded.
    if (!one.front().done)
        throw FileError(source, ("LibreOffice kon het bestand niet maken\n" + said).trimmed());
    return one.front().target;
}

QString WordProcessor::convertAll(std::vector<Conversion>& conversions, const QString& extension,
                                  const QString& workFolder)
{
    // LibreOffice names its results after the sources, so each gets a name of its own here.
    QTemporaryDir work(QDir(workFolder).filePath("convert-XXXXXX"));
    if (!work.isValid())
        throw FileError(workFolder, work.errorString());
    // LibreOffice takes the profile as a URL, so a path with spaces has to be encoded.
    const QString profile = QUrl::fromLocalFile(m_profile.filePath("profile")).toString(QUrl::FullyEncoded);
    const QString out = work.filePath("out");
    QStringList arguments{"-env:UserInstallation=" + profile, "--headless", "--convert-to", extension, "--outdir", out};
    // The number of arguments before the documents; if it has not grown after the loop, no source
    // could be copied and the program is not started.
    const qsizetype options = arguments.size();
    for (size_t at = 0; at < conversions.size(); ++at) {
        Conversion& each = conversions[at];
        each.done = false;
        // Two sources called Brief.doc from different folders would both give Brief.pdf; as
        // document0.doc and document1.doc they stay apart. The index also leads the loop after the
        // run back to the right conversion.
        const QString input =
            work.filePath(QString("document%1.%2").arg(at).arg(QFileInfo(each.source).suffix().toLower()));
        if (copyForOwnerAndGroup(each.source, input))
            arguments << input;
    }
    if (arguments.size() == options)
        return "Het document kan niet gelezen worden";
    // The time grows with the work, in whole minutes: 25 documents get 5 + 2 = 7, and fewer than
    // ten get 5.
    const ProgramResult run =
        runProgram("soffice", arguments, std::chrono::minutes(5 + conversions.size() / 10), work.path());
    // Sources that could not be copied are visited too; they have no result and so stay not done.
    for (size_t at = 0; at < conversions.size(); ++at) {
        Conversion& each = conversions[at];
        const QString made = QDir(out).filePath(QString("document%1.%2").arg(at).arg(extension));
        // LibreOffice can fail one document, or all, and still end well: what came out is what counts.
        if (!looksLike(made, extension))
            continue;
        replaceFile(each.target, readFile(made));
        each.done = true;
    }
    const QString said = QString::fromUtf8(run.errors).trimmed();
    // A failing exit code is added to the text, as in "message (1)", but does not undo the
    // conversions that came out.
    return run.exitCode == 0 ? said : said + QString(" (%1)").arg(run.exitCode);
}

// Writes a minimal docx and has it converted to the format that the path's extension asks for. The
// target is written last, so a failed conversion leaves nothing new there.
void WordProcessor::newDocument(const QString& path)
{
    QTemporaryDir work;
    const QString draft = work.filePath(QFileInfo(path).completeBaseName() + ".docx");
    writeZip(draft, emptyDocx());
    const QString made = convert(draft, QFileInfo(path).suffix().toLower(), work.path());
    replaceFile(path, readFile(made));
}

} // namespace quendral
