#pragma once

#include "masterdata/products/product_row.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The running stock (voorraad) of the product on a form: a start stock at a date, plus all movements from that day on.
class StockPage : ControlFactory {
public:
    /// Away from the stock of a product that keeps none, the form turns to its data page.
    StockPage(tmqform& form, ProductRow product, const PageRef& dataPage);

    Layout layout();
    /// Counts the stock anew; it is never stored.
    void compute();

private:
    Layout movementGrid();
    Layout buttons();
    int family() const;
    QString stockText() const;
    void setStartStock();
    void recordCorrection();
    void print();

    ProductRow m_product;
    const PageRef& m_dataPage;
    PageRef m_page;
    /// An outgoing product whose stock is kept on the incoming product with the same code.
    bool m_keptElsewhere = false;
    Decimal m_stock;
    std::vector<Row> m_movements;
    tmqbrowse* m_grid = nullptr;
};

} // namespace quendral
