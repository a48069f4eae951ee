/*
 * Gathers what can be invoiced in the filter's period and fills the working lists with it.
 * select_klanten walks the weighings, rented containers and fixed lines to list customers and soil
 * lots, then loads the details of the first customer or lot. select_klant_data and
 * select_grond_data replace the weighings, containers and fixed lines together, and
 * WorkingLists::totals sums whatever those hold at that moment. `listed` keeps the full weighing
 * records beside their list rows. The filter must be set first, since each step reads it.
 */
#include "invoicing/rules/selection.h"

#include "invoicing/rules/money.h"
#include "lib/interaction/progress.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klpx.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "schema/weeg_beton.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/products/surcharges.h"

#include <map>

namespace quendral {
namespace {

/// Looks up what many weighings share once per selection.
class Lookups {
public:
    // A `firma` of 0 accepts the customers of every one.
    explicit Lookups(int firma) : m_firma(firma) {}

    // The answer is stored on first use, also when it is no, and is not refreshed, so each
    // selection makes its own Lookups. A code without a customer record is not invoiceable.
    bool invoiceableCustomer(const QString& code)
    {
        auto [entry, added] = m_customers.try_emplace(code);
        if (added) {
            const auto customer = find(Klpx::code, code);
            entry->second = customer && !customer->kl_geenfact && (m_firma == 0 || customer->kl_firma == m_firma);
        }
        return entry->second;
    }

    // Unlike a customer, a product without a record is invoiceable; only one marked `av_geenfact`
    // is refused.
    bool invoiceableProduct(int soort, const QString& code)
    {
        auto [entry, added] = m_products.try_emplace({soort, code});
        if (added) {
            const auto product = findProduct(soort, code);
            entry->second = !product || !product->av_geenfact;
        }
        return entry->second;
    }

private:
    int m_firma;
    std::map<QString, bool> m_customers;
    std::map<std::pair<int, QString>, bool> m_products;
};

/// For a walk over the weighings of a period, which may be many: with progress and Cancel, letting the lanes run.
std::function<bool()> goingOn()
{
    // std::function needs a callable that can be copied. The shared pointer allows that, and lets
    // each copy advance the same progress.
    return [progress = std::make_shared<Progress>(translated("Gegevens verzamelen"))] { return progress->step(); };
}

/// The weighings that pass the filter. Only the period is asked of the database, so that it walks the month by its
/// index however many years the dossier holds; the rest is tested per row.
Cursor<Weeg> weighingsOf(const InvoicingFilter& filter)
{
    Cursor<Weeg> rows(Weeg::wg1adat);
    // Without a last day nothing is selected, whereas an empty first day leaves the period open at
    // its start.
    if (filter.periodeTot.isEmpty())
        return std::move(rows.where(Condition::never()));
    rows.range(filter.periodeVan.isEmpty() ? Key() : Key(filter.periodeVan), Key(filter.periodeTot));
    // The filter is captured by value because the cursor is walked after this function has
    // returned.
    rows.where([filter](const Weeg& wg) { return filter.passes(wg); });
    return rows;
}

// Makes the list row of a weighing with its amounts. The copy comes first, so that the assignments
// after it can replace what the weighing holds, such as its price and unit.
Facturatie_wegingen weighingRow(const Weeg& wg, bool invoiceable)
{
    Facturatie_wegingen row;
    row.copyFrom(wg);
    // Not every weighing has a concrete record; without one both surcharge codes are empty.
    const auto concrete = find(Weeg_beton::code, wg.wg_code);
    row.wg_toeslag_pomp = concrete ? concrete->wg_toeslag_pomp : QString();
    row.wg_toeslag_andere = concrete ? concrete->wg_toeslag_andere : QString();
    row.facturatie = invoiceable;
    row.bedrag_ontvangen = wg.wg_bedrag_ontvangen;
    row.geselecteerd = false;

    // The surcharges of its codes, whatever the settings say of the info codes.
    Decimal surcharges;
    for (const QString& code : {wg.wg_info_code1, wg.wg_info_code2, row.wg_toeslag_pomp, row.wg_toeslag_andere})
        surcharges += WeegToeslag(code, wg);
    // Kept apart from `totaal`, so a sum over the rows must add both, as WorkingLists::totals
    // does.
    row.toeslag = surcharges;
    // The first info text is put behind the fourth: "PO 12" and "Werf 3" become "PO 12 / Werf 3".
    // If the fourth is blank, the first takes its place.
    if (sysvar.facturatie_info1_factinfo && !isBlank(wg.wg_info1))
        row.wg_info4 = isBlank(wg.wg_info4) ? wg.wg_info1 : wg.wg_info4.trimmed() + " / " + wg.wg_info1.trimmed();
    QString unit = wg.wg_eh;
    Decimal price = wg.wg_prijs;
    // With this setting the stored price is replaced by one worked out now. The unit is replaced
    // with it, because the quantity and total below depend on the unit and must match the new
    // price.
    if (sysvar.facturatie_prijs_bij_facturatie) {
        PriceQuery query = priceQueryOf(wg);
        query.delivered = wg.wg_geleverd;
        price = prodPrijs(query).goods.amount.rounded(2);
        unit = productOf(wg.wg_soort, wg.wg_prod).av_eh;
        row.wg_prijs = price;
        row.wg_eh = unit;
    }
    const Decimal transport = billedTransport(wg.wg_transport_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs_transport);
    const Decimal quantity = billedQuantity(unit, wg.wg_netto, wg.wg_gwm3);
    row.prijs = price.rounded(2);
    row.prijs_transport = transport;
    row.aantal = quantity;
    // The total is reckoned with the price as it stands, not with the rounded `row.prijs`; a price
    // worked out above is rounded already.
    row.totaal = billedAmount(unit, wg.wg_netto, wg.wg_gwm3, price, transport);
    return row;
}

} // namespace

// Such a weighing is listed under its customer and site of origin instead of under the customer
// alone. The fields are tested before the transporter is looked up, and an unknown transporter
// counts as not own transport.
bool isOwnTransportIncoming(const Weeg& wg)
{
    if (wg.wg_soort != Soort::Aanvoer || isBlank(wg.wg_herkomst) || isBlank(wg.wg_trsp))
        return false;
    const auto transporter = find(Transp::code, wg.wg_trsp);
    return transporter && transporter->tr_eigen_vervoer;
}

// Both ends of the period are included, and a blank criterion lets everything through. `firma` is
// not tested here, since it needs the customer record; select_klanten tests it through Lookups.
bool InvoicingFilter::passes(const Weeg& wg) const
{
    return !periodeTot.isEmpty() && (periodeVan.isEmpty() || wg.wg_wg1adat >= periodeVan) &&
           wg.wg_wg1adat <= periodeTot && wg.wg_status == WeegStatus::Complete && !isBlank(wg.wg_klt) &&
           !wg.wg_geweigerd && !isBilled(wg, billedMarks()) && (isBlank(klant) || wg.wg_klt == klant) &&
           (isBlank(grond) || wg.wg_grond == grond) &&
           (isBlank(samenvoegproject) || wg.wg_samenvoegproject == samenvoegproject) &&
           (isBlank(stockageplaats) || wg.wg_stockageplaats == stockageplaats);
}

// `weighings` and `weighing` share one layout, so weighingRow serves both: the first holds a whole
// selection, the second a single weighing asked for by its code.
WorkingLists::WorkingLists()
    : customers(MemoryTable::like(Facturatie_klanten::staticTable(), "sqlWegingenFacturatieKlanten")),
      soilLots(MemoryTable::like(Facturatie_gronden::staticTable(), "sqlWegingenFacturatieGronden")),
      weighings(MemoryTable::like(Facturatie_wegingen::staticTable(), "sqlWegingenFacturatieWegingen")),
      weighing(MemoryTable::like(Facturatie_wegingen::staticTable(), "sqlWegingenFacturatieWeging")),
      containers(MemoryTable::like(Facturatie_containers::staticTable(), "sqlWegingenFacturatieContainers")),
      fixedLines(MemoryTable::like(Facturatie_lijnen::staticTable(), "sqlWegingenFacturatieFactuurlijnen"))
{
}

// The single row in `weighing` is not counted. The net weight is divided by 1000, so 12000 adds 12
// tonnes.
SelectionTotals WorkingLists::totals() const
{
    SelectionTotals totals;
    for (const Facturatie_wegingen& row : Cursor<Facturatie_wegingen>(weighings)) {
        ++totals.weighings;
        totals.quantity += row.aantal;
        totals.netTonnes += row.wg_netto / 1000;
        totals.total += row.totaal + row.toeslag;
    }
    for (const Facturatie_containers& row : Cursor<Facturatie_containers>(containers))
        totals.total += row.totaal;
    for (const Facturatie_lijnen& row : Cursor<Facturatie_lijnen>(fixedLines))
        totals.total += row.totaal;
    return totals;
}

// Returns whether the soil lots are to be shown; a cancelled walk returns false too. It also loads
// the details of the first entry, so the detail lists never keep those of an earlier selection.
bool InvoicingSelection::select_klanten(bool lotsShown)
{
    eraseTable(lists.customers);
    eraseTable(lists.soilLots);
    Lookups lookups(filter.firma);
    struct CustomerRow {
        QString name;
        QString site;
        QString code;
    };
    // A customer gets one row per site. Own transport from two sites plus ordinary weighings gives
    // three rows, the last with an empty site.
    std::set<std::pair<QString, QString>> seen;
    std::vector<CustomerRow> rows;
    const auto addCustomer = [&](const QString& code, const QString& site) {
        if (!seen.insert({code, site}).second)
            return;
        rows.push_back({find(Klpx::code, code).value_or(Klpx()).kl_nam, site, code});
    };
    std::map<QString, QString> lots;
    Cursor<Weeg> weighings = weighingsOf(filter);
    const bool complete = weighings.walkAside(goingOn(), [&](const Weeg& wg) {
        if (!lookups.invoiceableCustomer(wg.wg_klt) || !lookups.invoiceableProduct(wg.wg_soort, wg.wg_prod))
            return;
        addCustomer(wg.wg_klt, isOwnTransportIncoming(wg) ? wg.wg_herkomst : QString());
        // Only lots with a record are kept, and their name is read once.
        if (!isBlank(wg.wg_grond) && !lots.contains(wg.wg_grond)) {
            if (const auto lot = find(Grond::code, wg.wg_grond))
                lots[wg.wg_grond] = lot->gr_oms;
        }
    });
    // Both lists were emptied at the start and are filled only after the walk, so they stay empty
    // here.
    if (!complete) {
        // Cancelled: nothing is selected.
        select_klant_data("X", {});
        return false;
    }
    // Customers with only rented containers or fixed lines are listed as well, under an empty
    // site. The period plays no part yet; it is tested when their details are loaded.
    for (const Klant_containers& container : Cursor<Klant_containers>()) {
        if (container.kc_huur != 0 && lookups.invoiceableCustomer(container.kc_klant))
            addCustomer(container.kc_klant, {});
    }
    for (const Klant_factuur_lijnen& line : Cursor<Klant_factuur_lijnen>()) {
        if (!isBlank(line.kf_klant) && lookups.invoiceableCustomer(line.kf_klant))
            addCustomer(line.kf_klant, {});
    }
    // Rows with the same name are ordered by the code of the site, not by the site name shown.
    std::ranges::sort(rows, [](const CustomerRow& a, const CustomerRow& b) {
        return std::tie(a.name, a.site, a.code) < std::tie(b.name, b.site, b.code);
    });
    for (const CustomerRow& row : rows) {
        const QString siteName =
            row.site.isEmpty() ? QString() : find(Herkomst::code, row.site).value_or(Herkomst()).hk_werf;
        Facturatie_klanten listed;
        listed.kl_nam = row.name;
        listed.herkomst = siteName;
        listed.werf = row.site;
        listed.kl_cod = row.code;
        lists.customers.add(listed);
    }
    // The name goes first in the pair so that the lots sort by name, and by code where names are
    // equal.
    std::vector<std::pair<QString, QString>> byName;
    for (const auto& [code, name] : lots)
        byName.emplace_back(name, code);
    std::ranges::sort(byName);
    for (const auto& [name, code] : byName) {
        Facturatie_gronden listed;
        listed.gr_code = code;
        listed.gr_oms = name;
        lists.soilLots.add(listed);
    }

    // One single lot opens the soil page by itself; with none or several, the caller's choice
    // decides.
    const bool soilPage = byName.size() == 1 || lotsShown;
    if (soilPage) {
        if (byName.empty()) {
            select_klant_data("X", {});
            // select_klant_data does not touch this name, so that of an earlier lot would remain.
            lotCustomerName.clear();
        } else {
            select_grond_data(byName.front().second);
        }
    } else {
        Cursor<Facturatie_klanten> first(lists.customers);
        if (first.first())
            select_klant_data(first->kl_cod, first->werf);
        else
            select_klant_data("X", {});
    }
    return soilPage;
}

// Returns the number of rows in the three detail lists. Each call fills its own list, so their
// order does not matter. An empty `site` means the weighings that are not own transport, not those
// of every site. An unknown customer leaves the invoicing info blank.
int InvoicingSelection::select_klant_data(const QString& customer, const QString& site)
{
    const Klpx found = find(Klpx::code, customer).value_or(Klpx());
    factInfo = found.kl_factinfo;
    lastInvoiced = found.kl_facturatie_laatste;
    return select_wegingen(customer, {}, {}, site) + select_containers(customer) + select_factuurlijnen(customer, {});
}

int InvoicingSelection::select_grond_data(const QString& lot)
{
    // No customer is passed for the containers; the call still erases those of the previous
    // selection.
    const int count = select_wegingen({}, lot) + select_containers({}) + select_factuurlijnen({}, lot);
    const Grond project = find(Grond::code, lot).value_or(Grond());
    // The invoicing info comes from the customer of the lot, and stays blank when the lot has
    // none.
    const Klpx customer = isBlank(project.gr_klt) ? Klpx() : find(Klpx::code, project.gr_klt).value_or(Klpx());
    factInfo = customer.kl_factinfo;
    lotCustomerName = customer.kl_nam;
    return count;
}

// With a weighing code, only `weighing` is refilled: the main list stays, and the record is added
// to `listed`. Without one, `weighings` and `listed` are rebuilt together, by lot if one is given
// and else by customer. With neither, both end up empty.
int InvoicingSelection::select_wegingen(const QString& customer, const QString& lot, const QString& weighingCode,
                                        const QString& site)
{
    // Only products are asked of it here, so the `firma` of 0 has no effect.
    Lookups lookups(0);
    if (!isBlank(weighingCode)) {
        eraseTable(lists.weighing);
        const auto wg = find(Weeg::code, weighingCode);
        if (!wg || !filter.passes(*wg) || !lookups.invoiceableProduct(wg->wg_soort, wg->wg_prod))
            return 0;
        lists.weighing.add(weighingRow(*wg, true));
        listed[wg->wg_code] = *wg;
        return 1;
    }
    eraseTable(lists.weighings);
    listed.clear();
    std::vector<Weeg> found;
    if (!isBlank(customer) || !isBlank(lot)) {
        Cursor<Weeg> rows = weighingsOf(filter);
        rows.where([&](const Weeg& wg) { return isBlank(lot) ? wg.wg_klt == customer : wg.wg_grond == lot; });
        const bool complete = rows.walkAside(goingOn(), [&](const Weeg& wg) {
            // Mirrors the way select_klanten assigns sites, so each weighing shows under one row
            // of its customer. For site "S1" only own transport from "S1" passes; for an empty
            // site only the other weighings do. A selection by lot skips this test.
            if (isBlank(lot) && (isOwnTransportIncoming(wg) ? wg.wg_herkomst != site : !isBlank(site)))
                return;
            if (lookups.invoiceableProduct(wg.wg_soort, wg.wg_prod))
                found.push_back(wg);
        });
        // Cancelled: none of them is listed.
        if (!complete)
            found.clear();
    }
    // Sorted and listed only after the walk, which lets a cancelled one leave the list empty.
    std::ranges::stable_sort(found, {}, &Weeg::wg_nr);
    for (const Weeg& wg : found) {
        lists.weighings.add(weighingRow(wg, true));
        listed[wg.wg_code] = wg;
    }
    return int(found.size());
}

int InvoicingSelection::select_containers(const QString& customer)
{
    eraseTable(lists.containers);
    std::vector<Klant_containers> found;
    // An empty pick-up date means the container has not been picked up, so it is listed whatever
    // the period.
    for (const Klant_containers& container : Cursor(Klant_containers::klant).range(customer)) {
        // Picked up on or after the first day of the period; without one, every picked-up container too.
        if (container.kc_huur != 0 && (container.kc_afgehaald.isEmpty() || container.kc_afgehaald >= filter.periodeVan))
            found.push_back(container);
    }
    std::ranges::stable_sort(found, {}, &Klant_containers::kc_code);
    for (const Klant_containers& container : found) {
        Facturatie_containers row;
        row.copyFrom(container);
        // Rent times number, 15 times 3 being 45, without the rounding that the fixed lines get.
        row.totaal = container.kc_huur * container.kc_aantal;
        // Ties the list row to the stored record it was copied from.
        row.record = container.rowId();
        lists.containers.add(row);
    }
    return int(found.size());
}

int InvoicingSelection::select_factuurlijnen(const QString& customer, const QString& lot)
{
    eraseTable(lists.fixedLines);
    std::vector<Klant_factuur_lijnen> found;
    Cursor<Klant_factuur_lijnen> rows;
    // A lot goes before a customer: when one is given, the customer is not tested.
    if (!isBlank(lot))
        rows.where(col(&Klant_factuur_lijnen::kf_grond) == lot);
    else
        rows.where(col(&Klant_factuur_lijnen::kf_klant) == customer);
    for (const Klant_factuur_lijnen& line : rows) {
        // Created on or before the last day of the period; an empty date is before any day.
        if (line.kf_aangemaakt_datum <= filter.periodeTot)
            found.push_back(line);
    }
    std::ranges::stable_sort(found, {}, &Klant_factuur_lijnen::kf_prod);
    for (const Klant_factuur_lijnen& line : found) {
        Facturatie_lijnen row;
        row.copyFrom(line);
        // Rounded per line, so the total adds up the amounts as listed: 3 at 1.333 is 4.00.
        row.totaal = (line.kf_aantal * line.kf_prijs).rounded(2);
        row.record = line.rowId();
        lists.fixedLines.add(row);
    }
    return int(found.size());
}

} // namespace quendral
