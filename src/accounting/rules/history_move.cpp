#include "accounting/rules/history_move.h"

#include "lib/money/currency.h"
#include "lib/numbering/documents.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"
#include "schema/klpx.h"

namespace quendral {
namespace {

constexpr int priceDecimals = 4;

/// Each field of the history header takes the open header's field of the same name after the prefix.
F_fhhpx historyHeader(const F_hfpx& header)
{
    F_fhhpx history;
    const std::vector<Field>& fields = history.table().fields();
    const std::vector<Field>& sources = header.table().fields();
    // Where each field is in both tables follows from their declarations alone, so it is found once.
    static const std::vector<std::pair<std::size_t, std::size_t>> pairs = [&] {
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (std::size_t at = 0; at < fields.size(); ++at) {
            const QString source = "hf_" + fields[at].name.mid(QStringLiteral("fhh_").size());
            if (const Field* own = header.table().findField(source))
                found.emplace_back(at, own - sources.data());
        }
        return found;
    }();
    for (const auto& [at, source] : pairs)
        history.set(fields[at], header.get(sources[source]));
    return history;
}

/// Whether the history holds the header of the document already. An invoice and a credit note are sought by the index
/// of their kind, whose condition names the kind itself: SQLite weighs a kind given as a value against the conditions
/// of those indexes, and would then plan the look-up anew for every document.
bool inHistory(const F_hfpx& header)
{
    if (header.hf_doc == "F")
        return exists(F_fhhpx::factnr, header.hf_nr);
    if (header.hf_doc == "K")
        return exists(F_fhhpx::krediet, header.hf_nr);
    return exists(F_fhhpx::code, header.hf_doc, header.hf_nr);
}

} // namespace

void moveToHistory(const F_hfpx& header, std::vector<F_dfpx>& lines, const DocumentTotals& totals)
{
    Klpx customer = find(Klpx::code, header.hf_klt).value_or(Klpx());
    moveToHistory(header, lines, totals, customer, RateOn(header.hf_dat, header.hf_mnt));
}

void moveToHistory(const F_hfpx& header, std::vector<F_dfpx>& lines, const DocumentTotals& totals, Klpx& customer,
                   const RateOn& toStandard)
{
    const auto move = [&] {
        if (!customer.isNew() && customer.kl_cod == header.hf_klt) {
            customer.kl_datv = header.hf_dat;
            update(customer);
        }
        // Only a move that was interrupted after writing the header finds the document in the history; a line that
        // it holds without its header is refused as a duplicate, and the document stays open.
        const bool repeated = inHistory(header);
        if (!repeated) {
            F_fhhpx history = historyHeader(header);
            history.fhh_totex = totals.excluding;
            history.fhh_totbtw = totals.vat;
            history.fhh_totin = totals.including;
            insert(history);
        }
        for (const F_dfpx& line : lines) {
            if (repeated && exists(F_fhpx::code, line.df_doc, line.df_nr, line.df_rnr, line.df_det))
                continue;
            F_fhpx history;
            if (auto article = isBlank(line.df_art) ? std::nullopt : find(F_arpx::artikel, line.df_grc, line.df_art)) {
                history.fh_akp = article->ar_akp;
                article->ar_datv = header.hf_dat;
                update(*article);
            }
            history.fh_dok = line.df_doc;
            history.fh_nrf = line.df_nr;
            history.fh_rnr = line.df_rnr;
            history.fh_det = line.df_det;
            history.fh_klt = header.hf_klt;
            history.fh_dat = header.hf_dat;
            history.fh_gro = line.df_grc;
            history.fh_art = line.df_art;
            history.fh_oms = line.df_oms;
            history.fh_aan = line.df_aant;
            history.fh_ehc = line.df_vke;
            history.fh_evv = line.df_vkp;
            history.fh_bedbf = toStandard(line.df_vkp, Exchange::ToStandard).rounded(priceDecimals);
            history.fh_omr = header.hf_omr;
            history.fh_mnt = header.hf_mnt;
            history.fh_kor = line.df_kort;
            history.fh_glkort = header.hf_glkort;
            history.fh_prkk = header.hf_kkon;
            history.fh_agent = header.hf_agent;
            history.fh_agcom = line.df_kom;
            history.fh_btw = line.df_btw;
            history.fh_hoev = line.df_hoev;
            history.fh_stuks = line.df_stuks;
            history.fh_afddet = line.df_afddet;
            history.fh_transport = line.df_transport;
            insert(history);
        }
        // The header and the lines that the caller read in this transaction are all there is of the document, but for
        // its sections: each table is marked in one statement.
        F_hfpx open = header;
        removeEach({&open});
        std::vector<Record*> written;
        for (F_dfpx& line : lines)
            written.push_back(&line);
        removeEach(written);
        removeAll(Cursor(F_rfpx::code).prefix({header.hf_doc, header.hf_nr}));
    };
    // Inside the posting's transaction a savepoint of its own would only cost: whatever fails here undoes the posting
    // of the document too. The database then keeps the pages that the move changes to undo it, in a file of its own
    // once they outgrow its memory, as the inserts of a document of ten lines do.
    if (inTransaction())
        move();
    else
        transaction(move);
}

} // namespace quendral
