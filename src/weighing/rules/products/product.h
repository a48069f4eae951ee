#pragma once

#include "schema/praanv.h"

namespace quendral {

struct Weeg;

/// A product of any kind, to read only, under the field names of the incoming products: the `pro_naam` of a general
/// product is its `av_oms`. What its own table lacks is blank.
using Product = Praanv;

/// Where the products of a weighing kind are: `praanv`, `prafvoer`, or `produkt` for every other kind.
const Table& productTable(int soort);

/// The field of one of those tables that a field of Product stands for. Raises when the table lacks it.
const Field& productField(const Table& products, Operand field);

/// A row of any of those three tables as a product.
Product asProduct(const Record& row);

std::optional<Product> findProduct(int soort, const QString& code);
/// The same, but blank when there is none.
Product productOf(int soort, const QString& code);
Product productOf(const Weeg& wg);

/// The attributes by which layouts and filters ask about a product.
enum class ProdInfo {
    Information = 1,
    Name,
    Flow,
    Logo1,
    Logo2,
    Concrete,
    ExternalCode,
    PrintSetting,
    ToBeInvoiced,
    Certified,
    PackagingWasteCode,
    CategoryName,
    Category,
    LedgerAccount,
    VatCode,
    Selections,
    Recipe,
    MechanicalResistance,
    FuelResistance,
    ThawResistance,
    Affinity,
    Additives,
    Firm,
    PriceUnit,
    Silo,
    InvoiceSurcharge,
    NetFormula,
    SiloNumber,
    OutOfUse,
    Conditions,
};

/// One attribute as expressions read it, so with texts padded; an empty text for an unknown attribute. The program
/// itself reads the fields of productOf().
Value prodInfo(ProdInfo attribute, int soort, const QString& code);

/// The product's code in the packaging-waste declaration.
QString vediZizuProd(const QString& code, int soort);

/// "Approved": whether the product is certified.
bool QernaGekeurd(int soort, const QString& code);

/// "Product selections": a line "caption : OK" or "caption : NOK" for each selection that the weighing's product has.
QString ProduktSelecties(const Weeg& wg);

/// The columns of WeegProdukten().
enum class ProductLineColumn { Code = 1, Name, Quantity, SalesUnit };

/// "Weighing products": one column of the product lines with this `wg_produkten_id`, a line for each.
QString WeegProdukten(const QString& id, ProductLineColumn column = ProductLineColumn::Code);

/// A key by which numeric product codes sort by their value.
QString prodSort(const QString& code);

} // namespace quendral
