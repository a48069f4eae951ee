#pragma once

#include "invoicing/procedures/document_fields.h"
#include "invoicing/procedures/new_document.h"
#include "lib/stock/stock_movements.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

#include <QStringList>

#include <optional>
#include <span>

namespace quendral {

/// How a procedure turns order lines into documents; each conversion is one table of these.
struct OrderConversion {
    MadeDocument made;
    std::span<const FieldCopy> header; ///< what the document takes from the order that opens it
    const char* description;           ///< followed by the order number without its zeros in front
    bool datedDescription = false;     ///< and " VAN " with the order's date
    bool pricedStock = true;           ///< the movement carries the purchase price and the net sales price
    bool piecesBelowZero = true;       ///< a line counted in pieces may end with fewer than none
    bool headingWithReference = false; ///< the order heading is "Ordnr: 42/reference" on one line
    bool freightToDocument = true;     ///< the opening order's freight moves to the document
    bool headings = true;              ///< every order's lines stand under its number
};

/// What a document takes of an order line, whatever procedure makes it.
extern const std::span<const FieldCopy> orderLineCopy;

/// The documents that one run makes of order lines: a line delivered while none is open opens one, whose header
/// comes from the line's order; every order on it starts a block of lines under its own heading. Everything happens
/// inside the caller's transaction.
class OrderDocuments {
public:
    explicit OrderDocuments(const OrderConversion& conversion) : m_conversion(conversion) {}

    /// Delivers `quantity` of an order line of `order` onto the open document and lowers the line; its stock is
    /// booked by finish(). The caller sets what the line is to deliver next, and writes it.
    void deliver(F_hopx& order, F_dopx& line, Decimal quantity);
    /// Writes the open document's lines; the next delivered line opens a new document.
    void close();
    bool isOpen() const { return m_document.has_value(); }

    /// Writes the last document's lines, books the stock of all lines delivered, and gives the numbers of the
    /// documents made, in order. Call it once, inside the transaction, after the last line.
    QStringList finish();

private:
    void open(F_hopx& order);
    void heading(const F_hopx& order, const F_dopx& line);
    void textLine(const F_dopx& line, const QString& text);

    const OrderConversion& m_conversion;
    std::optional<NewDocument> m_document;
    QString m_lastOrder;
    QString m_project;
    QString m_customer;
    QString m_currency;
    bool m_firstBlock = true;
    QStringList m_made;
    std::vector<StockMove> m_stock;
    /// The fields of a delivered line, found at the first.
    struct LineFields {
        FieldMap copy;
        const Field* content;
        const Field* quantity;
        const Field* backOrder;
        const Field* pieces;
    };
    std::optional<LineFields> m_lineFields;
};

/// The terms that keep orders on one document: delivery address, currency, payment terms, cash discount, agent,
/// commission and freight, the three numbers in whole units.
QString groupKey(const F_hopx& order);

/// An order with its lines, as a run reads it.
struct CustomerOrder {
    F_hopx order;
    std::vector<F_dopx> lines;
};

/// The orders of a customer by delivery address, with their lines by rubric and line number.
std::vector<CustomerOrder> customerOrders(const QString& customer);
/// Raises ConflictError when an order or line changed, came or went since `seen` was read.
void recheckSource(const std::vector<CustomerOrder>& seen, const std::vector<CustomerOrder>& now);

/// Writes the order's conversion rate of its date.
void refreshRate(F_hopx& order);

/// Prints documents that a run made, each at once through its print form, when `autoprint` is on.
void printMade(MadeDocument made, const QStringList& numbers);

} // namespace quendral
