/*
 * Works out the cost and sales total of articles and compositions, and copies, deletes and
 * recalculates compositions. The public calls lead to recursive helpers that start at depth 0 and
 * go one deeper for a component, until an article ends the descent or the depth limit raises.
 * Costs come by two ways: from supplier prices, which may store results in the composition's
 * lines, or from the articles' own purchase prices, which stores nothing. A call that writes a
 * composition wraps the whole recursion in one transaction.
 */
#include "lib/articles/cost_prices.h"

#include "lib/articles/compositions.h"
#include "lib/interaction/progress.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/f_lnpx.h"
#include "schema/f_sarpx.h"

#include <QDateTime>

namespace quendral {
namespace {

constexpr int groupWidth = 3;
constexpr int priceDecimals = 4;
constexpr int minutesPerHour = 60;

// Splits the joined key again: three characters of group, the rest code. Both are trimmed, so "AB
// 12", as articleKey pads it, is looked up as "AB" and "12".
std::optional<F_arpx> articleOf(const QString& article)
{
    return find(F_arpx::arcod, article.left(groupWidth).trimmed(), article.mid(groupWidth).trimmed());
}

// Takes only the supplier rows with `lar_gem` set. Gross prices go through PrLevArt too, with a
// discount of 0, so both kinds have 4 decimals.
std::vector<Decimal> supplierPrices(const F_arpx& article, bool gross)
{
    std::vector<Decimal> prices;
    for (const F_larpx& row : Cursor(F_larpx::code).prefix({article.ar_grc, article.ar_cod}))
        if (row.lar_gem)
            prices.push_back(PrLevArt(row.lar_btp, gross ? Decimal() : row.lar_kor));
    return prices;
}

Decimal average(const std::vector<Decimal>& prices)
{
    // Without prices there is nothing to divide by, and the average is 0. A price of 0 does count
    // here: 0 and 10 average to 5, while lowest() makes 10 of them.
    if (prices.empty())
        return {};
    Decimal sum;
    for (Decimal price : prices)
        sum += price;
    return sum / Decimal(static_cast<int>(prices.size()));
}

/// The lowest price that is filled in; a supplier price of 0 is no price.
Decimal lowest(const std::vector<Decimal>& prices)
{
    std::optional<Decimal> found;
    for (Decimal price : prices)
        if (price != Decimal() && (!found || price < *found))
            found = price;
    return found.value_or(Decimal());
}

QString currencyOf(const F_sarpx& line)
{
    return isBlank(line.sar_munt) ? ms_munt : line.sar_munt;
}

bool isForeign(const QString& currency)
{
    return currency != ms_munt;
}

// Adds up the lines in the standard currency, calling itself for the cost of each. A blank link
// ends the recursion: the price then comes from the article's suppliers, accessories and labour
// from the article itself. A price of -1 marks an unknown article, as 0 can be a real result.
LinkCost linkPrice(const QString& article, const QString& link, const CostOptions& options, int depth)
{
    LinkCost cost;
    if (isBlank(link)) {
        const auto found = articleOf(article);
        if (!found)
            return {.price = Decimal(-1)};
        const std::vector<Decimal> prices = supplierPrices(*found, options.gross);
        return {.price = (options.lowest ? lowest(prices) : average(prices)).rounded(priceDecimals),
                .accessories = found->ar_prtoe,
                .labour = found->ar_mont};
    }
    refuseTooDeep(depth, link);

    for (F_sarpx& line : compositionLines(link)) {
        const QString currency = currencyOf(line);
        // The sums are in the standard currency, a line's own amounts in the line's: toStandard is
        // for what is read from the line, toLine for what is written back.
        const auto toStandard = [&](Decimal amount) { return isForeign(currency) ? pc3(currency, amount) : amount; };
        const auto toLine = [&](Decimal amount) { return isForeign(currency) ? pc2(currency, amount) : amount; };
        const bool nested = !isBlank(line.sar_link);

        const LinkCost component = linkPrice(articleKey(line.sar_grc, line.sar_art), line.sar_link,
                                             {.recalculate = options.recalculate, .gross = options.gross}, depth + 1);
        Decimal price = component.price;
        // A line without composition takes the supplier price only when recalculating and when
        // there is one; an unknown article (-1) or a price of 0 leaves the price stored in the
        // line. With 11 stored and suppliers averaging 12.5, recalculating gives 12.5, otherwise
        // 11.
        if (!nested) {
            const Decimal found = price == Decimal(-1) ? Decimal() : price;
            price = options.recalculate && found != Decimal() ? found : toStandard(line.sar_akp);
        }
        price = price.rounded(priceDecimals);
        const Decimal componentAccessories = component.accessories.rounded(priceDecimals);

        (line.sar_prtoeb ? cost.accessories : cost.price) += line.sar_aant * price;
        if (nested) {
            cost.accessories += line.sar_aant * componentAccessories;
            cost.labour += line.sar_aant * component.labour;
        } else {
            // A plain line carries its own accessories and labour; those of its article are not
            // used.
            cost.accessories += line.sar_aant * toStandard(line.sar_toeb);
            cost.labour += line.sar_aant * line.sar_mon;
        }

        // Nested lines are written on every call, also without `recalculate`; plain lines only
        // when recalculating, and then just their price, since their accessories and labour were
        // the source.
        if ((options.recalculate || nested) && price >= Decimal()) {
            line.sar_akp = toLine(price);
            if (nested) {
                line.sar_toeb = toLine(componentAccessories);
                line.sar_mon = component.labour;
            }
            update(line);
        }
    }
    cost.price = cost.price.rounded(priceDecimals);
    return cost;
}

LinkCost standardPrice(const QString& article, const QString& link, bool recalculate, bool netPrices, int depth)
{
    if (isBlank(link)) {
        const auto found = articleOf(article);
        if (!found)
            return {.price = Decimal(-1)};
        const Decimal hundred(100);
        // A discount of 100 % or more leaves no gross price to go back to.
        const bool gross = !netPrices && found->ar_kort < hundred;
        // Takes the discount back out of the purchase price: 80 with a discount of 20 gives 80 /
        // 80 * 100 = 100.
        return {.price = gross ? found->ar_akp / (hundred - found->ar_kort) * hundred : found->ar_akp,
                .accessories = found->ar_prtoe,
                .labour = found->ar_mont};
    }
    refuseTooDeep(depth, link);

    LinkCost cost;
    // A working copy: the amounts filled in below serve this sum and are never written to the
    // composition.
    for (F_sarpx working : compositionLines(link)) {
        const bool nested = !isBlank(working.sar_link);
        const LinkCost component = standardPrice(articleKey(working.sar_grc, working.sar_art), working.sar_link,
                                                 recalculate, netPrices, depth + 1);
        if ((recalculate || nested) && component.price >= Decimal()) {
            working.sar_akp = component.price;
            if (nested) {
                working.sar_toeb = component.accessories;
                working.sar_mon = component.labour;
            }
        }
        // An unknown component (-1) falls back on the price in the line. A nested price is in
        // `sar_akp` by now, so it counts without `recalculate` too.
        const Decimal price = recalculate && component.price >= Decimal() ? component.price : working.sar_akp;
        (working.sar_prtoeb ? cost.accessories : cost.price) += working.sar_aant * price;
        cost.accessories += working.sar_aant * working.sar_toeb;
        cost.labour += working.sar_aant * working.sar_mon;
    }
    return cost;
}

Decimal salesTotal(const QString& link, int depth)
{
    refuseTooDeep(depth, link);
    Decimal total;
    for (const F_lnpx& line : Cursor(F_lnpx::code).prefix({link.trimmed()})) {
        // A total line adds no amount of its own, only the composition it links to, if it has one.
        if (line.ln_totaal) {
            if (!isBlank(line.ln_link))
                total += salesTotal(line.ln_link, depth + 1);
            continue;
        }
        // A quantity of 0 counts as 1. For 3 pieces at 10 with 5 % discount the line gives 30 -
        // 1.5 = 28.5; rounding waits until LinkVkp.
        const Decimal quantity = std::max(line.ln_aant, Decimal(1));
        total += quantity * line.ln_evv - quantity * line.ln_evv * line.ln_kort / Decimal(100);
    }
    return total;
}

/// "_" and nine letters and digits from the clock, the next one that no composition has, nor one that this copy
/// took before its lines were written.
QString newLinkCode(QStringList& taken)
{
    constexpr int base = 36;
    constexpr int digits = 9;
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (;;) {
        const QString code = "_" + QString::number(stamp, base).toUpper().right(digits).rightJustified(digits, u'0');
        if (!taken.contains(code) && !Cursor(F_sarpx::code).prefix({code}).firstRecord()) {
            taken << code;
            return code;
        }
        ++stamp;
    }
}

QString copyLink(const QString& link, const QString& target, const QString& source, QStringList& taken, int depth)
{
    refuseTooDeep(depth, link);
    // The code is drawn before a line stands under it, and nested copies draw theirs in between;
    // the shared `taken` keeps them from getting the same one.
    const QString code = newLinkCode(taken);
    for (const F_sarpx& line : compositionLines(link)) {
        F_sarpx copy;
        copy.copyFrom(line);
        copy.sar_cod = code;
        if (!isBlank(target)) {
            const QString from = !isBlank(source) ? source : currencyOf(line);
            copy.sar_akp = pc(from, target, line.sar_akp);
            copy.sar_toeb = pc(from, target, line.sar_toeb);
            copy.sar_munt = target;
        }
        // The copy has its own nested compositions; the source keeps its.
        if (!isBlank(line.sar_link))
            copy.sar_link = copyLink(line.sar_link, target, source, taken, depth + 1);
        insert(copy);
    }
    return code;
}

void deleteLink(const QString& link, int depth)
{
    refuseTooDeep(depth, link);
    for (F_sarpx& line : compositionLines(link)) {
        if (!isBlank(line.sar_link))
            deleteLink(line.sar_link, depth + 1);
        remove(line);
    }
}

Decimal averageCost(const QString& article, int depth)
{
    const auto found = articleOf(article);
    if (!found)
        return {};
    // Only an article with `ar_bvkp` that is not a stock article follows its composition; the
    // others are priced by their suppliers, net.
    if (!found->ar_bvkp || found->ar_voorraad)
        return average(supplierPrices(*found, false));
    refuseTooDeep(depth, found->ar_link);
    Decimal sum;
    // Each component is priced through its own article, whose `ar_link` decides how it goes on;
    // the link in the line is not followed. An unknown component adds 0, not -1.
    for (const F_sarpx& line : compositionLines(found->ar_link))
        sum += line.sar_aant * averageCost(articleKey(line.sar_grc, line.sar_art), depth + 1);
    return sum;
}

} // namespace

QString articleKey(const QString& group, const QString& code)
{
    return group.leftJustified(groupWidth, u' ') + code;
}

std::vector<F_sarpx> compositionLines(const QString& link)
{
    // All lines are read before the caller gets them, so it may update, insert or remove lines
    // while walking the list.
    return Cursor(F_sarpx::code).prefix({link.trimmed()}).all();
}

void refuseTooDeep(int depth, const QString& link)
{
    // A composition that holds itself would go on for ever.
    constexpr int deepestNesting = 32;
    // Depth starts at 0, so 33 levels are accepted and the next one raises.
    if (depth > deepestNesting)
        throw Error(translated("De samenstelling %1 bevat zichzelf").arg(link.trimmed()));
}

Decimal PrLevArt(Decimal gross, Decimal discount)
{
    return MinPercent(gross, discount).rounded(priceDecimals);
}

LinkCost LinkPrijs(const QString& article, const QString& link, const CostOptions& options)
{
    return transaction([&] { return linkPrice(article, link, options, 0); });
}

LinkCost LinkKost(Date, const QString& article, const QString& link, const CostOptions& options)
{
    return LinkPrijs(article, link, options);
}

Decimal ArtPrijs(Date date, const QString& article, std::optional<Decimal> margin)
{
    const auto found = articleOf(article);
    const LinkCost cost = LinkKost(date, article, found ? found->ar_link : QString());
    // Labour is in minutes: 90 at 40 an hour add 60. With a price of 100 and accessories of 5 that
    // makes 165, or 198 with a margin of 20.
    Decimal price = cost.price + cost.accessories + cost.labour * ms_uurkost / Decimal(minutesPerHour);
    if (margin)
        price = PlusPercent(price, *margin);
    return price.rounded(ms_prtdec);
}

Decimal ArtikelPrijs(const QString& article)
{
    return averageCost(article, 0);
}

Decimal BerekenKost(Date, const QString& article)
{
    return ArtikelPrijs(article);
}

LinkCost StLinkPrijs(const QString& article, const QString& link, bool recalculate, bool netPrices)
{
    return standardPrice(article, link, recalculate, netPrices, 0);
}

Decimal LinkVkp(const QString& link)
{
    return salesTotal(link, 0).rounded(2);
}

QString LinkCopy(const QString& link, const QString& targetCurrency, const QString& sourceCurrency)
{
    QStringList taken;
    return transaction([&] { return copyLink(link, targetCurrency, sourceCurrency, taken, 0); });
}

void LinkDel(const QString& link)
{
    transaction([&] { deleteLink(link, 0); });
}

bool UpdatePrijzen()
{
    constexpr int salesDecimals = 3;
    Cursor articles(F_arpx::code);
    const qint64 total = std::max<qint64>(articles.count(), 1);
    Progress progress(translated("Even geduld. Aanpassing prijzen ..."), total);
    qint64 done = 0;
    for (F_arpx article : articles) {
        // Each article is written on its own, so the lanes run between them and a stop keeps what was done.
        transaction([&] {
            // The cost is built from supplier prices and composition lines, not from another
            // article's `ar_akp`, so the order of the articles makes no difference.
            const LinkCost cost =
                LinkKost(today(), articleKey(article.ar_grc, article.ar_cod), article.ar_link, {.recalculate = true});
            article.ar_akp = cost.price;
            article.ar_prtoe = cost.accessories;
            article.ar_mont = cost.labour;
            // The sales price rests on `ar_gak`, not on the cost just computed: 10 with 25 % gives
            // 12.5.
            article.ar_vkp = PlusPercent(article.ar_gak, article.ar_bwp).rounded(salesDecimals);
            update(article);
        });
        ++done;
        progress.setText(translated("Even geduld. Aanpassing prijzen (%1 %)...").arg(done * 100 / total));
        if (!progress.step())
            return false;
    }
    return true;
}

} // namespace quendral
