#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>
#include <optional>

namespace quendral {

// The cost price of articles and of compositions ("links"): an article may be composed of other articles, whose
// lines may stand for a composition of their own. An article is named by its group and code joined, as "BOU" +
// "PLAAT", the group taking three characters.

/// A cost, with the accessories (toebehoren) and the minutes of labour (montage) that go with it.
struct LinkCost {
    Decimal price;
    Decimal accessories;
    Decimal labour;
};

/// How LinkPrijs takes the supplier prices and the components.
struct CostOptions {
    /// Compute the components anew, and store what was found in the composition's lines.
    bool recalculate = false;
    /// The suppliers' gross prices, without their discounts.
    bool gross = false;
    /// The lowest supplier price in place of their average; a price of 0 counts as none.
    bool lowest = false;
};

/// A supplier's net price: the gross price less the discount, to 4 decimals.
Decimal PrLevArt(Decimal gross, Decimal discount);

/// The cost of an article from its supplier prices, or of a composition from its components. An unknown article
/// without composition costs -1. Recalculating writes the prices found into the lines, in one transaction.
LinkCost LinkPrijs(const QString& article, const QString& link, const CostOptions& options = {});
/// The same; the date plays no part.
LinkCost LinkKost(Date date, const QString& article, const QString& link, const CostOptions& options = {});

/// A sales price: the cost of the article or its composition, its accessories and its labour at `ms_uurkost` an
/// hour, with the margin on top, to `ms_prtdec` decimals.
Decimal ArtPrijs(Date date, const QString& article, std::optional<Decimal> margin = {});

/// The average supplier price of an article; for one whose cost follows its composition, the sum of its components'
/// own. 0 for an unknown article.
Decimal ArtikelPrijs(const QString& article);
Decimal BerekenKost(Date date, const QString& article);

/// The standard cost from the articles' own purchase prices, net or gross; nothing is stored.
LinkCost StLinkPrijs(const QString& article, const QString& link, bool recalculate = false, bool netPrices = true);

/// The sales total of a composition's sales lines, to 2 decimals.
Decimal LinkVkp(const QString& link);

/// Copies a composition with all that it holds, optionally with its prices in another currency. Returns the new code.
QString LinkCopy(const QString& link, const QString& targetCurrency = {}, const QString& sourceCurrency = {});
/// Deletes a composition with all that it holds.
void LinkDel(const QString& link);

/// Recomputes the cost of every article from its supplier prices or its composition, and its sales price from its
/// global purchase price and margin, with progress. False when the user stopped it; what was done stays.
bool UpdatePrijzen();

} // namespace quendral
