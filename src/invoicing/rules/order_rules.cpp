/*
 * Fills and reckons the lines of an order, keeps the stock bookings in step with them and copies
 * an order to the history. A line first gets its defaults from the order in newOrderLine, after
 * which takeArticle replaces part of them with those of the chosen article. bookOrdered compares a
 * line with its earlier state and books only what changed.
 */
#include "invoicing/rules/order_rules.h"

#include "invoicing/rules/discount_matrix.h"
#include "invoicing/rules/document_lines.h"
#include "lib/customers/customer_prices.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/stock/stock_movements.h"
#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "schema/recupel.h"

namespace quendral {
namespace {

/// A VAT code that is a rate ("1" to "9"), and not a letter such as "E" export or "N" outside the EU.
bool isRateCode(const QString& code)
{
    // toInt gives 0 for text that is not a number, so "E" and "0" both fail.
    bool number = false;
    return code.trimmed().toInt(&number) != 0 && number;
}

QString inLanguage(const QString& taal, const QString& dutch, const QString& french, const QString& english,
                   const QString& german)
{
    // A missing translation falls back to Dutch, and so does a language other than "F", "E" or
    // "D".
    const QString& text = taal == "F" ? french : taal == "E" ? english : taal == "D" ? german : dutch;
    return isBlank(text) ? dutch : text;
}

/// The recycling contribution of an article, in the order's currency; none when it has no code with a rate.
std::optional<Decimal> contributionOf(const F_arpx& article, const F_hopx& order)
{
    // The article's own code goes before that of its group.
    QString code = article.ar_recupel;
    if (isBlank(code))
        code = find(F_grpx::code, article.ar_grc).value_or(F_grpx()).gr_recupel;
    if (isBlank(code))
        return std::nullopt;
    const auto rate = find(Recupel::code, code);
    // A code without a rate record gives zero instead of nothing; takeArticle leaves do_recupel as
    // it was in both cases.
    if (!rate)
        return Decimal();
    return PrMunt(today(), order.ho_mnt, rate->re_tarief).rounded(ms_prtdec);
}

void book(const F_dopx& line, Decimal quantity, const F_hopx& order)
{
    if (isBlank(line.do_art) || quantity.isZero())
        return;
    UpdVrr({.article = articleKey(line.do_grc, line.do_art),
            .quantity = quantity,
            .type = "O",
            .document = line.do_nr,
            .project = order.ho_pj,
            .salesPrice = line.do_vkp,
            .customer = order.ho_klt});
}

} // namespace

void newOrderLine(F_dopx& line, const F_hopx& order)
{
    line.do_nr = order.ho_nr;
    line.do_rnr = standardSection;
    // The key is joined from the fields as they are now, so do_det must be filled in before the
    // call.
    line.do_key = line.do_nr + line.do_rnr + line.do_det;
    line.do_afddet = ms_detfak;
    line.do_levww = order.ho_levww;
    line.do_levjj = order.ho_levjj;
    line.do_klt = order.ho_klt;
    if (ms_kommissie)
        line.do_kom = ms_kom;
    line.do_btw = order.ho_fisk ? "B" : order.ho_stbtw;
    line.do_imp = ms_vastimp ? ms_imp : order.ho_stimp;
}

void takeArticle(F_dopx& line, const F_hopx& order, const std::optional<F_arpx>& article)
{
    if (!article) {
        line.do_magazijn.clear();
        line.do_oms.clear();
        line.do_vke.clear();
        line.do_kort = 0;
        if (!ms_vastimp)
            line.do_imp = order.ho_stimp;
        line.do_btw = order.ho_stbtw;
        line.do_hoev = false;
        return;
    }
    const QString& taal = order.ho_taal;
    line.do_oms = inLanguage(taal, article->ar_omn, article->ar_omf, article->ar_ome, article->ar_omd);
    line.do_vke = inLanguage(taal, article->ar_nve, article->ar_fve, article->ar_eve, article->ar_dve);
    if (!isBlank(article->ar_imp))
        line.do_imp = article->ar_imp;
    if (const auto contribution = contributionOf(*article, order); contribution && !contribution->isZero())
        line.do_recupel = *contribution;
    line.do_magazijn = article->ar_magazijn;
    // Only a rate gives way to the article's code: with standard code "1" an article with "2"
    // makes the line "2". Otherwise the line keeps what it has, such as the "E" or "B" from
    // newOrderLine.
    if (isRateCode(order.ho_stbtw) && !order.ho_fisk)
        line.do_btw = isBlank(article->ar_btw) ? order.ho_stbtw : article->ar_btw;
    line.do_hoev = ms_hoev && article->ar_hoev;
    const QString key = articleKey(article->ar_grc, article->ar_cod);
    line.do_vkp = KlPrijsArt(order.ho_klt, key, ms_fakinc, order.ho_mnt, order.ho_dat).price;
    // The matrix can tell articles of one group apart; the other discount depends on the customer
    // and the group alone.
    line.do_kort = sysvar.kortmatrix ? KlKortMatrix(order.ho_klt, article->ar_grc, article->ar_cod)
                                     : KlKortArt(order.ho_klt, article->ar_grc);
}

Decimal orderLineQuantity(const F_dopx& line, int decimals)
{
    // A factor left at zero does not count, so 2.5 by 1.3 with the rest zero gives 3.25, and a
    // line without any sizes gives 1.
    return (ZeroIsOne(line.do_afm1) * ZeroIsOne(line.do_afm2) * ZeroIsOne(line.do_afm3) * ZeroIsOne(line.do_inhoud) *
            ZeroIsOne(line.do_verm))
        .rounded(decimals);
}

int quantityDecimals(const std::optional<F_arpx>& article)
{
    return article && !isBlank(article->ar_mtcod) ? article->ar_afr : 3;
}

Decimal bookedQuantity(const F_dopx& line)
{
    return line.do_hoev ? line.do_stuks : line.do_inhoud;
}

void bookOrdered(const F_dopx& line, const F_dopx& old, const F_hopx& order)
{
    // A change between pieces and content counts as another article, since quantities in different
    // measures cannot be subtracted.
    const bool sameArticle = line.do_grc == old.do_grc && line.do_art == old.do_art && line.do_hoev == old.do_hoev;
    if (sameArticle)
        return book(line, bookedQuantity(line) - bookedQuantity(old), order);
    // The old quantity is taken back under the old article before the new one is booked. A blank
    // old or new line has no article, so book skips that half.
    book(old, -bookedQuantity(old), order);
    book(line, bookedQuantity(line), order);
}

QString historyNumber(const F_hopx& order)
{
    // An order "001234" of 2007 becomes "07001234"; the padding keeps the year at two digits.
    return QString::number(order.ho_dat.year() % 100).rightJustified(2, u'0') + order.ho_nr;
}

void copyToHistory(const F_hopx& order)
{
    const QString number = historyNumber(order);
    F_hohpx header;
    header.copyFrom(order);
    // Set after copyFrom, which brings in the order's own number.
    header.ho_nr = number;
    insert(header);
    for (const F_dopx& line : Cursor(F_dopx::code).prefix({order.ho_nr})) {
        F_dohpx kept;
        kept.copyFrom(line);
        kept.do_nr = number;
        // Joined in the same way as in newOrderLine, but with the history number, so that the key
        // agrees with do_nr.
        kept.do_key = number + line.do_rnr + line.do_det;
        insert(kept);
    }
}

} // namespace quendral
