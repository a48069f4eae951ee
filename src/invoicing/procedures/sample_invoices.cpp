/*
 * Fills the database with invoices of random content, each with a header, one section and twenty
 * lines. It starts only when the whole number range is free, and writes each invoice in its own
 * transaction while a progress display can end the run early.
 */
#include "invoicing/procedures/sample_invoices.h"

#include "invoicing/rules/document_lines.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"

#include <QRandomGenerator>

namespace quendral {
namespace {

constexpr int first = 500;
constexpr int last = 3500;
constexpr int linesPerInvoice = 20;
// The upper bound of a draw is excluded, so customer codes run from 0 to 499, quantities from 0 to
// 49 and prices from 0 to 499.
constexpr int customers = 500;
constexpr int quantities = 50;
constexpr int prices = 500;

void writeInvoice(const QString& number, QRandomGenerator& random)
{
    F_hfpx header;
    header.hf_doc = "F";
    header.hf_nr = number;
    header.hf_klt = NullLead(random.bounded(customers), 6);
    insert(header);
    F_rfpx rubric;
    rubric.rf_doc = "F";
    rubric.rf_nr = number;
    rubric.rf_rnr = standardSection;
    insert(rubric);
    for (int line = 1; line <= linesPerInvoice; ++line) {
        F_dfpx row;
        row.df_doc = "F";
        row.df_nr = number;
        row.df_rnr = standardSection;
        row.df_det = NullLead(line * lineStep, lineDigits);
        // Joins the four fields set above, so it must come after them.
        row.df_key = row.df_doc + row.df_nr + row.df_rnr + row.df_det;
        row.df_oms = "Omschrijving van lijn " + QString::number(line).rightJustified(10);
        row.df_aant = random.bounded(quantities);
        row.df_vkp = random.bounded(prices);
        insert(row);
    }
}

} // namespace

int CreateFact()
{
    // The bounds have the same eight digits as the stored numbers. As text, "500" would sort after
    // "3500" and the range would miss.
    const QString from = NullLead(first, 8);
    const QString to = NullLead(last, 8);
    if (Cursor(F_hfpx::code).range(Key("F", from), Key("F", to)).firstRecord()) {
        Dsp_Message(translated("Er bestaan al facturen met nummers van %1 tot %2: er wordt niets aangemaakt")
                        .arg(first)
                        .arg(last),
                    MessageKind::Warning);
        return 0;
    }
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    // Both ends count: 3500 - 500 + 1 = 3001 steps.
    Progress progress(translated("Voorbeeldfacturen aanmaken"), last - first + 1);
    int made = 0;
    for (int number = first; number <= last; ++number) {
        progress.setText("FACTUUR NR -> " + QString::number(number));
        // The stop falls between two transactions, so the invoices already made stay complete and
        // the count returned matches them.
        if (!progress.step())
            break;
        transaction([&] { writeInvoice(NullLead(number, 8), random); });
        ++made;
    }
    return made;
}

} // namespace quendral
