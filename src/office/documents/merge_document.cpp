/*
 * Fills the merge fields of a .docx with the rows of a table and returns the new .docx as bytes.
 * `mergeDocx` unpacks the file into a `Package`, lifts the letter out of the body and puts a
 * filled copy back for each record. Letters get a section per record with its own headers and
 * footers; a catalogue keeps one section, whose headers and footers take the first record's
 * values. The filling functions know nothing of rows: they ask a `Values` function, bound to one
 * row, for a field's text.
 */
#include "office/documents/merge_document.h"

#include "office/documents/xml_parts.h"
#include "platform/base/error.h"
#include "platform/io/formats/zip_archive.h"

#include <pugixml.hpp>

#include <QTemporaryDir>

#include <functional>

namespace quendral {
namespace {

using Values = std::function<QString(const QString& field)>;

/// The field name of a MERGEFIELD instruction, or nothing for another kind of field.
std::optional<QString> mergeFieldName(QString instruction)
{
    // For example, ` MERGEFIELD "Naam klant" \* MERGEFORMAT ` gives Naam klant. Without quotes the
    // name ends at the first space, so a name that contains spaces has to be quoted.
    instruction = instruction.trimmed();
    static const QString keyword = "MERGEFIELD";
    if (!instruction.startsWith(keyword, Qt::CaseInsensitive))
        return std::nullopt;
    QString rest = instruction.mid(keyword.size()).trimmed();
    if (rest.startsWith('"'))
        return rest.mid(1, rest.indexOf('"', 1) - 1);
    return rest.section(' ', 0, 0);
}

/// A run with the text of a field, in the look of `looks` when that has one. Line breaks stay line breaks.
void insertRun(pugi::xml_node before, pugi::xml_node looks, const QString& text)
{
    // `before` must still be in the tree, as the run is placed through its parent; callers remove
    // the old field afterwards.
    pugi::xml_node run = before.parent().insert_child_before("w:r", before);
    // Copied before any text is added, because the format wants a run's properties as its first
    // child.
    if (const pugi::xml_node properties = looks.child("w:rPr"))
        run.append_copy(properties);
    // "Straat 1\r\nUtrecht" becomes a text, a break and a text. An empty value still gives a run
    // with one empty text, so there is always an inserted run to find afterwards.
    const QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            run.append_child("w:br");
        pugi::xml_node t = run.append_child("w:t");
        // Without this, spaces at the start or end of the text would be dropped on reading.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(lines[i].toStdString().c_str());
    }
}

void fillSimpleFields(pugi::xml_node root, const Values& values)
{
    // Collected before the first replacement, since replacing a field takes nodes out of the tree.
    std::vector<pugi::xml_node> fields;
    for (const pugi::xpath_node& found : root.select_nodes(".//w:fldSimple"))
        fields.push_back(found.node());
    for (pugi::xml_node field : fields) {
        const auto name = mergeFieldName(QString::fromUtf8(field.attribute("w:instr").value()));
        // Other fields, such as page numbers, stay as they are for the word processor to work out.
        if (!name)
            continue;
        insertRun(field, field.child("w:r"), values(*name));
        field.parent().remove_child(field);
    }
}

/// A field of begin, instruction, separator, result and end, spread over runs that may hold other fields.
struct OpenField {
    // Word may split one instruction over several runs, so the pieces are appended until the
    // separator.
    QString instruction;
    // The runs from begin to end, those of inner fields included, so that the whole field can be
    // removed.
    std::vector<pugi::xml_node> runs;
    // The first run with text in the old result; it lends its look to the new text. Empty when the
    // field has no such run.
    pugi::xml_node firstResult;
    bool inResult = false;
};

// Walks the runs in document order with a stack of the fields that are open. A field is replaced
// at its end, so inner fields are filled before the one around them. One without an end is left as
// it was.
void fillComplexFields(pugi::xml_node root, const Values& values)
{
    std::vector<pugi::xml_node> runs;
    for (const pugi::xpath_node& found : root.select_nodes(".//w:r"))
        runs.push_back(found.node());
    std::vector<OpenField> open;
    for (pugi::xml_node run : runs) {
        const QString kind = QString::fromUtf8(run.child("w:fldChar").attribute("w:fldCharType").value());
        if (kind == "begin")
            open.push_back({});
        if (open.empty())
            continue;
        // The run goes to the outer fields as well, but below only the innermost takes its
        // instruction or result: the name in a MERGEFIELD inside an IF does not end up in the IF's
        // instruction.
        for (OpenField& field : open)
            field.runs.push_back(run);
        OpenField& innermost = open.back();
        if (kind == "separate")
            innermost.inResult = true;
        else if (!innermost.inResult && run.child("w:instrText"))
            innermost.instruction += QString::fromUtf8(run.child("w:instrText").text().get());
        else if (innermost.inResult && !innermost.firstResult && run.child("w:t"))
            innermost.firstResult = run;
        if (kind != "end")
            continue;
        OpenField done = std::move(innermost);
        open.pop_back();
        const auto name = mergeFieldName(done.instruction);
        if (!name)
            continue;
        // Without a result to copy the look from, the run that begins the field serves.
        insertRun(done.runs.front(), done.firstResult ? done.firstResult : done.runs.front(), values(*name));
        // The new run was placed right before the field's first run, so it is that run's previous
        // sibling.
        const pugi::xml_node inserted = done.runs.front().previous_sibling();
        // The outer fields still list the runs about to be removed. Those are exchanged for the
        // new run: begin, instruction and five inner runs become begin, instruction and one run.
        // Otherwise an outer merge field would later work on removed nodes.
        for (OpenField& outer : open) {
            std::erase_if(outer.runs, [&](pugi::xml_node each) {
                return std::find(done.runs.begin(), done.runs.end(), each) != done.runs.end();
            });
            outer.runs.push_back(inserted);
        }
        for (pugi::xml_node each : done.runs)
            each.parent().remove_child(each);
    }
}

void fill(pugi::xml_node root, const Values& values)
{
    // Simple fields go first, so that the plain runs replacing them are there when the second pass
    // collects the runs of a field around them.
    fillSimpleFields(root, values);
    fillComplexFields(root, values);
}

/// The parts of a .docx that a merge touches.
class Package {
public:
    // These three parts have to exist, or `part` raises. They stay parsed while the merge changes
    // them, and `written` puts them back among the files.
    explicit Package(const QByteArray& docx) : m_files(readZip(docx))
    {
        m_document = parseXmlPart(part("word/document.xml"));
        m_relations = parseXmlPart(part("word/_rels/document.xml.rels"));
        m_types = parseXmlPart(part("[Content_Types].xml"));
    }

    pugi::xml_node body() const { return m_document.child("w:document").child("w:body"); }

    /// The target, type and content type of a relation of the document.
    struct Relation {
        QString target;
        QString type;
        QString contentType;
    };

    // The target is relative to the word folder: "header1.xml" stands for the part
    // word/header1.xml.
    Relation relation(const QString& id) const
    {
        for (pugi::xml_node each : m_relations.child("Relationships").children("Relationship"))
            if (QString::fromUtf8(each.attribute("Id").value()) == id) {
                const QString target = QString::fromUtf8(each.attribute("Target").value());
                return {target, QString::fromUtf8(each.attribute("Type").value()), contentTypeOf(target)};
            }
        throw FileError("document.xml.rels", "Het document kan niet gelezen worden\n" + id);
    }

    /// Adds a copy of a header or footer with the values of one record; returns its relation's id.
    QString addFilledCopy(const Relation& original, const QString& name, const Values& values)
    {
        // Read from the original part again for each record; that part is left unfilled, so its
        // fields are still there for the next one.
        pugi::xml_document copy = parseXmlPart(part("word/" + original.target));
        fill(copy, values);
        // Adding a file may move the others in memory, so a reference obtained from `part` must
        // not be used after this.
        m_files.push_back({"word/" + name, serialisedXml(copy)});
        // The counter runs over the whole package: three records with two references each give
        // rIdMerge1 to rIdMerge6.
        const QString id = "rIdMerge" + QString::number(++m_added);
        pugi::xml_node relation = m_relations.child("Relationships").append_child("Relationship");
        relation.append_attribute("Id") = id.toStdString().c_str();
        relation.append_attribute("Type") = original.type.toStdString().c_str();
        relation.append_attribute("Target") = name.toStdString().c_str();
        // A new part also needs its content type declared, under its full name with a leading
        // slash, or the package is not valid.
        pugi::xml_node type = m_types.child("Types").append_child("Override");
        type.append_attribute("PartName") = ("/word/" + name).toStdString().c_str();
        type.append_attribute("ContentType") = original.contentType.toStdString().c_str();
        return id;
    }

    // Fills the part in place, for a catalogue. When two references share a part, the second call
    // finds no merge fields left in it.
    void fillPart(const QString& target, const Values& values)
    {
        ArchiveFile& file = part("word/" + target);
        pugi::xml_document document = parseXmlPart(file);
        fill(document, values);
        file.content = serialisedXml(document);
    }

    QByteArray written()
    {
        part("word/document.xml").content = serialisedXml(m_document);
        part("word/_rels/document.xml.rels").content = serialisedXml(m_relations);
        part("[Content_Types].xml").content = serialisedXml(m_types);
        // The archive is written to a path, so it goes through a temporary folder. `file` is
        // declared after `folder` and so is closed before the folder is deleted.
        QTemporaryDir folder;
        const QString path = folder.filePath("merged.docx");
        writeZip(path, m_files);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw FileError(path, file.errorString());
        return file.readAll();
    }

private:
    ArchiveFile& part(const QString& path)
    {
        for (ArchiveFile& file : m_files)
            if (file.path == path)
                return file;
        throw FileError(path, "Het document kan niet gelezen worden");
    }

    QString contentTypeOf(const QString& target) const
    {
        for (pugi::xml_node each : m_types.child("Types").children("Override"))
            if (QString::fromUtf8(each.attribute("PartName").value()) == "/word/" + target)
                return QString::fromUtf8(each.attribute("ContentType").value());
        // Without an entry of its own the type is taken from the name: "footer2.xml" is a footer,
        // anything else a header.
        return target.startsWith("footer")
                   ? "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"
                   : "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
    }

    std::vector<ArchiveFile> m_files;
    pugi::xml_document m_document, m_relations, m_types;
    int m_added = 0;
};

// Returned in document order. `mergeDocx` pairs the references of a copied section with the
// originals by index, which works because both lists come from here.
std::vector<pugi::xml_node> headerReferences(pugi::xml_node section)
{
    std::vector<pugi::xml_node> references;
    for (pugi::xml_node each : section.children())
        if (QString(each.name()) == "w:headerReference" || QString(each.name()) == "w:footerReference")
            references.push_back(each);
    return references;
}

} // namespace

QString MergeData::value(size_t row, const QString& field) const
{
    // The first column whose name matches, whatever its case, is used. An unknown field, a row
    // past the end or a row with too few cells gives an empty text, so the field vanishes from the
    // letter without an error.
    for (qsizetype column = 0; column < fields.size(); ++column)
        if (fields[column].compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return row < rows.size() ? rows[row].value(column) : QString();
    return {};
}

QByteArray mergeDocx(const QByteArray& docx, const MergeData& data, MergeKind kind)
{
    if (data.rows.empty())
        throw Error("Er zijn geen gegevens om samen te voegen");
    Package package(docx);
    pugi::xml_node body = package.body();
    // The format puts the last section's settings at the end of the body. When they are missing an
    // empty element is added, since it also marks the place before which the records are inserted.
    pugi::xml_node section = body.last_child();
    if (QString(section.name()) != "w:sectPr")
        section = body.append_child("w:sectPr");

    // The text between the start and the last section's settings is the letter; it is taken out and put back filled,
    // once per record.
    pugi::xml_document letter;
    for (pugi::xml_node each = body.first_child(); each && each != section;) {
        // The next node is taken before this one is removed, as a removed node has no sibling to
        // go on to.
        const pugi::xml_node next = each.next_sibling();
        letter.append_copy(each);
        body.remove_child(each);
        each = next;
    }
    // Holds the row by value but the data by reference, so these functions must not outlive
    // `data`.
    const auto valuesOf = [&data](size_t row) {
        return [&data, row](const QString& field) { return data.value(row, field); };
    };
    const std::vector<pugi::xml_node> references = headerReferences(section);
    // Looked up before the loop, while the references still point to the original parts; the last
    // record rewrites the ids in `section` itself.
    std::vector<Package::Relation> originals;
    for (pugi::xml_node reference : references)
        originals.push_back(package.relation(QString::fromUtf8(reference.attribute("r:id").value())));

    for (size_t row = 0; row < data.rows.size(); ++row) {
        // The inserted copy is filled, not `letter`, which keeps its fields for the next record.
        // Inserting before `section` puts the records in row order.
        for (pugi::xml_node each : letter.children())
            fill(body.insert_copy_before(each, section), valuesOf(row));
        if (kind == MergeKind::Catalogue)
            continue;
        // Each letter is a section of its own, whose headers and footers carry its record's values.
        const bool last = row + 1 == data.rows.size();
        pugi::xml_node settings = section;
        if (!last) {
            // A section other than the last keeps its settings in the properties of its closing
            // paragraph. With three records the first two get such a paragraph, and the third uses
            // the settings at the end of the body.
            pugi::xml_node paragraph = body.insert_child_before("w:p", section);
            settings = paragraph.append_child("w:pPr").append_copy(section);
        }
        const std::vector<pugi::xml_node> own = headerReferences(settings);
        for (size_t i = 0; i < own.size(); ++i) {
            // The second record's first reference gets merge2_1.xml, so no two copies share a
            // name.
            const QString name = QString("merge%1_%2.xml").arg(row + 1).arg(i + 1);
            const QString id = package.addFilledCopy(originals[i], name, valuesOf(row));
            own[i].attribute("r:id").set_value(id.toStdString().c_str());
        }
    }
    // All records share one section here, so its headers and footers can show one record's values:
    // the first, which exists because empty data was refused above.
    if (kind == MergeKind::Catalogue)
        for (const Package::Relation& original : originals)
            package.fillPart(original.target, valuesOf(0));
    return package.written();
}

} // namespace quendral
