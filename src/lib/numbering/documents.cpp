/*
 * Gives documents and their lines a number, clears lines left under a number, and finds out which
 * invoice or credit note holds one. NewDoc takes the header table from documentSeries, draws a
 * code that is free there and has CleanDoc clear it. CleanDoc follows documentLines, which says
 * where each kind of document keeps its lines. Both lists name tables, fields and indexes as text,
 * so a renaming in the schema must be repeated here.
 */
#include "lib/numbering/documents.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/document_numbering.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"

namespace quendral {
namespace {

// Ties a counter to the header table in which its numbers are looked up, through an index that is
// searched by document number. The kind is what NewDoc passes to CleanDoc; an empty one matches no
// entry of documentLines, so no lines are deleted for it.
struct NumberSeries {
    const char* counter;
    const char* table;
    const char* index;
    const char* kind = "";
};

constexpr NumberSeries documentSeries[] = {
    {"MAG", "f_magpx", "code"},     {"LVB", "f_hlpx", "code", "L"}, {"FAK", "f_hfpx", "factnr", "F"},
    {"ORD", "f_hopx", "code", "O"}, {"OFT", "f_ofhpx", "ofcod"},    {"IVF", "interventies", "code"},
    {"TBH", "tb_hoofd", "code"},
};

// Describes one table of document lines. The kinds are separated by commas and compared whole, so
// "T" does not select the table of "TB". Where kindField is set, invoices and credit notes share
// the table and the number alone is not enough: invoice 00000012 and credit note 00000012 each
// have their own lines.
struct Lines {
    const char* kinds;
    const char* table;
    const char* numberField;
    const char* kindField = nullptr;
    const char* departmentField = nullptr;
};

constexpr Lines documentLines[] = {
    {"L", "f_rlpx", "rl_lnr"},
    {"L", "f_dlpx", "dl_nrl"},
    {"R", "f_rrpx", "rr_nr"},
    {"R", "f_drpx", "dr_nr"},
    {"F,K", "f_rfpx", "rf_nr", "rf_doc"},
    {"F,K", "f_dfpx", "df_nr", "df_doc", "df_afdeling"},
    {"T", "f_dkpx", "dk_nr"},
    {"TB", "tb_detail", "tbd_nr"},
    {"O", "f_ropx", "ro_nr"},
    {"O", "f_dopx", "do_nr"},
};

/// An index of the table that begins with these fields, so that a document's lines are found without a search.
const Index* indexStartingWith(const Table& table, const QStringList& fields)
{
    for (const Index& index : table.indexes()) {
        // An index with a condition may lack some of the lines, which would then stay behind. The
        // size check also keeps the access to the segments below within bounds.
        if (!index.condition.isAlways() || index.segments.size() < std::size_t(fields.size()))
            continue;
        bool fits = true;
        for (qsizetype at = 0; at < fields.size(); ++at) {
            const Segment& segment = index.segments[at];
            // The order of the fields counts: for rf_doc and rf_nr, an index on rf_nr and then
            // rf_doc does not fit.
            fits = fits && segment.field->name == fields[at] && !segment.folded && !segment.descending;
        }
        if (fits)
            return &index;
    }
    return nullptr;
}

void removeLines(const Lines& lines, const QString& kind, const QString& number, const QString& department)
{
    const Table& table = tableNamed(lines.table);
    const QStringList key =
        lines.kindField ? QStringList{lines.kindField, lines.numberField} : QStringList{lines.numberField};
    const Index* index = indexStartingWith(table, key);
    // Without a fitting index, the whole table is read; that is slower but deletes the same lines.
    Cursor rows = index ? Cursor(*index) : Cursor(table);
    if (index)
        rows.prefix(lines.kindField ? Key(kind, number) : Key(number));
    // These conditions decide what is deleted, and the prefix above only limits what is read.
    // Without them, a table that has no fitting index would lose the lines of other documents too.
    rows.where(col(table.field(lines.numberField)) == number);
    if (lines.kindField)
        rows.where(col(table.field(lines.kindField)) == kind);
    // A blank department means the lines of all departments. Tables without a department field
    // ignore it.
    if (lines.departmentField && !isBlank(department))
        rows.where(col(table.field(lines.departmentField)) == department);
    removeAll(rows);
}

QString lineCode(qint64 number)
{
    // After 999980, the next step gives 1000000, which has seven digits and raises the error. A
    // shorter number is filled up: 40 becomes "000040".
    if (QString::number(number).size() > lineDigits)
        throw Error(translated("Er is geen lijnnummer meer vrij"));
    return NullLead(number, lineDigits);
}

/// The firm whose counter of the kind is `dagboek`, else the firm of that number.
QString firmOf(const QString& kind, const QString& dagboek, int firma)
{
    if (const auto byCounter = appl.firmWithCounter(kind, dagboek))
        return byCounter->name;
    return firma > 0 ? appl.firm(firma).name : QString();
}

} // namespace

std::optional<DocumentHolder> documentHolding(const QString& kind, const QString& number)
{
    using State = DocumentHolder::State;
    // Invoices and credit notes are searched through separate indexes, so the same number can
    // exist once as each. Any kind other than "K" is treated as an invoice.
    const Index& open = kind == "K" ? *F_hfpx::krediet : *F_hfpx::factnr;
    // Deleted headers are included because they hold their number until they are packed.
    const auto header = Cursor<F_hfpx>(open).withDeleted().range(Key(number)).firstRecord();
    const QString openFirm = header ? firmOf(kind, header->hf_dagboek, header->hf_firma) : QString();
    const Index& posted = kind == "K" ? *F_fhhpx::krediet : *F_fhhpx::factnr;
    // The history goes first: the header of a posted document may still be in the open table, and
    // would otherwise be reported as open or deleted.
    if (const auto history = Cursor<F_fhhpx>(posted).range(Key(number)).firstRecord()) {
        // A history written before it kept the firm still has the posted header beside it, until that is packed.
        const QString firm = firmOf(kind, history->fhh_dagboek, history->fhh_firma);
        return DocumentHolder{kind, number, State::Posted, firm.isEmpty() ? openFirm : firm};
    }
    if (header)
        return DocumentHolder{kind, number, header->isDeleted() ? State::Deleted : State::Open, openFirm};
    return std::nullopt;
}

bool documentNumberTaken(const QString& kind, const QString& number)
{
    return documentHolding(kind, number).has_value();
}

QString numberHeldMessage(const DocumentHolder& holder, const QString& counter)
{
    const bool credit = holder.kind == "K";
    QString document;
    switch (holder.state) {
    case DocumentHolder::State::Open:
        document = credit ? translated("kredietnota %1") : translated("factuur %1");
        break;
    case DocumentHolder::State::Deleted:
        document = credit ? translated("de geschrapte kredietnota %1") : translated("de geschrapte factuur %1");
        break;
    case DocumentHolder::State::Posted:
        document = credit ? translated("de geboekte kredietnota %1") : translated("de geboekte factuur %1");
        break;
    }
    // The inner text gets its number first. The outer arg then fills all places in one pass, so a
    // firm name that happens to contain "%1" is left as it is.
    const QString owner =
        holder.firm.isEmpty()
            ? translated("Nummer %1 is al gegeven aan %2.").arg(holder.number, document.arg(holder.number))
            : translated("Nummer %1 is al gegeven aan %2 van firma %3.")
                  .arg(holder.number, document.arg(holder.number), holder.firm);
    return owner + '\n' +
           translated("Er is geen document gemaakt en teller %1 blijft staan. De firma's nummeren in een reeks: zet "
                      "bij Firma's het laatste nummer van de teller voorbij dit nummer.")
               .arg(UT(counter));
}

QString NewDoc(const QString& counter)
{
    const auto series =
        std::ranges::find_if(documentSeries, [&](const NumberSeries& one) { return UT(counter) == one.counter; });
    // An unknown counter ends here, before anything is drawn.
    if (series == std::end(documentSeries))
        return {};
    const Index& headers = tableNamed(series->table).index(series->index);
    return transaction([&] {
        // The draw joins this transaction, so when clearing the lines fails, the number is not
        // used up either.
        const QString number =
            drawCode(counter, documentNumberDigits, [&](const QString& code) { return exists(headers, Key(code)); });
        // Lines can outlast their header; left in place, they would show up in the new document.
        CleanDoc(series->kind, number);
        return number;
    });
}

void CleanDoc(const QString& kind, const QString& number, const QString& department)
{
    transaction([&] {
        for (const Lines& lines : documentLines) {
            if (QString(lines.kinds).split(',').contains(trimRight(kind)))
                removeLines(lines, kind, number, department);
        }
    });
}

QString newDetail(const Index& index, const Key& header)
{
    // Codes are filled with zeros to one width, so their order as text is their order as numbers,
    // and the last record has the highest.
    const auto last = Cursor(index).range(header).lastRecord();
    // Counts on from the highest code, not from a multiple of 20: after "000045" comes "000065". A
    // header without lines starts at "000020".
    const qint64 highest = last ? Decimal::leading(index.segments.back().of(*last).toString()).toInt64() : 0;
    return lineCode(highest + lineStep);
}

void NrRGPX()
{
    transaction([] {
        Value day;
        qint64 number = 0;
        // Rows of the same day must follow each other, since the numbering below compares each row
        // only with the one before it.
        for (Row& row : Cursor(tableNamed("f_rgpx").index("datum")).all()) {
            // The exchange stores this row's day and returns the previous one. Two rows on one day
            // and one on the next get 20, 40 and 20.
            number = std::exchange(day, row.get("rg_dat")) == row.get("rg_dat") ? number + lineStep : lineStep;
            row.set("rg_cod", lineCode(number));
            update(row);
        }
    });
}

} // namespace quendral
