/*
 * Gives products from three tables one common shape, that of the incoming products. productTable()
 * picks the table for a weighing kind, findProduct() gets the row by its code, and asProduct()
 * converts it, renaming the fields of a general product on the way. The lookups of single
 * attributes build on productOf(), which returns a blank product for an unknown code, so they need
 * no test for a missing one. The text builders for selections and product lines join several rows
 * or fields with line breaks.
 */
#include "weighing/rules/products/product.h"

#include "lib/text/characters.h"
#include "lib/text/numbers.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/produkt_berekening.h"
#include "schema/produkt_categorie.h"
#include "schema/produkt_recept.h"
#include "schema/produkt_selecties.h"
#include "schema/produkt_voorwaarden.h"
#include "schema/silo.h"
#include "schema/weeg.h"
#include "schema/weeg_produkten.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {
namespace {

/// Where a field of `produkt` stands in a Product, if anywhere. All but these differ in their prefix only.
const Field* counterpartOf(const Field& general)
{
    // By the general rule the part after the first underscore is kept, so `pro_x_y` becomes
    // `av_x_y`. A renamed column on either side needs an entry here, or its value is dropped
    // without an error.
    static const QHash<QString, QString> renamed{
        {"pro_cod", "av_code"}, {"pro_naam", "av_oms"}, {"pro_logo", "av_logo1"}};
    return Product::staticTable().findField(renamed.value(general.name, "av_" + general.name.section(u'_', 1)));
}

Product fromGeneral(const Record& row)
{
    // Built on the first call and kept for the rest of the run, so converting a row costs no
    // search by name. The pointers refer to fields of the static tables, which therefore must not
    // move.
    static const auto counterparts = [] {
        std::vector<std::pair<const Field*, const Field*>> pairs;
        for (const Field& general : Produkt::staticTable().fields()) {
            if (const Field* field = counterpartOf(general))
                pairs.emplace_back(&general, field);
        }
        return pairs;
    }();
    Product product;
    // Fields of Product that no general field maps to keep their blank value.
    for (const auto& [general, field] : counterparts)
        product.set(*field, row.get(*general));
    return product;
}

/// A field of the row that a code refers to; blank when there is none.
template <typename T, typename Member>
Value referred(const QString& code, Member T::*member)
{
    return rowOf<T>(code).getPadded(fieldOf(member));
}

QString columnOf(const Weeg_produkten& line, ProductLineColumn column)
{
    switch (column) {
    case ProductLineColumn::Code: return line.wp_produkt;
    // Product lines refer to general products, so the name is looked up in `produkt`, whatever
    // kind the weighing is.
    case ProductLineColumn::Name: return productOf(Soort::Intern, line.wp_produkt).av_oms;
    case ProductLineColumn::Quantity: return xSTR(line.wp_aantal);
    case ProductLineColumn::SalesUnit: return productOf(Soort::Intern, line.wp_produkt).av_verkoopeenheid_aantal;
    }
    return {};
}

} // namespace

const Table& productTable(int soort)
{
    if (soort == Soort::Aanvoer)
        return Praanv::staticTable();
    return soort == Soort::Afvoer ? Prafvoer::staticTable() : Produkt::staticTable();
}

const Field& productField(const Table& products, Operand field)
{
    // Searches the mapping backwards: `av_oms` leads to `pro_naam`. A field without a counterpart
    // drops out of the loop to the lookup by name, which raises.
    if (products.isLike(Produkt::staticTable())) {
        for (const Field& general : products.fields()) {
            if (counterpartOf(general) == field.field)
                return general;
        }
    }
    return products.field(field.field->name);
}

Product asProduct(const Record& row)
{
    if (row.table().isLike(Produkt::staticTable()))
        return fromGeneral(row);
    // The other two tables already use the `av_` names, so nothing has to be renamed.
    Product product;
    product.copyFrom(row);
    return product;
}

std::optional<Product> findProduct(int soort, const QString& code)
{
    // A blank code is no product, and the table is not even read for it.
    const auto row = isBlank(code) ? std::nullopt : find(*productTable(soort).primaryIndex(), Key(code));
    return row ? std::optional(asProduct(*row)) : std::nullopt;
}

Product productOf(int soort, const QString& code)
{
    return findProduct(soort, code).value_or(Product());
}

Product productOf(const Weeg& wg)
{
    return productOf(wg.wg_soort, wg.wg_prod);
}

Value prodInfo(ProdInfo attribute, int soort, const QString& code)
{
    const Product product = productOf(soort, code);
    // Padded to the field's width, as expressions expect. The cases below that read `product`
    // directly are not padded.
    const auto own = [&](auto member) { return product.getPadded(fieldOf(member)); };
    // Only outgoing products have these properties. Other kinds get the blank of the same field,
    // so the value keeps its type in an expression.
    const auto outgoing = [&](auto member) { return soort == Soort::Afvoer ? own(member) : fieldOf(member).blank(); };

    switch (attribute) {
    case ProdInfo::Information: return own(&Product::av_info);
    case ProdInfo::Name: return own(&Product::av_oms);
    case ProdInfo::Flow: return own(&Product::av_stroom);
    case ProdInfo::Logo1: return product.av_logo1;
    case ProdInfo::Logo2: return product.av_logo2;
    case ProdInfo::Concrete: return outgoing(&Product::av_beton);
    case ProdInfo::ExternalCode: return own(&Product::av_codeext);
    case ProdInfo::PrintSetting: return own(&Product::av_instprt);
    // The field holds the opposite, so a product without the mark gives true, and so does an
    // unknown code.
    case ProdInfo::ToBeInvoiced: return !product.av_geenfact;
    case ProdInfo::Certified: return product.av_qerna_gekeurd;
    case ProdInfo::PackagingWasteCode: return own(&Product::av_vedizizu);
    // The product holds just a code here, and the text comes from the row it refers to. Recipe,
    // net formula, silo number and conditions work the same way.
    case ProdInfo::CategoryName: return referred(product.av_categorie, &Produkt_categorie::pc_omschrijving);
    case ProdInfo::Category: return own(&Product::av_categorie);
    case ProdInfo::LedgerAccount: return own(&Product::av_imp);
    case ProdInfo::VatCode: return own(&Product::av_btw);
    case ProdInfo::Selections: return own(&Product::av_selectie);
    case ProdInfo::Recipe: return referred(product.av_recept, &Produkt_recept::pr_recept);
    case ProdInfo::MechanicalResistance: return outgoing(&Product::av_weerstand_mechanisch);
    case ProdInfo::FuelResistance: return outgoing(&Product::av_weerstand_brandstof);
    case ProdInfo::ThawResistance: return outgoing(&Product::av_weerstand_ontdooiing);
    case ProdInfo::Affinity: return outgoing(&Product::av_affiniteit);
    case ProdInfo::Additives: return outgoing(&Product::av_toevoegsels);
    case ProdInfo::Firm: return product.av_firma;
    case ProdInfo::PriceUnit: return own(&Product::av_eh);
    case ProdInfo::Silo: return own(&Product::av_silo);
    case ProdInfo::InvoiceSurcharge: return own(&Product::av_toeslag);
    case ProdInfo::NetFormula: return referred(product.av_berekening_netto, &Produkt_berekening::pb_formule);
    case ProdInfo::SiloNumber: return referred(product.av_silo, &Silo::sl_silonr);
    case ProdInfo::OutOfUse: return product.av_buiten_gebruik;
    case ProdInfo::Conditions: return referred(product.av_voorwaarden, &Produkt_voorwaarden::pv_voorwaarden);
    }
    return QString();
}

QString vediZizuProd(const QString& code, int soort)
{
    return productOf(soort, code).av_vedizizu;
}

bool QernaGekeurd(int soort, const QString& code)
{
    return productOf(soort, code).av_qerna_gekeurd;
}

QString ProduktSelecties(const Weeg& wg)
{
    const QString code = productOf(wg).av_selectie;
    const auto captions = code.isEmpty() ? std::nullopt : find(Produkt_selecties::code, code);
    QString text;
    // Caption n belongs to the weighing's tick n, so a blank caption is skipped without shifting
    // the later ones. If no captions were found, the loop does not start.
    for (int n = 1; captions && n <= 5; ++n) {
        const QString caption = captions->get(QString("ps_selectie%1_oms").arg(n)).text().trimmed();
        // Each line ends with a line break, the last one too, unlike the joined lines of
        // WeegProdukten().
        if (!caption.isEmpty())
            text += caption + (wg.get(QString("wg_selectie%1").arg(n)).logical() ? " : OK\r\n" : " : NOK\r\n");
    }
    return text;
}

QString WeegProdukten(const QString& id, ProductLineColumn column)
{
    // Without this test an unknown column would yield a blank for each product line, and so a text
    // of bare line breaks.
    if (column < ProductLineColumn::Code || column > ProductLineColumn::SalesUnit)
        return {};
    QStringList lines;
    // Blank values stay in the list, so that line n of one column belongs to the same product as
    // line n of another.
    for (const Weeg_produkten& line : Cursor(Weeg_produkten::code).range(id))
        lines << columnOf(line, column).trimmed();
    return lines.join("\r\n");
}

QString prodSort(const QString& code)
{
    // Padding to 20 digits makes text order equal to numeric order: 45 sorts before 100, where the
    // bare texts would sort the other way. A code with any other character is left as it is.
    return AllDigit(code) ? NullLead(code, 20) : code;
}

} // namespace quendral
