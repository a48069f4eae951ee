/*
 * Turns a package's XML parts into pugixml documents for editing and back into bytes for storing.
 */
#include "office/documents/xml_parts.h"

#include "platform/base/error.h"
#include "platform/io/formats/zip_archive.h"

#include <sstream>

namespace quendral {

pugi::xml_document parseXmlPart(const ArchiveFile& part)
{
    pugi::xml_document document;
    // `parse_ws_pcdata` keeps texts of blanks alone, which the default drops; pugixml copies the
    // buffer, so the document may outlive `part`.
    const auto result = document.load_buffer(part.content.constData(), size_t(part.content.size()),
                                             pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata);
    if (!result)
        throw FileError(part.path, QString("Het document kan niet gelezen worden\n") + result.description());
    return document;
}

QByteArray serialisedXml(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

} // namespace quendral
