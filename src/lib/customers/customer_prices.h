#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <optional>

namespace quendral {

// An article is named by its group of 3 characters followed by its code of 25: 28 characters.

/// "Customer price group": the customer's own, else its country's, else the standard one (`ms_klprgroep`).
QString GetKlantPrijsgroep(const QString& customer);

/// What the customer pays for an article, and where that comes from.
struct CustomerPrice {
    Decimal price;
    Decimal discount;
    int type = 0; ///< 0 the price group's, 1 the customer's special price, 2 a promotion; see `prijstype`
};

/// "Customer price of article": the special price of the customer while it is valid, else a promotion price of the
/// day, else the price of the customer's price group; less the VAT that article prices include, plus the recycling
/// contributions and VAT on request, in a currency. `customer` may be a price group of one character. The discount is
/// given with it only when `withDiscount`. Raises Error when the standard price group is no number from 1 to 9.
CustomerPrice KlPrijsArt(const QString& customer, const QString& article, bool includeVat = false,
                         const QString& currency = {}, Date date = {}, bool contributions = false,
                         bool withDiscount = false);

/// "Article promotion price" on a day; 0 when there is none, or promotions are not in use.
Decimal ArtikelPrijsPromotie(const QString& article, Date date);

/// "Customer discount of article": the customer's special discount of the article, else its discount of the article
/// group, else the group's discount for the customer's price group.
Decimal KlKortArt(const QString& customer, const QString& group, const QString& code = {}, Date date = {});

/// "Customer purchase price of article": the (net) purchase price, in a currency.
Decimal KlAkpArt(const QString& article, bool net = false, const QString& currency = {}, Date date = {});

/// The recycling contributions of an article per unit.
Decimal Get_tot_bijdrage(const QString& group, const QString& code);

/// The article's Dutch description, trimmed; empty for an unknown one.
QString getArtikel_Oms(const QString& article);

/// Remembers a price agreed with a customer in its special prices, with the two before it, when the setting
/// `ms_zelfdeprijs` asks for it and the price is not what the customer pays anyway.
void UpdKlPrijs(const QString& customer, const QString& article, Decimal price, const QString& currency = {},
                Date sold = {}, bool keepCurrency = false);

/// The last sale of an article to a customer, as `UpdLtPrijs` remembered it; the price in the standard currency.
struct LastPrice {
    Decimal price;
    Date date;
    Decimal quantity;
    Decimal discount;
};
/// What a line of an order shows as "Laatste prijs": nothing when the customer never bought the article.
std::optional<LastPrice> lastPrice(const QString& customer, const QString& article);

/// Remembers the last three prices, quantities and discounts at which a customer bought an article.
void UpdLtPrijs(const QString& customer, const QString& article, Decimal price, Decimal discount, Decimal quantity,
                const QString& currency = {}, Date sold = {}, bool keepCurrency = false);

} // namespace quendral
