/*
 * Works out what a customer pays for an article and remembers the prices agreed or last used.
 * KlPrijsArt gathers the group price, promotion and special price, lets the strongest win, and
 * then applies VAT, contributions and currency in a fixed order. The two updating functions call
 * it to see whether a price is worth remembering, so a change in its rules also changes what they
 * store. Stored prices come in pairs, one in the standard currency and one in the currency of the
 * sale, and older ones shift back a place with each new one.
 */
#include "lib/customers/customer_prices.h"

#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/money/vat.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/data.h"
#include "schema/artikel_promoties_detail.h"
#include "schema/artikel_promoties_header.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klkor.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lppx.h"
#include "schema/recupel.h"

namespace quendral {
namespace {

constexpr int groupWidth = 3;
constexpr int codeWidth = 25;

struct Article {
    QString group, code;
};

// "AB 123" gives group "AB" and code "123". The padding makes the cut at 3 characters hold for
// short input too, which then yields an empty code.
Article split(const QString& article)
{
    const QString padded = article.leftJustified(groupWidth + codeWidth);
    return {padded.left(groupWidth).trimmed(), padded.mid(groupWidth).trimmed()};
}

bool isPriceGroup(const QString& group)
{
    // Comparing as text works because the size is known to be 1; without that test "10" would pass
    // as well.
    return group.size() == 1 && group >= "1" && group <= "9";
}

/// A group that is none falls back to the standard one, which must be one.
int priceGroupNumber(const QString& group)
{
    if (isPriceGroup(group))
        return group.toInt();
    if (!isPriceGroup(ms_klprgroep.trimmed()))
        throw Error(translated("De standaard prijsgroep van de klanten (%1) moet een getal van 1 tot 9 zijn")
                        .arg(ms_klprgroep.trimmed()));
    return ms_klprgroep.trimmed().toInt();
}

/// A special price or discount applies up to its last day, and always without one.
bool isValidOn(const F_oprpx& row, Date date)
{
    return row.op_einddatum.isEmpty() || date <= row.op_einddatum;
}

Decimal groupPrice(const F_arpx& article, int group)
{
    // The ar_avkp price of the group goes first and 0 there means not set, so a price of 0 cannot
    // be expressed in it. Group 3 reads "ar_avkp3", then "ar_vkp3".
    const Decimal set = article.get(QString("ar_avkp%1").arg(group)).number();
    return set != Decimal() ? set : article.get(QString("ar_vkp%1").arg(group)).number();
}

Decimal standardPrice(Decimal price, const QString& currency)
{
    // An empty currency means that the price is in the standard one already. Four decimals are
    // kept for the stored price.
    return (currency.isEmpty() ? price : PrMunt(today(), currency, price, Exchange::ToStandard)).rounded(4);
}

} // namespace

// The values are tested trimmed but returned as stored, so a caller that needs a number passes
// them through priceGroupNumber. An unknown customer gets the standard group.
QString GetKlantPrijsgroep(const QString& customer)
{
    const auto kl = find(Klpx::code, customer);
    if (!kl)
        return ms_klprgroep;
    if (!kl->kl_prijsgroep.trimmed().isEmpty())
        return kl->kl_prijsgroep;
    const auto country = find(Ldpx::code, kl->kl_lnd);
    if (country && !country->ld_prijsgroep.trimmed().isEmpty())
        return country->ld_prijsgroep;
    return ms_klprgroep;
}

Decimal ArtikelPrijsPromotie(const QString& article, Date date)
{
    if (!sysvar.prijs_promoties)
        return {};
    const Article wanted = split(article);
    const Date day = date.isEmpty() ? today() : date;
    // Both end days count. When promotions overlap, the first running one in index order wins, not
    // the cheapest.
    for (const Artikel_promoties_detail& line :
         Cursor(Artikel_promoties_detail::artikel).range(Key(wanted.group, wanted.code))) {
        const auto promotion = find(Artikel_promoties_header::code, line.apd_code);
        if (promotion && promotion->ap_van <= day && day <= promotion->ap_tot)
            return line.apd_vkp;
    }
    return {};
}

Decimal KlKortArt(const QString& customer, const QString& group, const QString& code, Date date)
{
    const Date day = date.isEmpty() ? today() : date;
    // A customer of one character is itself taken as the price group, as in KlPrijsArt.
    const QString priceGroup = customer.trimmed().size() > 1 ? GetKlantPrijsgroep(customer) : customer.trimmed();
    if (!code.trimmed().isEmpty()) {
        const auto special = find(F_oprpx::code, customer, group, code);
        // A special row with discount 0 does not mean "no discount": the search goes on with the
        // group discounts.
        if (special && special->op_kort != Decimal() && isValidOn(*special, day))
            return special->op_kort;
    }
    // The article chooses which of the customer's two group discounts applies. Without a code, or
    // for an unknown article, it is the first.
    bool second = false;
    if (!code.trimmed().isEmpty()) {
        if (const auto article = find(F_arpx::artikel, group, code))
            second = article->ar_groepskorting2;
    }
    if (const auto own = find(F_klkor::groep, customer, group)) {
        const Decimal discount = second ? own->kk_kort2 : own->kk_kort;
        if (discount != Decimal())
            return discount;
    }
    // The last resort: its value is returned even when it is 0. The field is picked by number, so
    // price group 2 reads "gr_kor2".
    if (const auto articleGroup = find(F_grpx::grcod, group))
        return articleGroup->get(QString("gr_kor%1").arg(priceGroupNumber(priceGroup))).number();
    return {};
}

CustomerPrice KlPrijsArt(const QString& customer, const QString& article, bool includeVat, const QString& currency,
                         Date date, bool contributions, bool withDiscount)
{
    CustomerPrice result;
    const Date day = date.isEmpty() ? today() : date;
    const Article wanted = split(article);
    const auto found = find(F_arpx::artikel, wanted.group, wanted.code);
    if (!found)
        return result;

    // Looked up now but applied last, because it must override both the group price and a
    // promotion.
    Decimal special;
    QString group;
    if (customer.trimmed().size() > 1) {
        if (const auto row = find(F_oprpx::code, customer, wanted.group, wanted.code); row && isValidOn(*row, day))
            special = row->op_prijs;
        group = GetKlantPrijsgroep(customer);
    } else {
        group = customer.trimmed();
    }
    // Worked out even when a promotion or special price replaces it below, so a bad standard price
    // group raises its Error in those cases too.
    result.price = groupPrice(*found, priceGroupNumber(group));
    if (withDiscount)
        result.discount = KlKortArt(customer, wanted.group, wanted.code, day);
    // Replacing the whole result also clears the discount: promotion and special prices are net of
    // it. The special price comes second and so wins over a promotion.
    if (const Decimal promotion = ArtikelPrijsPromotie(article, day); promotion != Decimal()) {
        result = {promotion, {}, 2};
    }
    if (special != Decimal())
        result = {special, {}, 1};

    // The rate of a VAT code is looked up by its code.
    const Decimal rate = vatRate(found->ar_btw);
    // With prices that include VAT, 121 at a rate of 21 becomes 121 / 1.21 = 100. This applies to
    // promotion and special prices as well.
    if (ms_princl && rate != Decimal())
        result.price = result.price / (1 + rate / 100);
    // Added after VAT is taken out and before it is put on, so the contributions count as amounts
    // without VAT and bear it when it is asked for.
    if (contributions)
        result.price += Get_tot_bijdrage(wanted.group, wanted.code).rounded(2);
    if (includeVat && rate != Decimal())
        result.price = PlusPercent(result.price, rate);
    if (!currency.isEmpty())
        result.price = PrMunt(day, currency, result.price);
    // Rounded once, after the conversion, so that the steps before it do not add up rounding
    // differences.
    result.price = result.price.rounded(ms_prtdec);
    return result;
}

Decimal KlAkpArt(const QString& article, bool net, const QString& currency, Date date)
{
    const Article wanted = split(article);
    const auto found = find(F_arpx::artikel, wanted.group, wanted.code);
    if (!found)
        return {};
    const Decimal price = net ? found->ar_nakp : found->ar_akp;
    // A standard price is returned as stored; only a converted one is rounded to 2. An empty date
    // is passed on as it is, not replaced by today.
    return currency.isEmpty() ? price : PrMunt(date, currency, price).rounded(2);
}

Decimal Get_tot_bijdrage(const QString& group, const QString& code)
{
    const auto article = find(F_arpx::artikel, group.trimmed(), code.trimmed());
    if (!article)
        return {};
    const auto articleGroup = find(F_grpx::grcod, group.trimmed()).value_or(F_grpx());
    Decimal total;
    // The article's own code takes precedence for each of the two contributions separately, so one
    // may come from the article and the other from its group.
    for (const QString& contribution :
         {article->ar_recupel.isEmpty() ? articleGroup.gr_recupel : article->ar_recupel,
          article->ar_bijdrage2.isEmpty() ? articleGroup.gr_bijdrage2 : article->ar_bijdrage2}) {
        // A code without a tariff adds nothing.
        if (const auto tariff = find(Recupel::code, contribution); tariff && !contribution.isEmpty())
            total += tariff->re_tarief;
    }
    return total;
}

QString getArtikel_Oms(const QString& article)
{
    const Article wanted = split(article);
    return find(F_arpx::artikel, wanted.group, wanted.code).value_or(F_arpx()).ar_omn.trimmed();
}

void UpdKlPrijs(const QString& customer, const QString& article, Decimal price, const QString& currency, Date sold,
                bool keepCurrency)
{
    // Text no longer than the group holds no article code, so there is nothing to remember a price
    // for.
    if (!ms_zelfdeprijs || article.trimmed().size() <= groupWidth)
        return;
    const Date saleDate = sold.isEmpty() ? today() : sold;
    const Article wanted = split(article);
    const Decimal standard = standardPrice(price, currency);
    auto row = find(F_oprpx::code, customer, wanted.group, wanted.code);
    transaction([&] {
        // The price found includes an existing special price, so agreeing the same price again
        // does not push the older ones out; only the sale date moves.
        if (KlPrijsArt(customer, article, false, currency).price == price) {
            if (row) {
                row->op_datvk = today();
                update(*row);
            }
            return;
        }
        if (!row) {
            F_oprpx added;
            added.op_klt = customer;
            added.op_grc = wanted.group;
            added.op_art = wanted.code;
            added.op_prijs = standard;
            added.op_prijsvv = price;
            added.op_munt = currency;
            added.op_dat = added.op_datvk = today();
            insert(added);
            return;
        }
        // Oldest first, or the newest value would be copied into every place. Prices 10, 9 and 8
        // with a new 11 become 11, 10 and 9.
        row->op_prijs3 = row->op_prijs2;
        row->op_prijs2 = row->op_prijs;
        row->op_prijs = standard;
        row->op_prijs3vv = row->op_prijs2vv;
        row->op_prijs2vv = row->op_prijsvv;
        row->op_dat3 = row->op_dat2;
        row->op_dat2 = row->op_dat;
        row->op_dat = today();
        row->op_munt3 = row->op_munt2;
        row->op_munt2 = row->op_munt;
        // The new price came in the standard currency but the row is kept in another: its currency
        // stays and the price in it is derived. Otherwise price and currency are taken as given.
        if (keepCurrency && currency.isEmpty() && !row->op_munt.isEmpty()) {
            row->op_prijsvv = PrMunt(today(), row->op_munt, standard).rounded(4);
        } else {
            row->op_prijsvv = price;
            row->op_munt = currency;
        }
        row->op_datvk = saleDate;
        update(*row);
    });
}

std::optional<LastPrice> lastPrice(const QString& customer, const QString& article)
{
    const Article wanted = split(article);
    const auto row = find(Lppx::code, customer, wanted.group, wanted.code);
    if (!row)
        return std::nullopt;
    return LastPrice{
        .price = row->lp_prijs1, .date = row->lp_dat1, .quantity = row->lp_aant1, .discount = row->lp_kort1};
}

void UpdLtPrijs(const QString& customer, const QString& article, Decimal price, Decimal discount, Decimal quantity,
                const QString& currency, Date sold, bool keepCurrency)
{
    if (article.trimmed().size() <= groupWidth)
        return;
    const Date saleDate = sold.isEmpty() ? today() : sold;
    const Article wanted = split(article);
    // Unless the setting asks for every sale, one at the usual price and discount is not
    // remembered. Both must match for it to be skipped.
    if (!sysvar.laatsteprijs && KlPrijsArt(customer, article, false, currency).price == price &&
        KlKortArt(customer, wanted.group, wanted.code, saleDate) == discount)
        return;
    const Decimal standard = standardPrice(price, currency);
    auto row = find(Lppx::code, customer, wanted.group, wanted.code);
    transaction([&] {
        if (!row) {
            Lppx added;
            added.lp_klt = customer;
            added.lp_grc = wanted.group;
            added.lp_art = wanted.code;
            added.lp_prijs1 = standard;
            added.lp_kort1 = discount;
            added.lp_aant1 = quantity;
            added.lp_prijsvv1 = price;
            added.lp_munt1 = currency;
            added.lp_dat1 = added.lp_datvk = today();
            insert(added);
            return;
        }
        // Each field has places numbered 1 to 3. Counting down copies 2 to 3 before 1 to 2, which
        // frees place 1 for this sale; counting up would lose the value in 2.
        for (const char* field : {"prijs", "prijsvv", "munt", "aant", "kort", "dat"}) {
            for (int generation = 3; generation > 1; --generation)
                row->set(QString("lp_%1%2").arg(field).arg(generation),
                         row->get(QString("lp_%1%2").arg(field).arg(generation - 1)));
        }
        row->lp_prijs1 = standard;
        row->lp_aant1 = quantity;
        row->lp_kort1 = discount;
        row->lp_dat1 = today();
        // After the shift, place 2 holds the currency of the previous sale, which is the one to
        // keep.
        if (keepCurrency && currency.isEmpty() && !row->lp_munt2.isEmpty()) {
            row->lp_prijsvv1 = PrMunt(today(), row->lp_munt2, standard).rounded(4);
            row->lp_munt1 = row->lp_munt2;
        } else {
            row->lp_prijsvv1 = price;
            row->lp_munt1 = currency;
        }
        row->lp_datvk = saleDate;
        update(*row);
    });
}

} // namespace quendral
