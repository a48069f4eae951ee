#pragma once

#include "invoicing/form_names.h"
#include "invoicing/procedures/document_fields.h"
#include "invoicing/procedures/new_document.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "platform/db/data.h"
#include "schema/f_dfpx.h"

#include <functional>
#include <span>

namespace quendral {

/// How an invoice or a credit note is made of a note: what it takes over and what it says of it.
template <typename Header, typename Line>
struct InvoiceOfNote {
    MadeDocument kind;
    /// The note's number, by which its lines are found.
    QString Header::*number;
    /// A line priced by the piece, and its count of pieces, which the invoice line takes over then only.
    bool Line::*byPiece;
    Decimal Line::*pieces;
    std::span<const FieldCopy> headerFields;
    std::span<const FieldCopy> lineFields;
    /// The question before anything is made, and the one whether to print it.
    QString question;
    QString printQuestion;
    /// The new document's description.
    QString description;
    /// Writes the heading lines that name the note, before its lines.
    std::function<void(NewDocument&)> headings;
};

/// After asking, makes an invoice or credit note of `note` as the form read it: the headings, then a line for each
/// of its lines; the note's header goes, its lines stay for the new lines to point to. One transaction, refused with
/// ConflictError when another workstation changed the note meanwhile. Then `made` moves the calling form on from the
/// note that is gone, and it asks whether to print and opens the invoice form on the new document. Returns its
/// number; empty when the user said No.
template <typename Header, typename Line>
QString makeInvoiceOfNote(const Header& note, const InvoiceOfNote<Header, Line>& how,
                          const std::function<void()>& made = {})
{
    const QString& source = note.*how.number;
    const std::vector<Line> seen = Cursor(Line::code).range(source).all();
    if (!confirm(how.question))
        return {};

    QString kind;
    const QString number = transaction([&] {
        claimCounters();
        recheckSource(note);
        recheckSource(seen, Cursor(Line::code).range(source).all());

        NewDocument document(how.kind);
        copyFields(note, document.header(), how.headerFields);
        document.madeFrom(source, how.description);
        document.writeHeader();
        how.headings(document);
        for (const Line& line : seen) {
            F_dfpx written = document.newLine(line).template as<F_dfpx>();
            copyFields(line, written, how.lineFields);
            if (line.*how.byPiece)
                written.df_stuks = line.*how.pieces;
            document.addLine(written);
        }
        document.writeLines();
        Header converted = note;
        remove(converted);
        kind = document.kind();
        return document.number();
    });

    if (made)
        made();
    const bool print = confirm(how.printQuestion);
    DoForm(forms::factuur, {.code = number, .documentKind = kind, .print = print});
    return number;
}

} // namespace quendral
