#pragma once

#include "invoicing/rules/marks.h"
#include "invoicing_tables/facturatie_containers.h"
#include "invoicing_tables/facturatie_gronden.h"
#include "invoicing_tables/facturatie_klanten.h"
#include "invoicing_tables/facturatie_lijnen.h"
#include "invoicing_tables/facturatie_wegingen.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/db/memory_table.h"
#include "schema/weeg.h"

#include <map>

namespace quendral {

/// What the invoicing of weighings selects.
struct InvoicingFilter {
    Date periodeVan{};              ///< on the date of the first weighing; empty: no lower limit
    Date periodeTot{};              ///< empty: no weighing at all
    QString klant{};                ///< only this customer's weighings
    int firma = 0;                  ///< only customers of this firm; 0 all
    bool zonderGefactureerd = true; ///< leave out what is marked invoiced (`wg_gefact`)
    bool zonderGeexporteerd = true; ///< leave out what is marked exported (`wg_transfer`)
    QString grond{};                ///< only this soil project
    QString samenvoegproject{};
    QString stockageplaats{}; ///< a line number of the merge project's storage places

    /// Whether a weighing passes, apart from its customer and product.
    bool passes(const Weeg& wg) const;
    /// The marks that keep a weighing out, by the two switches.
    BilledMarks billedMarks() const { return {.exported = zonderGeexporteerd, .invoiced = zonderGefactureerd}; }
};

/// The figures under the lists.
struct SelectionTotals {
    int weighings = 0;
    Decimal quantity;  ///< tonnes, cubic metres and loads as they come
    Decimal netTonnes; ///< the net weight of the weighings
    Decimal total;     ///< weighings with their surcharges, containers and fixed lines
};

/// The lists from which documents are made. They are shared by the invoicing screen and the dialog before a
/// document: a row removed from one of them is left out of every later count, total and document, until a selection
/// fills the list again. Their rows are of the tables in `rules/tables`, which no dossier stores.
struct WorkingLists {
    WorkingLists();

    MemoryTable customers;  ///< `Facturatie_klanten`: a row per customer, and per own-transport origin besides
    MemoryTable soilLots;   ///< `Facturatie_gronden`
    MemoryTable weighings;  ///< `Facturatie_wegingen` of one customer, customer and site, or soil project; by number
    MemoryTable weighing;   ///< the same, for one weighing read again
    MemoryTable containers; ///< `Facturatie_containers`: rented containers, by code
    MemoryTable fixedLines; ///< `Facturatie_lijnen`: fixed invoice lines, by product

    /// Of the rows that are left.
    SelectionTotals totals() const;
};

/// The selection of what there is to invoice. It only reads.
class InvoicingSelection {
public:
    InvoicingFilter filter;
    WorkingLists lists;

    /// The weighings of the lists as they were read, by code.
    std::map<QString, Weeg> listed;

    // What the labels show of the row last loaded.
    QString factInfo;        ///< the customer's invoicing information
    DateTime lastInvoiced;   ///< of the customer
    QString lotCustomerName; ///< of a soil project's customer

    /// Fills the customer and soil-project lists, and loads the first row of the list whose page is shown, or of the
    /// soil projects when there is exactly one. Returns whether the soil projects' page is the one loaded.
    bool select_klanten(bool lotsShown = false);
    /// Loads a customer row into the three content lists; returns how many rows they have.
    int select_klant_data(const QString& customer, const QString& site);
    int select_grond_data(const QString& lot);
    /// The weighings of a customer without site (all but its own transport's incoming ones), of a customer and site
    /// (just those), or of a soil project; with a weighing code that one alone, into `lists.weighing`.
    int select_wegingen(const QString& customer, const QString& lot, const QString& weighingCode = {},
                        const QString& site = {});
    int select_containers(const QString& customer);
    int select_factuurlijnen(const QString& customer, const QString& lot);
};

/// Whether a weighing is incoming goods that the site carried itself, which is invoiced per origin.
bool isOwnTransportIncoming(const Weeg& wg);

} // namespace quendral
