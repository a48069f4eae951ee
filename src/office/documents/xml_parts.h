#pragma once

#include <pugixml.hpp>

#include <QByteArray>

namespace quendral {

struct ArchiveFile;

/// Reads an XML part of a document package, keeping its declaration and the blanks inside its texts; a part that is no
/// XML is a `FileError` naming the part.
pugi::xml_document parseXmlPart(const ArchiveFile& part);

/// The part as it goes back into the package: UTF-8, written as it stands, without indenting.
QByteArray serialisedXml(const pugi::xml_document& document);

} // namespace quendral
