/*
 * Turns generated document lines into rows of `f_dfpx` or `f_dlpx`. A factory picks the table,
 * field prefix and key parts, and the constructor looks the field names up once. One write routine
 * then serves both tables by passing over the fields that a table lacks. Each write inserts a row,
 * remembers its line for `last()` and moves the number on.
 */
#include "invoicing/rules/line_writer.h"

#include "invoicing/rules/document_lines.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"

namespace quendral {

// The writer keeps pointers to the table and its fields, so the table must outlive it.
DocumentLineWriter::DocumentLineWriter(const Table& table, const QString& prefix, const QString& section,
                                       QString sectionNumber, QStringList key)
    : m_table(&table), m_sectionNumber(std::move(sectionNumber)), m_key(std::move(key))
{
    // A name that the table lacks gives null, and only the fields found join the list that
    // `insertFields` gets with each row.
    const auto field = [&](const QString& name) {
        const Field* found = table.findField(prefix + name);
        if (found)
            m_fieldsSet.push_back(found);
        return found;
    };
    // An invoice line holds its kind and number in two fields, a note line its number in `nrl`;
    // the nulls make `write` skip the other table's fields.
    const bool invoice = prefix == "df_";
    m_fields = {.doc = invoice ? field("doc") : nullptr,
                .nr = invoice ? field("nr") : nullptr,
                .nrl = invoice ? nullptr : field("nrl"),
                .section = field(section),
                .det = field("det"),
                .key = field("key"),
                .produkttype = field("produkttype"),
                .art = field("art"),
                .oms = field("oms"),
                .inhoud = field("inhoud"),
                .aant = field("aant"),
                .vke = field("vke"),
                .vkp = field("vkp"),
                .kort = field("kort"),
                .transport = field("transport"),
                .btw = field("btw"),
                .imp = field("imp")};
}

DocumentLineWriter DocumentLineWriter::invoice(const QString& kind, const QString& number)
{
    return {tableNamed("f_dfpx"), "df_", "rnr", standardSection, {kind, number}};
}

DocumentLineWriter DocumentLineWriter::deliveryNote(const QString& number)
{
    // With a single key part, `m_key[0]` is the note's number and `m_key.value(1)` is empty.
    return {tableNamed("f_dlpx"), "dl_", "rub", {}, {number}};
}

void DocumentLineWriter::write(const DocumentLine& line)
{
    // Checked before anything is inserted: 999980 is the last number that fits, and the next,
    // 1000000, has seven digits.
    if (QString::number(m_next).size() > lineDigits)
        throw Error(translated("Er is geen lijnnummer meer vrij"));
    const QString det = NullLead(m_next, lineDigits);
    Row row(*m_table);
    const auto set = [&](const Field* field, const Value& value) {
        if (field)
            row.set(*field, value);
    };
    set(m_fields.doc, m_key[0]);
    set(m_fields.nr, m_key.value(1));
    set(m_fields.nrl, m_key[0]);
    set(m_fields.section, m_sectionNumber);
    set(m_fields.det, det);
    // An empty section keeps its six places, so that every key has the same layout.
    set(m_fields.key, m_key.join("") + m_sectionNumber.leftJustified(lineDigits) + det);
    set(m_fields.produkttype, line.produkttype);
    set(m_fields.art, line.art);
    set(m_fields.oms, line.oms);
    // A document's form edits the content, from which it works the quantity out again: both hold the quantity.
    set(m_fields.inhoud, line.aant);
    set(m_fields.aant, line.aant);
    set(m_fields.vke, line.vke);
    set(m_fields.vkp, line.vkp);
    set(m_fields.kort, line.kort);
    set(m_fields.transport, line.transport);
    set(m_fields.btw, line.btw);
    set(m_fields.imp, line.imp);
    // Every other field of a line keeps its initial value.
    insertFields(row, m_fieldsSet);
    // Reached only when the insert raised no error, so a failed line uses up no number and does
    // not become the last one.
    m_last = line;
    m_next += lineStep;
    ++m_written;
}

} // namespace quendral
