#pragma once

#include "invoicing/rules/document_lines.h"
#include "weighing/rules/products/surcharges.h"

#include "platform/db/record.h"

namespace quendral {

/// The lines of one generated document: those of an invoice (`f_dfpx`) or of a delivery note (`f_dlpx`). Lines are
/// numbered 000020, 000040 and so on, and each starts from the one written before it.
class DocumentLineWriter final : public LineWriter {
public:
    /// Invoice lines of a kind ("F" or "K") and number.
    static DocumentLineWriter invoice(const QString& kind, const QString& number);
    /// Delivery-note lines of a number, which have no section.
    static DocumentLineWriter deliveryNote(const QString& number);

    const DocumentLine& last() const override { return m_last; }
    /// Raises an error when the line numbers no longer fit their six digits.
    void write(const DocumentLine& line) override;

    /// Leaves a line number unused, as before the minimum charge.
    void skipNumber() { m_next += lineStep; }
    int linesWritten() const { return m_written; }

private:
    DocumentLineWriter(const Table& table, const QString& prefix, const QString& section, QString sectionNumber,
                       QStringList key);

    /// What a line of the table holds of what this writes: one of its fields, or none.
    struct Fields {
        const Field *doc, *nr, *nrl, *section, *det, *key, *produkttype, *art, *oms, *inhoud, *aant, *vke, *vkp, *kort,
            *transport, *btw, *imp;
    };

    const Table* m_table;
    Fields m_fields;
    FieldList m_fieldsSet;   ///< those of them that the table has, which each line sets
    QString m_sectionNumber; ///< the one standard section of an invoice; a note from weighings has none
    QStringList m_key;       ///< the document's kind and number, as the line's first fields hold them
    DocumentLine m_last;
    int m_next = lineStep;
    int m_written = 0;
};

} // namespace quendral
