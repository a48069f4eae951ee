#pragma once

#include "invoicing/rules/money.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QList>

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quendral {

struct F_hfpx;
struct F_dfpx;

// What a printed invoice or credit note shows, from the document alone: the reprint from the history builds the same
// from its own tables.

/// A line of a document, as the print reads it.
struct SourceLine {
    QString rnr{};
    QString det{};
    QString grc{};
    QString art{};
    QString oms{};
    Decimal aant{};
    QString vke{};
    Decimal vkp{};
    Decimal kort{}; ///< percent
    Decimal transport{};
    QString btw{};
    bool hoev = false; ///< counted in pieces
    Decimal stuks{};
    int alg = 0;
    Date bondat{};
    QString bonnr{};
    QString maat1{}, maat2{}, maat3{};
    Decimal afm1{}, afm2{}, afm3{};
    Decimal inhoud{};
    QString eenh{};
    /// Of the article of the line, when there is one.
    std::optional<Decimal> articleWeight{};
    Decimal recommendedPrice{};
    /// A contribution on a line has its VAT group even when it comes to nothing.
    bool groupEvenWhenZero = false;
};

/// A document to print: its header's figures and its lines.
struct DocumentSource {
    QString doc; ///< "F" or "K"
    QString nr;
    QString srt;       ///< the customer's VAT kind
    QString taal;      ///< the document's language
    Decimal glkort;    ///< global discount, percent
    Decimal kkon;      ///< cash discount, percent
    Decimal port;      ///< postage
    Decimal kas;       ///< already received
    bool fisk = false; ///< under fiscal representation: all in group "B"
    Decimal fiskbtw;
    QList<SourceLine> lines;
    /// Empties (group "L") take no global and no cash discount on an invoice; an order's summary discounts them
    /// both, a delivery note's gives them the cash discount.
    bool emptiesWithoutGlobalDiscount = true;
    bool emptiesWithoutCashDiscount = true;
};

/// The document source of an open invoice or credit note, with its lines in `f_dfpx`.
DocumentSource documentSource(const F_hfpx& header);

/// The same of a document with the lines given, such as those that its form holds while they are typed.
DocumentSource documentSource(const F_hfpx& header, const std::vector<F_dfpx>& lines);

/// The same without lines, for a caller that has them elsewhere, such as the invoice history.
DocumentSource documentSourceHeader(const F_hfpx& header);

/// How the site prints documents, and in which currency.
struct PrintRules {
    int lineDecimals = 2;              ///< of prices and transport (`ms_prtdec`)
    int documentDecimals = 2;          ///< of amounts in the document's currency
    int totalDecimals = 2;             ///< of its total
    bool pricesIncludeVat = false;     ///< `ms_fakinc`
    bool vatAfterCashDiscount = false; ///< `ms_btwber`
    QString postageVatCode{};          ///< `btwport`
    int descriptionStyle = 1;          ///< `ms_fkafd`: 1 the text, 2 the code, 3 both
    bool byDeliveryDate = false;       ///< `levdat`
    QString postageText{};             ///< in the customer's language
    /// `ms_vetk` and `ms_ivkeh`: lines in this unit print their quantity as a weight for the inspection levy.
    bool veterinaryLevy = false;
    QString weightUnit{};

    /// When the document also shows its amounts in the second currency (`ms_fk2munt`): a price converted into it,
    /// and the decimals there of prices (`ms_prtdec2`) and amounts (`ms_prtdechoofd2`).
    struct SecondCurrency {
        std::function<Decimal(Decimal)> convert;
        int lineDecimals = 2;
        int documentDecimals = 2;
    };
    std::optional<SecondCurrency> second{};
};

/// The rules of the dossier's settings for a document in this currency (`mntpx`).
PrintRules printRulesFor(const QString& currency, const QString& customerLanguage);

/// What a line of a document bills: its amount as the printed document has it, its quantity times its price (so a
/// quantity of 0 bills only its transport). Every view of a document (its form, the invoicing screen's totals, the
/// posting, the reprint, the history list, the accounting file) asks this, so that each shows what the document
/// bills.
Decimal billedLineAmount(const LineAmounts& line, const PrintRules& rules);

/// The VAT code of a document's postage: "E" within the EU, "N" outside it, else the site's code.
QString postageVatCode(const QString& customerKind, const QString& siteCode);

/// The text of the global discount's row under a document, in its language ("F", "E", else Dutch):
/// "Globale documentkorting,  5.00 %".
QString globalDiscountText(const QString& language, Decimal rate);

/// A row of what is printed.
struct PrintRow {
    QString rnr{}; ///< empty for lines, then 888888 for the global discount and 999999 for the postage
    QString det{};
    QString grc{};
    QString art{};
    QString doms{};
    Decimal aant{};
    QString vke{};
    Decimal prijs{};
    Decimal transport{};
    Decimal totprijs{};
    QString btw{};
    Decimal kort{};
    bool afdhf = true;  ///< a line of the document, not one of the two extra rows
    bool klein = false; ///< a secondary line under another: a component, or a price in the second currency
    bool afddet = true; ///< printed as a line of the document, not as a summary under them
    bool afdpr = true;  ///< its price and amount are printed
    Date levdat{};
    QString bonnr{};
    int alg = 0;
    Decimal gewicht{}; ///< for the veterinary inspection levy
    QString maat1{}, maat2{}, maat3{};
    Decimal afm1{}, afm2{}, afm3{};
    Decimal inhoud{};
    QString eenh{};
    Decimal winkel{}; ///< the article's recommended price
};

/// A VAT group: the lines of one code, in the order the lines opened them.
struct VatGroup {
    QString code{};
    QString rateText{}; ///< as the VAT list shows it, or the fiscal rate
    Decimal rate{};
    Decimal amount{}; ///< less the global discount, with the postage; including VAT when prices do
    Decimal base{};   ///< what the VAT is on; without VAT
    Decimal vat{};
    Decimal cashDiscount{};
};

/// A group for a code, with its rate: the fiscal rate for "B" under fiscal representation, else the VAT list's.
VatGroup openVatGroup(const QString& code, const DocumentSource& document);

/// Takes the global discount (not of empties, "L"), adds the postage and takes the cash discount (not of "B", "L" or
/// under fiscal representation) of a group, and works out its VAT; the discount taken is added to `globalDiscount`.
void settleVatGroup(VatGroup& group, const DocumentSource& document, const PrintRules& rules, int decimals,
                    Decimal postage, Decimal& globalDiscount);

/// The sums of the groups, without code or rate.
VatGroup totalOfVatGroups(const QList<VatGroup>& groups);

struct PrintedInvoice {
    QList<PrintRow> rows;
    QList<VatGroup> groups;
    VatGroup totals; ///< of the groups, without code or rate
    Decimal globalDiscount;
    QString postageVatCode;
    /// The same groups in the second currency, when the rules ask for them; they carry no postage.
    QList<VatGroup> secondGroups;
    VatGroup secondTotals;
    Decimal secondGlobalDiscount;
    /// What the customer owes: with VAT, less what was received at the weighbridge.
    Decimal payable;
};

/// The rows and VAT groups of a document.
PrintedInvoice printedInvoice(const DocumentSource& document, const PrintRules& rules);

} // namespace quendral
