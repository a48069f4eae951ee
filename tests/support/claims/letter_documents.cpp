/*
 * Makes Word letters with merge fields, registers the data sources that fill them, and reads
 * documents back as text. A letter starts as hand-written WordprocessingML in a zip, which the
 * word processor then converts to the older format. Intermediate files live in temporary folders
 * that vanish when each function returns.
 */
#include "support/claims/letter_documents.h"

#include "office/documents/word_processor.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"

#include <QDir>
#include <QTemporaryDir>

namespace quendral {

QByteArray letterWithFields(const QStringList& fields)
{
    const QByteArray ns = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    QByteArray body;
    // Each field becomes a paragraph with its name as a label and a simple field whose shown
    // result is the name in guillemets until a merge replaces it. Names enter the XML as they are,
    // so they must hold no markup characters.
    for (const QString& field : fields)
        body += R"(<w:p><w:r><w:t xml:space="preserve">)" + field.toUtf8() +
                R"(: </w:t></w:r><w:fldSimple w:instr=" MERGEFIELD )" + field.toUtf8() + R"( "><w:r><w:t>«)" +
                field.toUtf8() + R"(»</w:t></w:r></w:fldSimple></w:p>)";
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )" + ns +
                                "><w:body>" + body + "</w:body></w:document>";
    // The package holds just three parts: the content types, the relations and the document. This
    // part tells a reader what kind of content each of the others has.
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    // The package's root relation leads a reader to the main document.
    const QByteArray relations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    QTemporaryDir folder;
    writeZip(folder.filePath("letter.docx"),
             {{"[Content_Types].xml", types}, {"_rels/.rels", relations}, {"word/document.xml", document}});
    // The bytes are read before the temporary folder goes.
    return readFile(folder.filePath("letter.docx"));
}

void placeLetters(const QString& folder, const QStringList& names, const QStringList& fields)
{
    makeFolder(folder);
    QTemporaryDir work;
    replaceFile(work.filePath("letter.docx"), letterWithFields(fields));
    // Converted once and then copied under each name, as starting the word processor is the slow
    // step.
    const QString doc = WordProcessor().convert(work.filePath("letter.docx"), "doc", work.path());
    for (const QString& name : names)
        QFile::copy(doc, QDir(folder).filePath(name + ".doc"));
}

void defineDataSource(const QString& form, const QString& source, const QString& code,
                      const std::vector<std::pair<QString, QString>>& fields)
{
    // Two fields give five rows: an expression and a selection for each, and one heading that ties
    // the form and source name to the code. The heading is inserted even when there are no fields.
    transaction([&] {
        for (const auto& [name, expression] : fields) {
            Expvld field;
            field.vl_form = form;
            field.vl_naam = name;
            field.vl_expr = expression;
            field.vl_groep = "LG";
            insert(field);
            Expdfd selected;
            selected.edd_code = code;
            selected.edd_veld = name;
            insert(selected);
        }
        Expdfh defined;
        defined.edh_form = form;
        defined.edh_naam = source;
        defined.edh_code = code;
        insert(defined);
    });
}

QString textOfDocument(const QString& path)
{
    QTemporaryDir work;
    // The converted text is read while its folder still exists.
    return QString::fromUtf8(readFile(WordProcessor().convert(path, "txt", work.path())));
}

} // namespace quendral
