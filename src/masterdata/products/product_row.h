#pragma once

#include "ui/form/binding.h"
#include "weighing/rules/products/product.h"

namespace quendral {

/// The record of a product form, of any of the three tables, under the field names of the incoming products.
struct ProductRow {
    Record& record;
    /// The weighing kind whose products these are; `Soort::Intern` for the general ones.
    int soort;

    /// The place of a field: `row[&Product::av_oms]` is `pro_naam` in a general product. The table must have it.
    Binding operator[](Operand field) const { return {record, productField(record.table(), field).name}; }
    QString code() const { return (*this)[&Product::av_code].get().text(); }
};

} // namespace quendral
