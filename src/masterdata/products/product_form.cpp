/*
 * Builds the three product forms from one class and registers each with its search window.
 * ProductFormTraits holds the texts and lookups that differ, while its `soort` decides which
 * controls and pages appear. Fields are addressed through ProductRow under the names of Product,
 * so the same layout code serves three tables with different field names. The prices and discounts
 * come from ProductTerms, and the stock page is present only where the edition has the extension
 * for it. Selecting a record makes that page count its stock again.
 */
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/products/product_places.h"
#include "masterdata/products/product_terms.h"
#include "masterdata/products/products.h"
#include "masterdata/products/stock_page.h"
#include "schema/codes/weighing.h"
#include "schema/factuur_toeslagen.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/produkt_berekening.h"
#include "schema/produkt_categorie.h"
#include "schema/produkt_recept.h"
#include "schema/produkt_selecties.h"
#include "schema/produkt_voorwaarden.h"
#include "schema/prttkt.h"
#include "schema/rkpx.h"
#include "schema/silo.h"
#include "schema/stroom.h"
#include "ui/data_forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// The room for a code, in characters; the same for all keys, so that their descriptions line up.
constexpr int codeWidth = 10;

/// The names and texts in which the three product forms differ.
struct ProductFormTraits {
    // One of the `Soort` values. It selects the controls on the form, the translation of field
    // names and the product table that the price and discount lines belong to.
    int soort;
    DeclaredLookupOf lookup;
    QString caption;
    QString keyCaption;
    int keyLength;
    FormRef afdform;
    QString pricesPage, discountsPage, settingsPage;
};

/// The general (produkt), incoming (aanvoer) or outgoing (afvoer) products.
class ProductForm final : public tmqdataform {
public:
    explicit ProductForm(const ProductFormTraits& traits)
        : tmqdataform(traits.caption, traits.lookup, {.printing = {.afdform = traits.afdform}}), m_traits(traits)
    {
        // The stock page exists only with this extension, so layout() and record_selected() must
        // test `m_stock` before use. It receives `m_dataPage` by reference, before dataPage() has
        // filled that in.
        if (extension(places::productStockPage))
            m_stock.emplace(*this, r, m_dataPage);
    }

private:
    // The order of these members matters, since C++ initialises them as declared: `r` reads
    // `m_traits.soort`, and `m_terms` takes `r`. `m_dataPage` stands before `m_stock`, which
    // refers to it, and so also outlives it.
    ProductFormTraits m_traits;
    ProductRow r{bindRow(), m_traits.soort};
    ProductTerms m_terms{*this, r};
    PageRef m_dataPage;
    std::optional<StockPage> m_stock;

    bool isGeneral() const { return r.soort == Soort::Intern; }
    bool isOutgoing() const { return r.soort == Soort::Afvoer; }

    Layout layout() override
    {
        // The mask has one "!" per character of the code: a key length of 10 gives ten of them,
        // and the incoming and outgoing products get twenty.
        Control& code = masterKey(m_traits.keyCaption, r[&Product::av_code]).mask(QString(m_traits.keyLength, u'!'));
        Pages pages{dataPage(), Page{m_traits.pricesPage, m_terms.customerPrices()}};
        // Also without their page, the discounts are deleted with the product.
        pages.add(Page{m_traits.discountsPage, m_terms.siteDiscounts()}.onlyIf(sysvar.klantprijzen));
        pages.add(settingsPage()).add(invoicingPage());
        if (isOutgoing())
            pages.add(qualityPage());
        // StockPage adds its page last, and its own fields edit the same record as the other
        // pages.
        if (m_stock)
            pages.add(m_stock->layout());
        return Column{code, pages};
    }

    Layout dataPage()
    {
        // The key is made ahead of the column that holds it, because it may still need the fill
        // below. It is placed as the first of the references.
        tmqkeyinput& stream = codeKey(&Product::av_stroom, Stroom::lookup);
        // Choosing a stream also fills `av_proms` on incoming and outgoing products. General
        // products skip this, so for them the field is never addressed here; ProductRow requires
        // that the table has the field asked for.
        if (!isGeneral())
            stream.fills(r[&Product::av_proms]);
        const Column common{
            field("$_term.omschrijving", r[&Product::av_oms]),
            Across{field("$_term.prijs", r[&Product::av_prijs]).unit("/"),
                   choice("", r[&Product::av_eh], lists::tArtikelPrijsEenheid)},
            memo("Informatie", r[&Product::av_info]),
            field(sysvar.weeg_veld_fostpluscode, r[&Product::av_vedizizu]),
            field(r[&Product::av_codeext]),
            isGeneral() ? generalFields() : incomingAndOutgoingFields(),
        };
        // An empty Layout stands in for a control that a kind of product lacks. The silo is left
        // out for general products, and the flags appear for outgoing ones only.
        const Column references{
            stream,
            codeKey("$_term.selecties", &Product::av_selectie, Produkt_selecties::lookup),
            codeKey("$_term.recept", &Product::av_recept, Produkt_recept::lookup),
            codeKey("$_term.voorwaarden", &Product::av_voorwaarden, Produkt_voorwaarden::lookup).mask("999999"),
            codeKey("$_term.berekening", &Product::av_berekening_netto, Produkt_berekening::lookup),
            isGeneral() ? Layout() : codeKey("$_term.silo", &Product::av_silo, Silo::lookup).dataform(forms::siloqerna),
            isOutgoing() ? outgoingFlags() : Layout(),
        };
        // as() ties the page to `m_dataPage`, through which StockPage brings this page to the
        // front when its own page cannot be used.
        return Page{"&Gegevens", Columns{common, references}}.named("pageGegevens").as(m_dataPage);
    }

    Layout generalFields()
    {
        // These two fields are bound straight to Produkt members, without the translation of names
        // that `r[...]` does. They therefore belong on the general form only, whose record is a
        // `produkt`.
        return Column{field({r.record, &Produkt::pro_voorr}).readOnly(),
                      choice("$_term.berekening produktie", {r.record, &Produkt::pro_berekening},
                             {{"0", "Niet tonen"}, {"1", "Produktie - afvoer"}, {"2", "Aanvoer - afvoer"}})};
    }

    Layout incomingAndOutgoingFields()
    {
        // The choices are rows of the category table, stored by `pc_code` and shown by
        // description. A product may have no category.
        return choice("Categorie", r[&Product::av_categorie],
                      rowsOf(&Produkt_categorie::pc_code, &Produkt_categorie::pc_omschrijving))
            .allowEmpty();
    }

    Layout outgoingFlags()
    {
        // The invoicing page has a check on `av_geenfact` too, so on an outgoing product the field
        // has two controls. This one carries a name of its own to tell them apart.
        return Column{check("Produkt betoncentrale", r[&Product::av_beton]),
                      check(r[&Product::av_geenfact]).named("chkGeenFacturatie"),
                      check("Qerna gekeurd", r[&Product::av_qerna_gekeurd]),
                      check("Gegevens niet importeren", r[&Product::av_geen_import])};
    }

    Layout settingsPage()
    {
        // The print settings are offered only when `newinstprt` is on. The choice of firm does not
        // depend on it.
        Page page{m_traits.settingsPage,
                  choice("Afdrukinstellingen", r[&Product::av_instprt], rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
                      .allowEmpty()
                      .onlyIf(sysvar.newinstprt),
                  choice("$_term.firma", r[&Product::av_firma], firmChoices).allowEmpty(),
                  check("Afdruk logo 1", r[&Product::av_logo1]), check("Afdruk logo 2", r[&Product::av_logo2])};
        // Two conditions must hold: the touchscreen setting is on and the product is not a general
        // one.
        if (!isGeneral() && sysvar.touchscreen)
            page.add(check("Tonen op Touchscreen", r[&Product::av_touchscreen]));
        page.add(check("Produkt buiten gebruik", r[&Product::av_buiten_gebruik]));
        // Outgoing products have this same check among the flags on their data page. Adding it
        // here for incoming ones only keeps it from appearing twice on one form.
        if (r.soort == Soort::Aanvoer)
            page.add(check("Qerna gekeurd", r[&Product::av_qerna_gekeurd]));
        return page;
    }

    Layout invoicingPage()
    {
        return Page{"Facturatie", codeKey("$_term.rekeningnr", &Product::av_imp, Rkpx::lookup).dataform({}),
                    check(r[&Product::av_geenfact]),
                    choice("$_term.btw", r[&Product::av_btw], lists::tbtw).allowEmpty(),
                    codeKey("$_term.toeslag", &Product::av_toeslag, Factuur_toeslagen::lookup).dataform({})};
    }

    Layout qualityPage()
    {
        return Page{"Qerna",
                    field("Mechanische weerstand", r[&Product::av_weerstand_mechanisch]),
                    field("Weerstand tegen brandstof", r[&Product::av_weerstand_brandstof]),
                    field("Weerstand tegen ontdooiing", r[&Product::av_weerstand_ontdooiing]),
                    field("Affiniteit bitumen-aggregaat", r[&Product::av_affiniteit]),
                    field("Toevoegsels", r[&Product::av_toevoegsels])};
    }

    tmqkeyinput& codeKey(const QString& caption, Operand code, const Lookup& lookup)
    {
        return key(caption, r[code], lookup).width(codeWidth);
    }
    // For a key without an explicit caption. Both overloads set the same width, which keeps the
    // descriptions beside the keys aligned.
    tmqkeyinput& codeKey(Operand code, const Lookup& lookup) { return key(r[code], lookup).width(codeWidth); }

    void record_selected() override
    {
        // The stock is not stored, so it has to be counted for every record that is selected;
        // otherwise the page would go on showing the figures of the previous product.
        if (m_stock)
            m_stock->compute();
    }
};

// T is deduced from `byName` alone, the index of the product's own table.
template <class T>
void registerProduct(const ProductFormTraits& traits, const QString& searchCaption, const QString& regfrm,
                     IndexOf<T> byName)
{
    // The lambdas run after registerProduct() has returned, when the temporary traits and captions
    // of the caller are gone. They must therefore capture by value.
    registerForm(traits.lookup.dataform(), [traits] { return std::make_unique<ProductForm>(traits); });
    registerSearch(traits.lookup.opzform(), [=] {
        const KeyIndex& byCode = traits.lookup->mainindex;
        // simplified() trims the text and turns each run of white space, line breaks included,
        // into one space. A memo of "wet", a line break and "sand" becomes "wet sand" and fits on
        // a single row.
        const auto information = [](const Row& product) { return asProduct(product).av_info.simplified(); };
        // The description column shows the first field of the name index and sorts by that index,
        // so what is shown and what is sorted cannot diverge. The information column is left out
        // for general products.
        return ColumnSearch{
            .caption = searchCaption,
            .index = byCode,
            .regfrm = regfrm,
            .columns = {column("Produktomschrijving", *byName->segments.front().field).order(byName),
                        column("Code", *traits.lookup),
                        column("Informatie", information).width(40).onlyIf(traits.soort != Soort::Intern)}};
    });
}

} // namespace

void registerProducts()
{
    declarePlace(places::productStockPage);
    registerProduct({Soort::Intern, Produkt::lookup, "Produkten", "Produkt code", 10, forms::prtprod, "&Klantenprijzen",
                     "Kortingen &Werf", "&Afdruk & instellingen"},
                    "Opzoeken produkten", "SRPROD", Produkt::naam);
    registerProduct({Soort::Aanvoer, Praanv::lookup, "Aanvoer produkten", "Aanvoercode", 20, forms::prtaanvoer,
                     "&Klanten prijzen", "Kortingen &werf", "&Afdruk & instellingen"},
                    "Opzoeken produkten aanvoer", "SRAANV", Praanv::oms);
    registerProduct({Soort::Afvoer, Prafvoer::lookup, "Afvoer produkten", "Afvoercode", 20, forms::prtafvoer,
                     "&Klantenprijzen", "Kortingen &Werf", "&Afdruk & instellen"},
                    "Opzoeken produkten afvoer", "SRAFVR", Prafvoer::oms);
}

} // namespace quendral
