/*
 * Keeps a folder's documents and document types in two small XML files and turns them into
 * DocumentLists and back. Reading goes through readRows, which yields texts by field name, and
 * writing through writeRows, which puts a schema before the rows. A change holds a lock file
 * across its reading, changing and writing, whereas a plain read takes no lock.
 */
#include "office/documents/document_lists.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/os/held_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <pugixml.hpp>

#include <map>
#include <sstream>

namespace quendral {
namespace {

const QString documentsFile = "Documenten.xml";
const QString typesFile = "DocumentTypes.xml";

// One field of a list file: its element name, its XML Schema type without the "xsd:" prefix, and
// the largest length or number of digits that the schema states for it.
struct Column {
    const char* name;
    const char* type;
    int width;
};

// The order matters: writeRows pairs columns with values by position, so the rows built in
// writeDocumentLists must follow it. The widths return there as the lengths to which texts are
// cut.
const std::vector<Column> documentColumns{
    {"Code", "string", 20}, {"Bestand", "string", 200}, {"Copies", "decimal", 2}, {"DocumentType", "string", 20}};
const std::vector<Column> typeColumns{{"DocumentType", "string", 20}};

/// The rows of a list file, each as the texts of its fields by name.
std::vector<std::map<QString, QString>> readRows(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    const QByteArray content = readFile(path);
    pugi::xml_document document;
    if (!document.load_buffer(content.constData(), size_t(content.size())))
        throw FileError(path, "Het bestand is geen geldig XML-bestand");
    std::vector<std::map<QString, QString>> rows;
    for (pugi::xml_node row : document.document_element().children()) {
        // The inline schema is a sibling of the rows under the root element, so it is passed over
        // here.
        if (QString(row.name()).startsWith("xsd:"))
            continue;
        // Names are put in lower case, so that "Code" and "CODE" are the same field. Whoever looks
        // up a field must therefore use the lower-case name. A field missing from the row then
        // reads as an empty text.
        std::map<QString, QString> fields;
        for (pugi::xml_node field : row.children())
            fields[QString::fromUtf8(field.name()).toLower()] = QString::fromUtf8(field.text().get());
        rows.push_back(fields);
    }
    return rows;
}

/// The list as the database engine writes a cursor: one element per row, one per field, with the schema inline.
void writeRows(const QString& path, const std::vector<Column>& columns, const std::vector<QStringList>& rows)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("VFPData");
    pugi::xml_node schema = root.append_child("xsd:schema");
    schema.append_attribute("id") = "VFPData";
    schema.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    // This node is first the element "row" and then, two statements on, the sequence inside it, to
    // which the columns are added.
    pugi::xml_node sequence = schema.append_child("xsd:element");
    sequence.append_attribute("name") = "row";
    sequence = sequence.append_child("xsd:complexType").append_child("xsd:sequence");
    for (const Column& column : columns) {
        pugi::xml_node element = sequence.append_child("xsd:element");
        element.append_attribute("name") = column.name;
        pugi::xml_node restriction = element.append_child("xsd:simpleType").append_child("xsd:restriction");
        restriction.append_attribute("base") = (std::string("xsd:") + column.type).c_str();
        // A string is limited in length and a number in digits: Bestand gets a maxLength of 200,
        // Copies a totalDigits of 2.
        restriction.append_child(column.type == std::string("string") ? "xsd:maxLength" : "xsd:totalDigits")
            .append_attribute("value") = column.width;
    }
    for (const QStringList& values : rows) {
        pugi::xml_node row = root.append_child("row");
        // value() gives an empty text for a position past the end, so a row that is too short ends
        // in empty fields.
        for (size_t i = 0; i < columns.size(); ++i)
            row.append_child(columns[i].name).text().set(values.value(qsizetype(i)).toStdString().c_str());
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    replaceFile(path, QByteArray::fromStdString(out.str()));
}

// Trims first, so that leading spaces do not use up the width: "  abcd" cut to 3 gives "abc".
QString cut(const QString& text, int width)
{
    return text.trimmed().left(width);
}

void writeDocumentLists(const QString& folder, const DocumentLists& lists)
{
    std::vector<QStringList> documents;
    for (const OfficeDocument& each : lists.documents)
        documents.push_back(
            {cut(each.code, 20), cut(each.bestand, 200), QString::number(each.copies), cut(each.documentType, 20)});
    std::vector<QStringList> types;
    for (const QString& type : lists.types)
        types.push_back({cut(type, 20)});
    writeRows(QDir(folder).filePath(documentsFile), documentColumns, documents);
    writeRows(QDir(folder).filePath(typesFile), typeColumns, types);
}

} // namespace

// Replaces the last extension or adds one: "brief" and "brief.odt" both give "brief.doc", and
// "brief.v2.odt" gives "brief.v2.doc". A folder in front of the name is dropped.
QString OfficeDocument::fileName() const
{
    const QFileInfo name(bestand.trimmed());
    return (name.suffix().isEmpty() ? name.fileName() : name.completeBaseName()) + ".doc";
}

// Compares exactly, upper and lower case included, and returns the first match or null. The
// pointer leads into `documents`, so it holds only until that vector is changed or destroyed.
const OfficeDocument* DocumentLists::find(const QString& code) const
{
    for (const OfficeDocument& each : documents)
        if (each.code == code)
            return &each;
    return nullptr;
}

// Creates the folder if need be, even when only reading. Copies are forced into 0 to 99: "150"
// becomes 99, and an empty or unreadable number becomes 0, which copiesToPrint() turns into one.
DocumentLists readDocumentLists(const QString& folder)
{
    makeFolder(folder);
    DocumentLists lists;
    for (auto& row : readRows(QDir(folder).filePath(documentsFile)))
        lists.documents.push_back({row["code"].trimmed(), row["bestand"].trimmed(),
                                   std::clamp(row["copies"].trimmed().toInt(), 0, 99), row["documenttype"].trimmed()});
    for (auto& row : readRows(QDir(folder).filePath(typesFile)))
        lists.types << row["documenttype"].trimmed();
    return lists;
}

// The lock object lives until the function returns or throws, so it spans the reading, the change
// and both writes. An exception from `change` passes by the writing.
DocumentLists changeDocumentLists(const QString& folder, const std::function<void(DocumentLists&)>& change)
{
    makeFolder(folder);
    const QString lockPath = QDir(folder).filePath("Documenten.lck");
    std::unique_ptr<HeldFile> lock;
    // Another workstation holds it only while it writes two small files.
    for (int attempt = 0; attempt < 20 && !(lock = HeldFile::tryHold(lockPath, HeldFile::Mode::Exclusive)); ++attempt)
        QThread::msleep(50);
    // Twenty attempts with 50 ms after each failed one make a wait of about a second, during which
    // the calling thread is blocked.
    if (!lock)
        throw Error("De documentenlijst is in gebruik op een andere pc; probeer het opnieuw");
    // Read only once the lock is held; lists read earlier could lack what another workstation
    // wrote in the meantime.
    DocumentLists lists = readDocumentLists(folder);
    change(lists);
    writeDocumentLists(folder, lists);
    return lists;
}

// Draws nine characters from 36, which gives about 10^14 possible codes. With the underscore a
// code is ten long, well within the twenty that the Code column holds.
QString newDocumentCode()
{
    static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString code = "_";
    for (int i = 0; i < 9; ++i)
        code += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
    return code;
}

} // namespace quendral
