#include "invoicing/procedures/new_document.h"

#include "invoicing/procedures/document_fields.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/known_changes.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

#include <cassert>
#include <exception>

namespace quendral {
namespace {

struct Layout {
    const char* counter;
    const char* kind;
    const char* cleanKind;
    const char* header;
    const char* rubrics;
    const char* lines;
};

Layout layoutOf(MadeDocument made)
{
    switch (made) {
    case MadeDocument::DeliveryNote: return {"LVB", "", "L", "f_hlpx", "f_rlpx", "f_dlpx"};
    case MadeDocument::Invoice: return {"FAK", "F", "F", "f_hfpx", "f_rfpx", "f_dfpx"};
    case MadeDocument::CreditNote: return {"KDN", "K", "K", "f_hfpx", "f_rfpx", "f_dfpx"};
    }
    return {};
}

bool isInvoice(const Record& record)
{
    return record.table().findField(fieldPrefix(record.table()) + "doc");
}

/// The key fields of a document's rows: the kind of an invoice, then its number.
void setNumber(Record& record, const QString& numberSuffix, const QString& kind, const QString& number)
{
    if (isInvoice(record))
        setField(record, "doc", kind);
    setField(record, numberSuffix, number);
}

/// The first line number that takes more digits than a line number has.
constexpr qint64 lineNumberLimit = [] {
    qint64 limit = 1;
    for (int digit = 0; digit < lineDigits; ++digit)
        limit *= 10;
    return limit;
}();

} // namespace

QString changedMeanwhile()
{
    return translated("Dit document werd intussen op een andere post gewijzigd; er werd niets aangemaakt.");
}

NewDocument::NewDocument(MadeDocument made)
    : m_header(tableNamed(layoutOf(made).header)),
      m_rubrics(&tableNamed(layoutOf(made).rubrics)),
      m_lines(&tableNamed(layoutOf(made).lines))
{
    const Layout layout = layoutOf(made);
    m_kind = layout.kind;
    const Index& headers = m_header.table().index("code");
    m_number = drawCode(layout.counter, documentNumberDigits, [&](const QString& code) {
        // An invoice or credit note also keeps clear of the numbers of posted and deleted ones.
        return m_kind.isEmpty() ? exists(headers, Key(code)) : documentNumberTaken(m_kind, code);
    });
    CleanDoc(layout.cleanKind, m_number);
    setNumber(m_header, made == MadeDocument::DeliveryNote ? "nrl" : "nr", m_kind, m_number);
    setField(m_header, "dat", today());
    setField(m_header, "detail", true);

    const bool isNote = m_kind.isEmpty();
    m_lineKey = {.kind = isNote ? nullptr : &fieldBySuffix(*m_lines, "doc"),
                 .number = &fieldBySuffix(*m_lines, isNote ? "nrl" : "nr"),
                 .rubric = &fieldBySuffix(*m_lines, isNote ? "rub" : "rnr"),
                 .detail = &fieldBySuffix(*m_lines, "det"),
                 .key = &fieldBySuffix(*m_lines, "key")};
}

void NewDocument::madeFrom(const QString& sourceNumber, const QString& description)
{
    setField(m_header, "bonnr", sourceNumber);
    setField(m_header, "oms", description);
}

void NewDocument::writeHeader()
{
    if (m_kind.isEmpty()) {
        insert(m_header);
    } else {
        // Orders, delivery and return notes have no firm: an invoice or credit note made from one is its customer's
        // firm's, so that the accounting export of that firm takes it.
        F_hfpx header = m_header.as<F_hfpx>();
        if (header.hf_firma == 0)
            header.hf_firma = documentFirm(header.hf_klt);
        insert(header);
        m_header.assignFrom(header);
    }
    Row rubric(*m_rubrics);
    setNumber(rubric, m_kind.isEmpty() ? "lnr" : "nr", m_kind, m_number);
    setField(rubric, "rnr", standardSection);
    setField(rubric, "oms", madeSectionName);
    setField(rubric, "afdpr", true);
    setField(rubric, "afddet", true);
    setField(rubric, "afdhf", false);
    insert(rubric);
}

NewDocument::~NewDocument()
{
    // Lines are given up only with the transaction that a failure rolls back.
    assert(m_held.empty() || std::uncaught_exceptions() > 0);
}

void NewDocument::setKey(Row& line) const
{
    // A number too long for its digits is refused when the line is added.
    const QString detail = QString::number(qint64(m_added + 1) * lineStep).rightJustified(lineDigits, u'0');
    QString key;
    key.reserve(m_kind.size() + m_number.size() + standardSection.size() + detail.size());
    key.append(m_kind).append(m_number).append(standardSection).append(detail);
    if (m_lineKey.kind)
        line.set(*m_lineKey.kind, m_kind);
    line.set(*m_lineKey.number, m_number);
    line.set(*m_lineKey.rubric, standardSection);
    line.set(*m_lineKey.detail, detail);
    line.set(*m_lineKey.key, key);
}

void NewDocument::setSource(Row& line, const Record& sourceLine)
{
    const Table& source = sourceLine.table();
    if (m_source.table != &source) {
        // Order and invoice lines name their number and rubric "nr" and "rnr", note and return lines otherwise.
        const auto has = [&](const char* suffix) { return source.findField(fieldPrefix(source) + suffix) != nullptr; };
        m_source = {
            .table = &source,
            .fields = {{{&fieldBySuffix(*m_lines, "bonnr"), &fieldBySuffix(source, has("nrl") ? "nrl" : "nr")},
                        {&fieldBySuffix(*m_lines, "bonrub"), &fieldBySuffix(source, has("rnr") ? "rnr" : "rub")},
                        {&fieldBySuffix(*m_lines, "bondet"), &fieldBySuffix(source, "det")}}}};
    }
    for (const auto& [target, from] : m_source.fields)
        line.set(*target, sourceLine.get(*from));
}

void NewDocument::makeRoom() const
{
    if (qint64(m_added + 1) * lineStep >= lineNumberLimit)
        throw Error(translated("Er is geen lijnnummer meer vrij"));
}

Row NewDocument::newLine()
{
    Row line(*m_lines);
    setKey(line);
    return line;
}

Row NewDocument::newLine(const Record& sourceLine)
{
    Row line(*m_lines);
    setKey(line);
    setSource(line, sourceLine);
    return line;
}

void NewDocument::addLine(const Record& line)
{
    makeRoom();
    m_held.emplace_back(line);
    ++m_added;
}

Row& NewDocument::addLineFrom(const Record& sourceLine)
{
    makeRoom();
    Row& line = m_held.emplace_back(*m_lines);
    setKey(line);
    setSource(line, sourceLine);
    ++m_added;
    return line;
}

void NewDocument::writeLines()
{
    // A procedure writes its lines by the hundred, each with few of its fields set: the others are left to the table.
    std::vector<const Record*> lines;
    lines.reserve(m_held.size());
    for (const Row& line : m_held)
        lines.push_back(&line);
    insertEach(lines);
    m_held.clear();
}

void recheckSource(const Record& source)
{
    if (source.isNew())
        throw ConflictError(changedMeanwhile());
    // A row that nobody can have written since it was read holds what was read.
    if (holdAsRead({&source}))
        return;
    const auto now = findById(source.table(), source.rowId());
    if (!now)
        throw ConflictError(changedMeanwhile());
    if (!sameRow(source, *now))
        throw ConflictError(changedMeanwhile());
}

bool sameRow(const Record& seen, const Record& now)
{
    if (seen.isNew() || now.isNew() || seen.rowId() != now.rowId() || &seen.table() != &now.table())
        return false;
    for (const Field& one : seen.table().fields())
        if (now.getStored(one) != seen.getStored(one))
            return false;
    return true;
}

QString withoutLeadingZeros(const QString& number)
{
    bool whole = false;
    const qint64 value = number.trimmed().toLongLong(&whole);
    return whole ? QString::number(value) : number.trimmed();
}

void writeHeading(NewDocument& document, const QString& text)
{
    F_dfpx heading = document.newLine().as<F_dfpx>();
    heading.df_btw = field(document.header(), "stbtw").text();
    heading.df_oms = text;
    document.addLine(heading);
}

} // namespace quendral
