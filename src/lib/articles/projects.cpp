/*
 * Turns compositions into order lists and planned consumption for projects and offers, closes
 * projects and copies purchase orders. Ordering and planning both walk a composition recursively,
 * multiplying quantities on the way down, and merge what they find into rows that may already
 * exist, so a second call adds to the first. Closing and copying ask the user first, then write
 * everything in one transaction.
 */
#include "lib/articles/projects.h"

#include "invoicing/form_names.h"
#include "lib/articles/compositions.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/money/currency.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/document_numbering.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_mvpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_papx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjreg.h"
#include "schema/f_pnpx.h"
#include "schema/f_uspx.h"
#include "schema/f_vbrpx.h"
#include "schema/klpx.h"

namespace quendral {
namespace {

constexpr int orderDigits = 8;
constexpr int projectNameRoom = 30;

// Leading spaces stay, because they mean something in a joined article key: an empty group is
// three spaces before the code.
QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

/// The project or offer whose order list is filled.
struct OrderList {
    QString number;
    QString description;
};

/// Orders one line of a composition: a stock article, or a reference that is no article. False for a line that is
/// neither, whose own composition is ordered instead.
bool orderLine(const OrderList& list, const F_sarpx& line, int& counter, Decimal quantity)
{
    const QString reference = line.sar_trefcode.trimmed();
    const bool byArticle = !isBlank(line.sar_grc) || !isBlank(line.sar_art);
    if (!byArticle && reference.isEmpty())
        return false;
    const auto article =
        byArticle ? find(F_arpx::arcod, line.sar_grc, line.sar_art) : find(F_arpx::arcod, "", reference);
    // A known article that is not kept in stock is not ordered itself; the caller goes on to the
    // line's composition, and orders nothing when there is none.
    if (article && !article->ar_voorraad)
        return false;
    // Neither article nor plain reference: what the line is made of is ordered in its place.
    if (!article && !isBlank(line.sar_link))
        return false;

    // A reference that is no article stands under an empty group; an unknown article under its own code.
    const QString group = article ? line.sar_grc : QString();
    const QString code = article ? line.sar_art : (!reference.isEmpty() ? reference : line.sar_art.trimmed());
    const Decimal wanted = line.sar_aant * quantity;
    // One row per article and list: a repeat only raises the quantity, draws no new line code, and
    // leaves the description and supplier of the first line as they are.
    if (auto row = find(F_papx::artikel, list.number, group, code)) {
        increment(*row, &F_papx::pa_aant, wanted);
        return true;
    }
    counter += lineStep;
    F_papx row;
    row.pa_pj = list.number;
    row.pa_code = NullLead(counter, lineDigits);
    row.pa_grc = group;
    row.pa_art = code;
    row.pa_oms = line.sar_omn;
    row.pa_aant = wanted;
    row.pa_lev1 = article ? article->ar_lev : QString();
    row.pa_omspj = list.description.left(projectNameRoom);
    insert(row);
    return true;
}

// Quantities multiply with each level: for 2 pieces of a composition, a line of 3 that holds a
// line of 4 orders 2 * 3 * 4 = 24. Only lines that orderLine refuses are opened up, so a stock
// article with a composition is ordered whole.
void order(const OrderList& list, const QString& link, int& counter, Decimal quantity, int depth)
{
    refuseTooDeep(depth, link);
    for (const F_sarpx& line : compositionLines(link))
        if (!orderLine(list, line, counter, quantity) && !isBlank(line.sar_link))
            order(list, line.sar_link, counter, line.sar_aant * quantity, depth + 1);
}

void orderAll(const OrderList& list, const QString& link, int& counter, Decimal quantity)
{
    // The counter is the caller's only once all that it numbered has been written.
    int drawn = counter;
    transaction([&] { order(list, link, drawn, quantity, 0); });
    counter = drawn;
}

// The purchase price of a line; a blank currency means the standard one, which needs no
// conversion.
Decimal inStandardCurrency(const F_sarpx& line)
{
    const QString currency = isBlank(line.sar_munt) ? ms_munt : line.sar_munt;
    return currency == ms_munt ? line.sar_akp : pc3(currency, line.sar_akp);
}

void plan(const QString& link, Decimal quantity, const QString& project, int depth)
{
    refuseTooDeep(depth, link);
    for (const F_sarpx& line : compositionLines(link)) {
        // Unlike in ordering, a line with a composition is always replaced by its parts, even when
        // its article is kept in stock.
        if (!isBlank(line.sar_link)) {
            plan(line.sar_link, quantity * line.sar_aant, project, depth + 1);
            continue;
        }
        const QString reference = trimmedRight(line.sar_trefcode);
        // A line that names neither a reference nor an article, such as a line of text, has no
        // consumption.
        if (reference.isEmpty() && isBlank(line.sar_grc) && isBlank(line.sar_art))
            continue;
        // A reference goes before the article. Otherwise the key is group and code joined, the
        // group padded: "AB" and "12" give "AB 12".
        const QString key = !reference.isEmpty() ? reference : trimmedRight(articleKey(line.sar_grc, line.sar_art));
        const Decimal wanted = line.sar_aant * quantity;

        auto row = find(F_vbrpx::code, project, key);
        if (!row) {
            F_vbrpx added;
            added.vb_pj = project;
            added.vb_art = key;
            added.vb_voorzien = wanted;
            added.vb_oms = line.sar_omn;
            added.vb_akppj = inStandardCurrency(line).rounded(2);
            insert(added);
            continue;
        }
        // The average is weighted by quantity: 10 at 12 added to 20 planned at 9 gives (120 + 180)
        // / 30 = 10. A line without a price leaves the average alone and only adds its quantity.
        if (!line.sar_akp.isZero()) {
            const Decimal average = ((inStandardCurrency(line) * wanted + row->vb_akppj * row->vb_voorzien) /
                                     std::max(wanted + row->vb_voorzien, Decimal(1)))
                                        .rounded(2);
            // An average of 0 is no price: the line's own stands in for it.
            row->vb_akppj = !average.isZero() ? average : line.sar_akp;
        }
        // Only now, since the average above needs the quantity planned before this line.
        row->vb_voorzien += wanted;
        if (!isBlank(line.sar_omn))
            row->vb_oms = line.sar_omn;
        update(*row);
    }
}

} // namespace

void Bestel(const F_pjhpx& project, const QString& link, int& counter, Decimal quantity)
{
    orderAll({project.ph_nr, project.ph_oms}, link, counter, quantity);
}

// An offer's rows go into the same table as a project's, in the same field, under the offer's
// number.
void OffBestel(const F_ofhpx& offer, const QString& link, int& counter, Decimal quantity)
{
    orderAll({offer.oh_nr, offer.oh_oms}, link, counter, quantity);
}

void BerVerbr(const QString& link, Decimal quantity, const QString& project)
{
    transaction([&] { plan(link, quantity, project, 0); });
}

void PjVerbr(const QString& project)
{
    openForm(forms::verbruik, {project});
}

bool PjAfSluit(const QString& project)
{
    if (!confirm(translated("Wenst u Zeker dit project af te sluiten ?")))
        return false;
    auto found = find(F_pjhpx::code, project);
    if (!found)
        return false;
    // Does not wait for another holder. The lock lives until the function returns, so it covers
    // the transaction below.
    const auto lock = Lock::tryTake(*found);
    if (!lock) {
        Dsp_Message(translated("Project is momenteel in gebruik"), MessageKind::Warning);
        return false;
    }
    // The record was read before the lock was held; reading it again picks up what another
    // workstation saved in between, which would else be missing from the register.
    reread(*found);
    transaction([&] {
        F_pjreg closed;
        closed.copyFrom(*found);
        // The address is copied into the register, so a later change to the customer does not
        // alter the closed project.
        if (const auto customer = find(Klpx::code, found->ph_klt)) {
            closed.ph_klstraat = customer->kl_str;
            closed.ph_klpnr = customer->kl_pnr;
            closed.ph_klwpl = customer->kl_wpl;
        }
        closed.ph_datsluit = today();
        // Both in one transaction, so that the project is not left in both tables or in neither.
        insert(closed);
        remove(*found);
    });
    return true;
}

QString CopyBest(const QString& order)
{
    if (!confirm(translated("Wenst u zeker deze bestelling te copieren")))
        return {};
    const auto source = find(F_bshpx::bhnr, order);
    if (!source)
        return {};
    return transaction([&] {
        // The test tells drawCode which numbers already belong to an order.
        const QString number =
            drawCode("BST", orderDigits, [](const QString& code) { return exists(F_bshpx::bhnr, code); });
        F_bshpx header;
        header.copyFrom(*source);
        header.bh_nr = number;
        header.bh_dat = {};
        header.bh_datc = today();
        header.bh_afroepnr = 0;
        header.bh_afboek = false;
        header.bh_detail = false;
        header.bh_interv = {};
        header.bh_klacht = {};
        insert(header);

        // The number was only tested against order headers; lines that still stand under it
        // without one would otherwise join the copy.
        removeAll(Cursor(F_bsdpx::code).prefix({number}));
        for (const F_bsdpx& line : Cursor(F_bsdpx::code).prefix({order})) {
            F_bsdpx copy;
            copy.copyFrom(line);
            copy.bd_nr = number;
            // Everything that tells of the source's progress is emptied, so the copy starts as a
            // fresh order; what is not named here is taken over.
            copy.bd_gelev = copy.bd_afgeroepen = copy.bd_gefact = copy.bd_nufact = {};
            copy.bd_geannul = copy.bd_factprijs = copy.bd_nugelev = {};
            copy.bd_annul = copy.bd_afb = false;
            copy.bd_facstat = copy.bd_faktnr = copy.bd_intern = copy.bd_intdet = {};
            copy.bd_datlev = copy.bd_datfact = {};
            insert(copy);
        }
        return number;
    });
}

Decimal PNKp(const QString& code, const QString& person)
{
    const auto work = find(F_pnpx::code, code);
    const auto who = find(F_uspx::code, person);
    if (!work || !who)
        return {};
    // Levels 2 to 5 have their own rate; any other value, blank included, gets the general
    // `us_kp`.
    const QString level = work->pn_kwalif.trimmed();
    return level == "2"   ? who->us_kp2
           : level == "3" ? who->us_kp3
           : level == "4" ? who->us_kp4
           : level == "5" ? who->us_kp5
                          : who->us_kp;
}

} // namespace quendral
