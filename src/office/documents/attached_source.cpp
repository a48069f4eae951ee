/*
 * Repoints the database fields of an .odt at one table and packs a definition of that table's
 * database into the same document. The document is unzipped, and the parts that matter are parsed,
 * changed and serialised one at a time in a single pass, while the others are carried over as they
 * are. Fields, settings and definition have to agree on the source's name, the table's name and
 * the embedded folder, so these come from the same values throughout. The target is written last,
 * after every part has been read and checked.
 */
#include "office/documents/attached_source.h"

#include "office/documents/xml_parts.h"
#include "platform/base/error.h"
#include "platform/io/formats/zip_archive.h"

#include <pugixml.hpp>

#include <QFileInfo>
#include <QUrl>

namespace quendral {
namespace {

/// The sub-storage of the document that holds the data source's definition.
const QString embeddedFolder = "EmbeddedDatabase";

// An attribute that is there already is overwritten in place. Appending without looking would give
// the element two attributes of one name, which is not well-formed XML.
void setAttribute(pugi::xml_node node, const char* name, const QString& value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value.toStdString().c_str());
}

/// Binds every database field of a part (a field shown, a next record, a record number, ...) to the table.
void bindFields(pugi::xml_node node, const AttachedSource& source, const QString& table)
{
    // Walks the whole tree depth first. The children of a matching element are visited too, so a
    // field is found at any depth, in a table cell or a text frame as well.
    for (pugi::xml_node child : node.children()) {
        if (QString::fromUtf8(child.name()).startsWith("text:database-")) {
            setAttribute(child, "text:database-name", source.name);
            setAttribute(child, "text:table-name", table);
            setAttribute(child, "text:table-type", "table");
            // Only fields that show a column carry this attribute; a next-record field, for one,
            // has none. With a source column KLNAAM, a field naming "klnaam" is changed to
            // "KLNAAM". A name that matches no column keeps its own spelling.
            if (pugi::xml_attribute column = child.attribute("text:column-name")) {
                const QString name = QString::fromUtf8(column.value());
                for (const QString& each : source.columns)
                    if (each.compare(name, Qt::CaseInsensitive) == 0)
                        column.set_value(each.toStdString().c_str());
            }
        }
        bindFields(child, source, table);
    }
}

/// Names the data source as the document's current one, and its definition as embedded in it.
void nameSource(pugi::xml_node settings, const AttachedSource& source, const QString& table)
{
    // The search covers the whole tree below the given node, so it does not matter how deep the
    // set is nested in the settings.
    pugi::xml_node set = settings.find_node([](pugi::xml_node node) {
        return std::string_view(node.name()) == "config:config-item-set" &&
               std::string_view(node.attribute("config:name").value()) == "ooo:configuration-settings";
    });
    if (!set)
        throw Error("Het document kan niet gelezen worden");
    // Sets one item of the set. An existing item keeps its place and its type and only has its
    // text replaced; a missing one is appended with the type given here.
    const auto item = [&](const char* name, const char* type, const QString& value) {
        pugi::xml_node found = set.find_child_by_attribute("config:config-item", "config:name", name);
        if (!found) {
            found = set.append_child("config:config-item");
            found.append_attribute("config:name") = name;
            found.append_attribute("config:type") = type;
        }
        found.text().set(value.toStdString().c_str());
    };
    item("CurrentDatabaseDataSource", "string", source.name);
    item("CurrentDatabaseCommand", "string", table);
    item("CurrentDatabaseCommandType", "int", "0");
    // Has to be the folder under which attachDataSource packs the definition, hence the shared
    // constant.
    item("EmbeddedDatabaseName", "string", embeddedFolder);
}

/// The definition of a database over the folder of dBase files that holds the table.
QByteArray definition(const AttachedSource& source)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("office:document-content");
    root.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
    root.append_attribute("xmlns:db") = "urn:oasis:names:tc:opendocument:xmlns:database:1.0";
    root.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    root.append_attribute("office:version") = "1.3";
    pugi::xml_node dataSource =
        root.append_child("office:body").append_child("office:database").append_child("db:data-source");
    pugi::xml_node connection = dataSource.append_child("db:connection-data");
    pugi::xml_node database = connection.append_child("db:database-description").append_child("db:file-based-database");
    const QString folder = QFileInfo(source.dbf).absolutePath() + '/';
    database.append_attribute("xlink:href") =
        QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toStdString().c_str();
    database.append_attribute("db:media-type") = "application/dbase";
    connection.append_child("db:login").append_attribute("db:is-password-required") = "false";
    // Without a filter the data source shows no table at all.
    dataSource.append_child("db:application-connection-settings")
        .append_child("db:table-filter")
        .append_child("db:table-include-filter")
        .append_child("db:table-filter-pattern")
        .text()
        .set("%");
    return serialisedXml(document);
}

// A settings part with a root element and no settings in it, to stand beside the definition's
// content.xml.
QByteArray emptySettings()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(office:version="1.3"/>)";
}

/// Lists the definition's files in the package's manifest, as the word processor refuses a package with files that it
/// does not list.
void listDefinition(pugi::xml_node manifest)
{
    // The folder has an entry of its own, with a closing slash and the media type of a database
    // document. The two files after it must be the same paths that attachDataSource adds to the
    // package.
    for (const auto& [path, type] : {std::pair{embeddedFolder + '/', "application/vnd.oasis.opendocument.base"},
                                     {embeddedFolder + "/content.xml", "text/xml"},
                                     {embeddedFolder + "/settings.xml", "text/xml"}}) {
        // Entries are appended without a look at what is listed already, so the caller first
        // removes those of an earlier definition.
        pugi::xml_node entry = manifest.append_child("manifest:file-entry");
        entry.append_attribute("manifest:full-path") = path.toStdString().c_str();
        entry.append_attribute("manifest:media-type") = type;
    }
}

} // namespace

void attachDataSource(const QByteArray& odt, const AttachedSource& source, const QString& target)
{
    // Only the last extension is dropped: "klant.v2.dbf" gives the table "klant.v2".
    const QString table = QFileInfo(source.dbf).completeBaseName();
    std::vector<ArchiveFile> files;
    bool hasSettings = false, hasManifest = false;
    for (ArchiveFile& file : readZip(odt)) {
        // A definition that the document brought already gives way to this one.
        if (file.path.startsWith(embeddedFolder + '/'))
            continue;
        // Both parts can hold fields: the body text is in content.xml, while page headers and
        // footers are in styles.xml.
        if (file.path == "content.xml" || file.path == "styles.xml") {
            pugi::xml_document part = parseXmlPart(file);
            bindFields(part, source, table);
            file.content = serialisedXml(part);
        } else if (file.path == "settings.xml") {
            pugi::xml_document part = parseXmlPart(file);
            nameSource(part, source, table);
            file.content = serialisedXml(part);
            hasSettings = true;
        } else if (file.path == "META-INF/manifest.xml") {
            pugi::xml_document part = parseXmlPart(file);
            pugi::xml_node manifest = part.child("manifest:manifest");
            // The next sibling is fetched before the entry may be removed, because a removed node
            // can no longer be asked for it. The prefix includes the slash, so the folder's own
            // entry and all below it go, but a folder such as "EmbeddedDatabase2/" stays.
            for (pugi::xml_node entry = manifest.first_child(); entry;) {
                const pugi::xml_node next = entry.next_sibling();
                if (QString::fromUtf8(entry.attribute("manifest:full-path").value()).startsWith(embeddedFolder + '/'))
                    manifest.remove_child(entry);
                entry = next;
            }
            listDefinition(manifest);
            file.content = serialisedXml(part);
            hasManifest = true;
        }
        // The OpenDocument format wants the mimetype entry uncompressed and first in the package.
        // The flag is set anew for each part, and the parts keep the order in which they were
        // read.
        file.stored = file.path == "mimetype";
        files.push_back(std::move(file));
    }
    // Without settings nothing would name the data source, and without a manifest its files would
    // go unlisted. Either way the function stops before the target is touched.
    if (!hasSettings || !hasManifest)
        throw Error("Het document kan niet gelezen worden");
    files.push_back({embeddedFolder + "/content.xml", definition(source)});
    files.push_back({embeddedFolder + "/settings.xml", emptySettings()});
    writeZip(target, files);
}

} // namespace quendral
