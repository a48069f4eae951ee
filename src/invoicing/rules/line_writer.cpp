#include "invoicing/rules/line_writer.h"

#include "invoicing/rules/document_lines.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"

namespace quendral {
namespace {

} // namespace

DocumentLineWriter::DocumentLineWriter(const Table& table, QString prefix, QString section, QString sectionNumber,
                                       QStringList key)
    : m_table(&table),
      m_prefix(std::move(prefix)),
      m_section(std::move(section)),
      m_sectionNumber(std::move(sectionNumber)),
      m_key(std::move(key))
{
}

DocumentLineWriter DocumentLineWriter::invoice(const QString& kind, const QString& number)
{
    return {tableNamed("f_dfpx"), "df_", "rnr", standardSection, {kind, number}};
}

DocumentLineWriter DocumentLineWriter::deliveryNote(const QString& number)
{
    return {tableNamed("f_dlpx"), "dl_", "rub", {}, {number}};
}

void DocumentLineWriter::write(const DocumentLine& line)
{
    if (QString::number(m_next).size() > lineDigits)
        throw Error(translated("Er is geen lijnnummer meer vrij"));
    const QString det = NullLead(m_next, lineDigits);
    Row row(*m_table);
    const auto set = [&](const QString& field, const Value& value) {
        if (m_table->findField(m_prefix + field))
            row.set(m_prefix + field, value);
    };
    if (m_prefix == "df_") {
        set("doc", m_key[0]);
        set("nr", m_key[1]);
    } else {
        set("nrl", m_key[0]);
    }
    set(m_section, m_sectionNumber);
    set("det", det);
    // An empty section keeps its six places, so that every key has the same layout.
    set("key", m_key.join("") + m_sectionNumber.leftJustified(lineDigits) + det);
    set("produkttype", line.produkttype);
    set("art", line.art);
    set("oms", line.oms);
    // A document's form edits the content, from which it works the quantity out again: both hold the quantity.
    set("inhoud", line.aant);
    set("aant", line.aant);
    set("vke", line.vke);
    set("vkp", line.vkp);
    set("kort", line.kort);
    set("transport", line.transport);
    set("btw", line.btw);
    set("imp", line.imp);
    insert(row);
    m_last = line;
    m_next += lineStep;
    ++m_written;
}

} // namespace quendral
