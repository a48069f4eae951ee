#pragma once

// The form of the documents typed in the office: orders, delivery and return notes, invoices and credit notes.

#include "invoicing/orders/dimensions_dialog.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/sales_units.h"
#include "lib/appl/appl.h"
#include "lib/money/currency.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/f_arpx.h"
#include "schema/f_kapx.h"
#include "schema/mntpx.h"
#include "schema/praanv.h"
#include "ui/data_forms.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"

#include <array>
#include <stdexcept>
#include <type_traits>

namespace quendral {

/// The sections of a document that has no table of them: an invoice's lines stand in the standard section.
struct NoSections {};

/// What sets one kind of document apart: its tables, the fields that they all have under a prefix of their own, and
/// the defaults in which they differ. A field that a document lacks stays null.
template <class Header, class Line, class Section = NoSections>
struct DocumentTraits {
    QString caption;
    /// Made with the first form, since making it reads the header's declaration.
    const DeclaredLookupOf& lookup;
    DataFormOptions options;

    QString Header::*number, Header::*customer, Header::*currency, Header::*language;
    Date Header::*date;
    /// What new lines are proposed: an account (imputatie), a VAT code and a commission.
    QString Header::*account, Header::*vat;
    Decimal Header::*commission;
    /// That it has lines (hoofddetail); fiscal representation, under which new lines get VAT code "B".
    bool Header::*withLines, Header::*fiscal;
    /// The day it was made and who made it, and the mark of a printed document that an edit takes away.
    Date Header::*createdOn = nullptr;
    QString Header::*madeBy = nullptr;
    QString Header::*printed = nullptr;
    /// The currency's coefficient on the document's date, which a save stores.
    Decimal Header::*rate = nullptr;
    /// The kind of document (invoice or credit note) where one table holds two kinds.
    QString Header::*kind = nullptr;

    /// A line's document, its number (detail) and section, VAT code and account, and whether it prints its detail.
    QString Line::*lineDocument, Line::*lineNumber, Line::*lineSection, Line::*lineVat, Line::*lineAccount;
    bool Line::*linePrintsDetail;
    /// A last line without description and price is no line.
    QString Line::*lineDescription;
    Decimal Line::*linePrice;
    /// Where the lines are of the weighed products (aanvoer, afvoer, intern): a line's kind of product, its product,
    /// and the field that takes the product's unit, null where the line keeps its own.
    int Line::*lineProductKind = nullptr;
    QString Line::*lineProduct = nullptr;
    QString Line::*productUnit = nullptr;
    /// Where a line's article may be measured: its three sizes, their names, their multiplier and the unit of its
    /// content.
    std::array<Decimal Line::*, 3> lineSizes = {};
    std::array<QString Line::*, 3> lineSizeNames = {};
    Decimal Line::*lineMultiplier = nullptr;
    QString Line::*lineContentUnit = nullptr;
    /// The key that a line stores, its section and number after its document; after the kind of document, if any.
    QString Line::*lineKey = nullptr;
    QString Line::*lineKind = nullptr;
    /// Proposed to new lines where the document has them: the commission, and the dossier's article group.
    Decimal Line::*lineCommission = nullptr;
    QString Line::*lineGroup = nullptr;

    /// A section's document, code and description, and whether it prints prices and detail.
    QString Section::*sectionDocument = nullptr, Section::*sectionCode = nullptr, Section::*sectionName = nullptr;
    bool Section::*sectionPrintsPrices = nullptr, Section::*sectionPrintsDetail = nullptr;

    /// The total of the lines that the form shows while they are typed, where it keeps one: what the document bills
    /// for them, which may depend on its header (its currency).
    Decimal (*total)(const Header& header, const std::vector<Line>& lines) = nullptr;

    /// A new document starts in the dossier's currency; else its customer gives it one.
    bool inDossierCurrency = true;
    /// New lines take the dossier's account where the dossier fixes it (vaste imputatie).
    bool takesFixedAccount = true;
    /// New lines go into the standard section also where the dossier works with sections.
    bool standardSectionAlways = true;
    /// A new document opens on its customer's page.
    bool newOnCustomerPage = true;
    /// What the label beside the name shows of the currency.
    QString Mntpx::*currencyText = &Mntpx::mt_oms;
};

/// A document with its header, its lines and, but for an invoice, its sections. It does what all documents do when
/// one is made, checked, edited and saved; a document's own form adds its pages and the steps that only it has.
template <class Header, class Line, class Section = NoSections>
class DocumentForm : public tmqdataform {
public:
    using Traits = DocumentTraits<Header, Line, Section>;
    static constexpr bool hasSections = !std::is_same_v<Section, NoSections>;

    explicit DocumentForm(const Traits& traits)
        : tmqdataform(traits.caption, traits.lookup, traits.options), is(complete(traits))
    {
        // A line without description and price is no line: not at the end, nor a new one that "Ok" left behind.
        const auto isEmpty = [this](const Line& line) {
            return isBlank(line.*is.lineDescription) && line.*is.linePrice == 0;
        };
        lines.hoofddetail(r.*is.withLines)
            .lastlinefilter(isEmpty)
            .linefilter([isEmpty](const Line& line) { return line.isNew() && isEmpty(line); })
            .setkey([this](Line& line) { proposeLine(line); });
        if constexpr (hasSections)
            sections.setkey([this](Section& section) { section.*is.sectionDocument = r.*is.number; });
        if (is.total)
            lines.afterrequery([this] { recount(); });
    }

protected:
    const Traits& is;
    Header& r = bind<Header>();
    Lines<Line> lines{is.lineDocument, r.*is.number, is.lineNumber};
    [[no_unique_address]] std::conditional_t<hasSections, Lines<Section>, NoSections> sections = sectionLines();
    PageRef m_customerPage;
    /// The total of the lines, as `recount` left it.
    Decimal m_total;
    /// The content of the current line when its quantity field was entered.
    Decimal m_contentOnEntry;

    /// The names of the units in the document's language.
    Choices unitChoices() const
    {
        Choices rows;
        for (const QString& name : salesUnitNames(r.*is.language))
            rows.push_back({Value(name), name});
        return rows;
    }

    /// The customer's delivery addresses, by name.
    Choices addressChoices() const
    {
        Choices rows;
        for (const F_kapx& address : Cursor(F_kapx::adres).range(r.*is.customer))
            rows.push_back({Value(address.ka_cod), address.ka_nam + "  " + address.ka_str + "  " + address.ka_gem});
        std::ranges::sort(rows, {}, &Choice::text);
        return rows;
    }

    QString currencyName() const { return find(Mntpx::code, r.*is.currency).value_or(Mntpx()).*is.currencyText; }

    /// The kind of product of the current line; a line that names none is of the internal or third-party kind.
    int kindOfLine() const
    {
        const int kind = (*lines).*is.lineProductKind;
        return kind == 0 ? Soort::Intern : kind;
    }

    bool recount()
    {
        if (is.total)
            m_total = is.total(r, lines.all());
        return true;
    }

    /// The line's kind of product, and its product among the products of that kind, which gives it its description,
    /// its price for the customer and its account.
    auto& productKindChoice()
    {
        return choice((*lines).*is.lineProductKind,
                      {{Soort::Aanvoer, "Aanvoer"}, {Soort::Afvoer, "Afvoer"}, {Soort::Intern, "Intern / derden"}})
            .named("cbxProdukttype");
    }
    auto& productKey()
    {
        // A code of twenty characters shows its start where the desk beside the stations' dock is narrow.
        return key((*lines).*is.lineProduct, Praanv::lookup)
            .named("keyArt")
            .narrowsTo(10)
            .switches(
                [this] { return std::pair<Lookup, Binding>(productLookup(kindOfLine()), (*lines).*is.lineProduct); })
            .changed([this] { return takeProduct(); });
    }

    bool takeProduct()
    {
        Line& line = *lines;
        const int soort = kindOfLine();
        const Product product = productOf(soort, line.*is.lineProduct);
        line.*is.lineDescription = product.av_oms;
        if (is.productUnit)
            line.*is.productUnit = product.av_eh;
        line.*is.linePrice =
            prodPrijs({.soort = soort, .product = line.*is.lineProduct, .customer = r.*is.customer}).goods.amount;
        line.*is.lineAccount = isBlank(product.av_imp) ? r.*is.account : product.av_imp;
        return recount();
    }

    /// The dimensions that a measured article gives the current line, asked in `dialog` unless the article fixes them;
    /// true when they changed its sizes or its multiplier, and so its quantity.
    bool takeDimensions(const FormRef& dialog, const F_arpx& article)
    {
        Line& line = *lines;
        Dimensions sizes;
        for (size_t i = 0; i < sizes.size(); ++i)
            sizes[i] = line.*is.lineSizes[i];
        const LineDimensions taken = lineDimensions(dialog, article, r.*is.customer, sizes);
        const bool changed = taken.sizes != sizes || taken.multiplier != line.*is.lineMultiplier;
        for (size_t i = 0; i < sizes.size(); ++i) {
            line.*is.lineSizes[i] = taken.sizes[i];
            line.*is.lineSizeNames[i] = taken.names[i];
        }
        line.*is.lineMultiplier = taken.multiplier;
        line.*is.lineContentUnit = taken.unit;
        return changed;
    }

    /// What a new line starts with.
    void proposeLine(Line& line) const
    {
        if (is.lineKind)
            line.*is.lineKind = r.*is.kind;
        line.*is.lineDocument = r.*is.number;
        line.*is.linePrintsDetail = ms_detfak;
        if ((is.standardSectionAlways || !ms_rub) && isBlank(line.*is.lineSection))
            line.*is.lineSection = standardSection;
        if (is.lineCommission && ms_kommissie)
            line.*is.lineCommission = r.*is.commission != 0 ? r.*is.commission : ms_kom;
        if (is.lineGroup && isBlank(line.*is.lineGroup))
            line.*is.lineGroup = ms_stgr;
        line.*is.lineVat = r.*is.fiscal ? "B" : r.*is.vat;
        line.*is.lineAccount = is.takesFixedAccount && ms_vastimp ? ms_imp : r.*is.account;
        if (is.lineKey)
            line.*is.lineKey = (is.lineKind ? line.*is.lineKind : QString()) + line.*is.lineDocument +
                               line.*is.lineSection + line.*is.lineNumber;
    }

    void initvalues() override
    {
        if (is.inDossierCurrency)
            r.*is.currency = ms_munt;
        r.*is.language = "N";
        r.*is.date = today();
        if (is.createdOn)
            r.*is.createdOn = today();
        r.*is.account = ms_imp;
        r.*is.vat = ms_btw;
        r.*is.commission = ms_kom;
        r.*is.withLines = false;
        r.*is.fiscal = false;
        if (is.madeBy)
            r.*is.madeBy = appl.user;
    }

    /// The standard section is stored also without the sections page, so that the document prints with it.
    void createdetail() override
    {
        if constexpr (hasSections) {
            if (sections.count() == 0) {
                Section first;
                first.*is.sectionCode = standardSection;
                first.*is.sectionName = standardSectionName;
                first.*is.sectionPrintsPrices = first.*is.sectionPrintsDetail = true;
                sections.append(first);
            }
        }
    }

    void oncreate() override
    {
        if (is.newOnCustomerPage)
            m_customerPage.show();
    }

    void afteredit() override
    {
        if (is.printed)
            (r.*is.printed).clear();
    }

    QString controledata() override
    {
        if (isBlank(r.*is.customer))
            return translated("Er dient een klant te worden ingevuld");
        if (isBlank(r.*is.currency))
            return translated("Er dient een muntcode te worden ingevuld");
        return {};
    }

    bool beforesave() override
    {
        if (is.rate)
            r.*is.rate = PrMuntCoef(r.*is.date, r.*is.currency);
        return true;
    }

private:
    /// The traits, once they name every field that all documents have: one left out would be null.
    static const Traits& complete(const Traits& traits)
    {
        const auto all = [](auto... members) { return (... && (members != nullptr)); };
        bool named = all(traits.number, traits.customer, traits.currency, traits.language, traits.date, traits.account,
                         traits.vat, traits.commission, traits.withLines, traits.fiscal, traits.lineDocument,
                         traits.lineNumber, traits.lineSection, traits.lineVat, traits.lineAccount,
                         traits.linePrintsDetail, traits.lineDescription, traits.linePrice);
        if constexpr (hasSections)
            named = named && all(traits.sectionDocument, traits.sectionCode, traits.sectionName,
                                 traits.sectionPrintsPrices, traits.sectionPrintsDetail);
        if (traits.lineKind && !traits.kind)
            named = false;
        if (traits.lineProduct && !traits.lineProductKind)
            named = false;
        if (!named)
            throw std::logic_error("The traits of the document form '" + traits.caption.toStdString() +
                                   "' leave a field out");
        return traits;
    }

    auto sectionLines()
    {
        if constexpr (hasSections)
            return Lines<Section>{is.sectionDocument, r.*is.number, is.sectionCode};
        else
            return NoSections{};
    }
};

} // namespace quendral
