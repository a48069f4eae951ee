#pragma once

#include "platform/db/errors.h"
#include "platform/db/record.h"
#include "platform/db/transaction.h"

#include <array>
#include <deque>
#include <vector>

namespace quendral {

/// The documents that the procedures make from others.
enum class MadeDocument { DeliveryNote, Invoice, CreditNote };

/// A document that a procedure writes inside its transaction: its number is drawn at once, the rubric and line rows
/// left under that number are deleted, and it gets the one standard section that all its lines go into. Its lines are
/// held until writeLines() writes them together, which the procedure calls before its transaction ends.
class NewDocument {
public:
    explicit NewDocument(MadeDocument kind);
    NewDocument(const NewDocument&) = delete;
    NewDocument& operator=(const NewDocument&) = delete;
    ~NewDocument();

    const QString& number() const { return m_number; }
    /// "F" or "K" for invoices and credit notes, empty for a delivery note.
    const QString& kind() const { return m_kind; }

    /// The header, empty but for its key, dated today and presented at line level, made from `source`: its number is
    /// in `bonnr`. The caller fills the rest and calls writeHeader().
    Row& header() { return m_header; }
    void madeFrom(const QString& sourceNumber, const QString& description);
    /// Inserts the header and the standard rubric.
    void writeHeader();

    /// An empty line with its key and the next line number: 000020, 000040, ...
    Row newLine();
    /// The same, carrying the source line's number, rubric and line number in `bonnr`, `bonrub` and `bondet`.
    Row newLine(const Record& sourceLine);
    /// Holds a copy of the line, to be written after those added before it. Raises Error once the line numbers run out.
    void addLine(const Record& line);
    /// Adds the line that newLine(sourceLine) makes, for the caller to fill where it is held.
    Row& addLineFrom(const Record& sourceLine);
    /// Writes the lines held, in the order they were added, in a few statements. What fails then fails the transaction.
    void writeLines();

private:
    void setKey(Row& line) const;
    void setSource(Row& line, const Record& sourceLine);
    void makeRoom() const;

    Row m_header;
    const Table* m_rubrics;
    const Table* m_lines;
    QString m_kind;
    QString m_number;
    /// The lines added, of which all but `m_held` are written.
    int m_added = 0;
    std::deque<Row> m_held;
    /// The fields of a new line's key, found once.
    struct LineKey {
        const Field* kind = nullptr;
        const Field* number;
        const Field* rubric;
        const Field* detail;
        const Field* key;
    } m_lineKey;
    /// Where a line notes its source, and where the source has them, for the last kind of source line.
    struct Source {
        const Table* table = nullptr;
        std::array<std::pair<const Field*, const Field*>, 3> fields;
    } m_source;
};

/// What a refused conversion says.
QString changedMeanwhile();

/// Raises ConflictError when another workstation changed or deleted the row since `source` was read, so that the
/// transaction around a conversion writes nothing.
void recheckSource(const Record& source);
/// Whether `now` is the row that `seen` was read from, holding what it held then.
bool sameRow(const Record& seen, const Record& now);
/// The same for the lines of a document, which must also be neither more nor fewer: `now` are the same lines, read
/// again in the transaction.
template <typename Line>
void recheckSource(const std::vector<Line>& seen, const std::vector<Line>& now)
{
    if (seen.size() != now.size())
        throw ConflictError(changedMeanwhile());
    for (std::size_t at = 0; at < seen.size(); ++at)
        if (!sameRow(seen[at], now[at]))
            throw ConflictError(changedMeanwhile());
}

/// The lines of a document as they stand in the transaction: those seen before it, taken over, when nobody can have
/// written to their table since, or else those that `read` gives, checked by recheckSource() to be the same.
template <typename Line, typename Read>
std::vector<Line> linesAgain(std::vector<Line>&& seen, const Read& read)
{
    std::vector<const Record*> rows;
    rows.reserve(seen.size());
    for (const Line& line : seen)
        rows.push_back(&line);
    if (holdAsRead(rows))
        return std::move(seen);
    std::vector<Line> now = read();
    recheckSource(seen, now);
    return now;
}

/// Writes a text line of an invoice or credit note, at its header's VAT code: the headings that say what it was made
/// of.
void writeHeading(NewDocument& document, const QString& text);

/// A number without its zeros in front, as document descriptions write it: 00000123 gives 123.
QString withoutLeadingZeros(const QString& number);

} // namespace quendral
