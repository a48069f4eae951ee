/*
 * Lists recent weighings that carry a delivery note and lets the user send them to the order
 * system or take them off the list. The form holds the rows, and its grid edits the ticks, payload
 * and loader in them. On export, transferWeighings marks each chosen weighing and writes its
 * request, after which the list is read again from the database. The mark wg_transfer alone
 * decides whether a weighing is still offered within its week.
 */
#include "editions/pemra/delivery_notes.h"

#include "editions/pemra/form_names.h"
#include "editions/pemra/requests.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "schema/pemra_delivery_notes.h"
#include "schema/weeg.h"
#include "ui/forms.h"

namespace quendral {

std::vector<TransferRow> weighingsToTransfer()
{
    std::vector<TransferRow> rows;
    // The date bound is strict: on the 28th, a weighing of the 21st has dropped out and the 22nd
    // is the first day listed.
    const Condition due =
        col(&Weeg::wg_transfer) == false && col(&Weeg::wg_datum) > today() - 7 && col(&Weeg::wg_info9) != QString();
    for (const Weeg& wg : Cursor(Weeg::code).where(due)) {
        // wg_info9 is used as the key of the delivery note. A weighing whose text matches no
        // stored note is passed over, because the number and customer shown come from the note.
        const std::optional<Pemra_delivery_notes> note = find(Pemra_delivery_notes::code, wg.wg_info9);
        if (!note)
            continue;
        rows.push_back({.Datum = wg.wg_datum,
                        .wg_nr = wg.wg_nr,
                        .wg_code = wg.wg_code,
                        .wg_nrplaat = wg.wg_nrplaat,
                        .delivery_note = note->delivery_note,
                        .customer_name = note->customer_name,
                        .wg_netto = wg.wg_netto,
                        .wg_tarra = wg.wg_tarra});
    }
    return rows;
}

namespace {

/// Marks the weighing as sent, if nobody else holds it; false when it stays unsent.
bool markTransferred(const QString& code, bool transferred)
{
    // The weighing is read afresh inside the transaction, so the update does not write back the
    // older values that the form's list was built from.
    return transaction([&] {
        std::optional<Weeg> wg = find(Weeg::code, code);
        if (!wg)
            return false;
        // The lock is only tried. A weighing in use elsewhere gives false, and the caller must
        // then send nothing for it.
        const std::optional<Lock> lock = Lock::tryTake(*wg);
        if (!lock)
            return false;
        wg->wg_transfer = transferred;
        update(*wg);
        return true;
    });
}

} // namespace

QStringList transferWeighings(const std::vector<TransferRow>& rows)
{
    // Collects texts instead of stopping, so one refused row does not keep the following rows from
    // being handled.
    QStringList refusals;
    for (const TransferRow& row : rows) {
        if (row.Select && row.Schrappen) {
            refusals << translated("Levering %1 staat aangeduid om te exporteren en te schrappen")
                            .arg(row.delivery_note.trimmed());
        } else if (row.Select) {
            // Marked first, so that the order system never gets it twice; unmarked again when the request fails.
            if (!markTransferred(row.wg_code, true))
                continue;
            // The mark's own transaction has ended by now, so a failing request cannot roll it
            // back; it has to be cleared by a second call.
            try {
                // Padding only adds spaces: loader "3" becomes "3 ", an empty one two spaces, and
                // a delivery note longer than ten characters stays whole.
                PemraUpload(row.delivery_note.leftJustified(10), row.wg_netto, row.wg_nrplaat, row.wg_tarra,
                            row.Payload, row.Lader.leftJustified(2));
            } catch (const Error& error) {
                markTransferred(row.wg_code, false);
                refusals << error.what();
            }
        } else if (row.Schrappen) {
            // Taking a weighing off the list sets the same mark as sending it, but writes no
            // request. If the weighing is in use it stays unmarked and is listed again.
            markTransferred(row.wg_code, true);
        }
    }
    return refusals;
}

namespace {

/// "Doorsturen wegingen naar SAP": the recent weighings with a delivery note, to be sent to the order system or taken
/// off the list.
class PemraTransferForm final : public tmqform {
public:
    PemraTransferForm() : tmqform("Doorsturen wegingen naar SAP") { windowing.preferredSize = {1'000, 480}; }

private:
    std::vector<TransferRow> m_rows = weighingsToTransfer();
    tmqbrowse* m_grid = nullptr;

    Layout layout() override
    {
        // The blank entry comes first so that a chosen loader can be cleared again.
        QStringList loaders{""};
        for (int n = 1; n <= 29; ++n)
            loaders << QString::number(n);
        return Column{
            grid(m_rows,
                 {column("Verwijderen", &TransferRow::Schrappen).editable(), column("Datum", &TransferRow::Datum),
                  column("Weging", &TransferRow::wg_nr), column("Nummerplaat", &TransferRow::wg_nrplaat).width(12),
                  column("Levering", &TransferRow::delivery_note).width(12),
                  column("Klant", &TransferRow::customer_name).width(24), column("Netto", &TransferRow::wg_netto),
                  column("Tarra", &TransferRow::wg_tarra), column("Export", &TransferRow::Select).editable(),
                  column("Payload", &TransferRow::Payload).choices(QStringList{"W", "R", "DB", "C", "V"}).editable(),
                  column("Loader", &TransferRow::Lader).choices(loaders).editable()})
                .named("grdWegingen")
                .as(m_grid),
            Buttons{button("Alles selecteren", [this] { selectAll(true); }).named("btnAlles"),
                    button("Niets selecteren", [this] { selectAll(false); }).named("btnNiets"),
                    button("Exporteren", [this] { transfer(); }).named("btnExporteren").primary(),
                    button("Afsluiten", [this] { nvexit(); }).named("btnAfsluiten").cancels()}};
    }

    // Touches only the export ticks. A row that is also ticked under "Verwijderen" keeps that tick
    // and is refused on export.
    void selectAll(bool selected)
    {
        for (TransferRow& row : m_rows)
            row.Select = selected;
        refreshform();
    }

    void transfer()
    {
        // The list is read again before the messages appear, so the grid already shows what is
        // left. The rows are made anew, and ticks, payloads and loaders entered earlier are gone,
        // also for refused rows.
        const QStringList refusals = transferWeighings(m_rows);
        m_rows = weighingsToTransfer();
        refreshform();
        for (const QString& refusal : refusals)
            Dsp_Message(refusal);
    }
};

} // namespace

void registerTransferForm()
{
    // The name must be the one that the "Export SAP" button in the consultation refers to.
    registerForm<PemraTransferForm>(forms::pemra_deliverynotes_transfer);
}

} // namespace quendral
