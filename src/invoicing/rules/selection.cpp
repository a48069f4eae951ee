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

const char* const weighingColumns = R"(
  wg_nr text(6)
  wg_trnam text(40)
  wg_datum date
  wg_prod text(20)
  aantal decimal(14,2)
  wg_eh text(3)
  prijs decimal(14,2)
  prijs_transport decimal(14,2)
  totaal decimal(14,2)
  toeslag decimal(8,2)
  wg_info4 text(110)
  geselecteerd logical
  wg_klt text(6)
  facturatie logical
  wg_code text(8)
  wg_soort integer(1)
  wg_herkomst text(6)
  wg_bestem text(6)
  wg_prijs decimal(13,4)
  wg_prijs_transport decimal(11,2)
  bedrag_ontvangen decimal(8,2)
  wg_transport_eh text(3)
  wg_netto decimal(8,0)
  wg_gwm3 decimal(10,2)
  wg_status text(1)
  wg_geweigerd logical
  wg_gefact logical
  wg_factinfo text(100)
  wg_wg1adat date
  wg_wg2adat date
  wg_grond text(8)
  wg_info_code1 text(10)
  wg_info_code2 text(10)
  wg_toeslag_pomp text(10)
  wg_toeslag_andere text(10)
  wg_geleverd logical
  wg_info1 text(50)
  index nr (wg_nr)
)";

/// Looks up what many weighings share once per selection.
class Lookups {
public:
    explicit Lookups(int firma) : m_firma(firma) {}

    bool invoiceableCustomer(const QString& code)
    {
        auto [entry, added] = m_customers.try_emplace(code);
        if (added) {
            const auto customer = find(Klpx::code, code);
            entry->second = customer && !customer->kl_geenfact && (m_firma == 0 || customer->kl_firma == m_firma);
        }
        return entry->second;
    }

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
    return [progress = std::make_shared<Progress>(translated("Gegevens verzamelen"))] { return progress->step(); };
}

/// The weighings that pass the filter. Only the period is asked of the database, so that it walks the month by its
/// index however many years the dossier holds; the rest is tested per row.
Cursor<Weeg> weighingsOf(const InvoicingFilter& filter)
{
    Cursor<Weeg> rows(Weeg::wg1adat);
    if (filter.periodeTot.isEmpty())
        return std::move(rows.where(Condition::never()));
    rows.range(filter.periodeVan.isEmpty() ? Key() : Key(filter.periodeVan), Key(filter.periodeTot));
    rows.where([filter](const Weeg& wg) { return filter.passes(wg); });
    return rows;
}

void fillWeighingRow(Row& row, const Weeg& wg, bool invoiceable)
{
    for (const Field& field : row.table().fields()) {
        if (const Field* own = Weeg::staticTable().findField(field.name))
            row.set(field.name, wg.get(own->name));
    }
    const auto concrete = find(Weeg_beton::code, wg.wg_code);
    row.set("wg_toeslag_pomp", concrete ? concrete->wg_toeslag_pomp : QString());
    row.set("wg_toeslag_andere", concrete ? concrete->wg_toeslag_andere : QString());
    row.set("facturatie", invoiceable);
    row.set("bedrag_ontvangen", wg.wg_bedrag_ontvangen);
    row.set("geselecteerd", false);

    // The surcharges of its codes, whatever the settings say of the info codes.
    Decimal surcharges;
    for (const QString& code :
         {wg.wg_info_code1, wg.wg_info_code2, row.get("wg_toeslag_pomp").text(), row.get("wg_toeslag_andere").text()})
        surcharges += WeegToeslag(code, wg);
    row.set("toeslag", surcharges);
    if (sysvar.facturatie_info1_factinfo && !isBlank(wg.wg_info1)) {
        row.set("wg_info4", isBlank(wg.wg_info4) ? wg.wg_info1 : wg.wg_info4.trimmed() + " / " + wg.wg_info1.trimmed());
    }
    QString unit = wg.wg_eh;
    Decimal price = wg.wg_prijs;
    if (sysvar.facturatie_prijs_bij_facturatie) {
        PriceQuery query = priceQueryOf(wg);
        query.delivered = wg.wg_geleverd;
        price = prodPrijs(query).goods.amount.rounded(2);
        unit = productOf(wg.wg_soort, wg.wg_prod).av_eh;
        row.set("wg_prijs", price);
        row.set("wg_eh", unit);
    }
    const Decimal transport = TransportPrijs(wg.wg_transport_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs_transport);
    const Decimal quantity = WegingAantal(unit, wg.wg_netto, wg.wg_gwm3);
    row.set("prijs", price.rounded(2));
    row.set("prijs_transport", transport);
    row.set("aantal", quantity);
    row.set("totaal", weighingAmount(quantity, price.rounded(2), transport));
}

} // namespace

bool isOwnTransportIncoming(const Weeg& wg)
{
    if (wg.wg_soort != Soort::Aanvoer || isBlank(wg.wg_herkomst) || isBlank(wg.wg_trsp))
        return false;
    const auto transporter = find(Transp::code, wg.wg_trsp);
    return transporter && transporter->tr_eigen_vervoer;
}

bool InvoicingFilter::passes(const Weeg& wg) const
{
    return !periodeTot.isEmpty() && (periodeVan.isEmpty() || wg.wg_wg1adat >= periodeVan) &&
           wg.wg_wg1adat <= periodeTot && wg.wg_status == WeegStatus::Complete && !isBlank(wg.wg_klt) &&
           !wg.wg_geweigerd && !(zonderGefactureerd && wg.wg_gefact) && !(zonderGeexporteerd && wg.wg_transfer) &&
           (isBlank(klant) || wg.wg_klt == klant) && (isBlank(grond) || wg.wg_grond == grond) &&
           (isBlank(samenvoegproject) || wg.wg_samenvoegproject == samenvoegproject) &&
           (isBlank(stockageplaats) || wg.wg_stockageplaats == stockageplaats);
}

WorkingLists::WorkingLists()
    : customers("sqlWegingenFacturatieKlanten",
                "kl_nam text(40) \n herkomst text(50) \n werf text(6) \n kl_cod text(6)"),
      soilLots("sqlWegingenFacturatieGronden", "gr_code text(8) \n gr_oms text(50) \n werf text(6)"),
      weighings("sqlWegingenFacturatieWegingen", weighingColumns),
      weighing("sqlWegingenFacturatieWeging", weighingColumns),
      containers("sqlWegingenFacturatieContainers",
                 "kc_code text(20) \n kc_omschrijving text(50) \n kc_aantal integer(3) \n kc_huur decimal(8,2) \n "
                 "totaal decimal(14,2) \n kc_geplaatst date \n kc_afgehaald date \n kc_facturatie datetime \n "
                 "record integer(12)"),
      fixedLines("sqlWegingenFacturatieFactuurlijnen",
                 "kf_prod text(20) \n kf_omschrijving text(50) \n kf_aantal decimal(6,2) \n kf_prijs decimal(8,2) \n "
                 "totaal decimal(14,2) \n kf_gefactureerd_datum datetime \n kf_herhaald logical \n record integer(12)")
{
}

SelectionTotals WorkingLists::totals() const
{
    SelectionTotals totals;
    for (const Row& row : Cursor(weighings.table())) {
        ++totals.weighings;
        totals.quantity += row.get("aantal").number();
        totals.netTonnes += row.get("wg_netto").number() / 1000;
        totals.total += row.get("totaal").number() + row.get("toeslag").number();
    }
    for (const MemoryTable* list : {&containers, &fixedLines}) {
        for (const Row& row : Cursor(list->table()))
            totals.total += row.get("totaal").number();
    }
    return totals;
}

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
        if (!isBlank(wg.wg_grond) && !lots.contains(wg.wg_grond)) {
            if (const auto lot = find(Grond::code, wg.wg_grond))
                lots[wg.wg_grond] = lot->gr_oms;
        }
    });
    if (!complete) {
        // Cancelled: nothing is selected.
        select_klant_data("X", {});
        return false;
    }
    for (const Klant_containers& container : Cursor<Klant_containers>()) {
        if (container.kc_huur != 0 && lookups.invoiceableCustomer(container.kc_klant))
            addCustomer(container.kc_klant, {});
    }
    for (const Klant_factuur_lijnen& line : Cursor<Klant_factuur_lijnen>()) {
        if (!isBlank(line.kf_klant) && lookups.invoiceableCustomer(line.kf_klant))
            addCustomer(line.kf_klant, {});
    }
    std::ranges::sort(rows, [](const CustomerRow& a, const CustomerRow& b) {
        return std::tie(a.name, a.site, a.code) < std::tie(b.name, b.site, b.code);
    });
    for (const CustomerRow& row : rows) {
        const QString siteName =
            row.site.isEmpty() ? QString() : find(Herkomst::code, row.site).value_or(Herkomst()).hk_werf;
        lists.customers.add({row.name, siteName, row.site, row.code});
    }
    std::vector<std::pair<QString, QString>> byName;
    for (const auto& [code, name] : lots)
        byName.emplace_back(name, code);
    std::ranges::sort(byName);
    for (const auto& [name, code] : byName)
        lists.soilLots.add({code, name, QString()});

    const bool soilPage = byName.size() == 1 || lotsShown;
    if (soilPage) {
        if (byName.empty()) {
            select_klant_data("X", {});
            lotCustomerName.clear();
        } else {
            select_grond_data(byName.front().second);
        }
    } else {
        Cursor first(lists.customers.table());
        if (first.first())
            select_klant_data(first->get("kl_cod").text(), first->get("werf").text());
        else
            select_klant_data("X", {});
    }
    return soilPage;
}

int InvoicingSelection::select_klant_data(const QString& customer, const QString& site)
{
    const Klpx found = find(Klpx::code, customer).value_or(Klpx());
    factInfo = found.kl_factinfo;
    lastInvoiced = found.kl_facturatie_laatste;
    return select_wegingen(customer, {}, {}, site) + select_containers(customer) + select_factuurlijnen(customer, {});
}

int InvoicingSelection::select_grond_data(const QString& lot)
{
    const int count = select_wegingen({}, lot) + select_containers({}) + select_factuurlijnen({}, lot);
    const Grond project = find(Grond::code, lot).value_or(Grond());
    const Klpx customer = isBlank(project.gr_klt) ? Klpx() : find(Klpx::code, project.gr_klt).value_or(Klpx());
    factInfo = customer.kl_factinfo;
    lotCustomerName = customer.kl_nam;
    return count;
}

int InvoicingSelection::select_wegingen(const QString& customer, const QString& lot, const QString& weighingCode,
                                        const QString& site)
{
    Lookups lookups(0);
    if (!isBlank(weighingCode)) {
        eraseTable(lists.weighing);
        const auto wg = find(Weeg::code, weighingCode);
        if (!wg || !filter.passes(*wg) || !lookups.invoiceableProduct(wg->wg_soort, wg->wg_prod))
            return 0;
        Row row(lists.weighing.table());
        fillWeighingRow(row, *wg, true);
        insert(row);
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
            if (isBlank(lot) && (isOwnTransportIncoming(wg) ? wg.wg_herkomst != site : !isBlank(site)))
                return;
            if (lookups.invoiceableProduct(wg.wg_soort, wg.wg_prod))
                found.push_back(wg);
        });
        // Cancelled: none of them is listed.
        if (!complete)
            found.clear();
    }
    std::ranges::stable_sort(found, {}, &Weeg::wg_nr);
    for (const Weeg& wg : found) {
        Row row(lists.weighings.table());
        fillWeighingRow(row, wg, true);
        insert(row);
        listed[wg.wg_code] = wg;
    }
    return int(found.size());
}

int InvoicingSelection::select_containers(const QString& customer)
{
    eraseTable(lists.containers);
    std::vector<Klant_containers> found;
    for (const Klant_containers& container : Cursor(Klant_containers::klant).range(customer)) {
        // Picked up on or after the first day of the period; without one, every picked-up container too.
        if (container.kc_huur != 0 && (container.kc_afgehaald.isEmpty() || container.kc_afgehaald >= filter.periodeVan))
            found.push_back(container);
    }
    std::ranges::stable_sort(found, {}, &Klant_containers::kc_code);
    for (const Klant_containers& container : found) {
        lists.containers.add({container.kc_code, container.kc_omschrijving, container.kc_aantal, container.kc_huur,
                              container.kc_huur * container.kc_aantal, container.kc_geplaatst, container.kc_afgehaald,
                              container.kc_facturatie, container.rowId()});
    }
    return int(found.size());
}

int InvoicingSelection::select_factuurlijnen(const QString& customer, const QString& lot)
{
    eraseTable(lists.fixedLines);
    std::vector<Klant_factuur_lijnen> found;
    Cursor<Klant_factuur_lijnen> rows;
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
        lists.fixedLines.add({line.kf_prod, line.kf_omschrijving, line.kf_aantal, line.kf_prijs,
                              (line.kf_aantal * line.kf_prijs).rounded(2), line.kf_gefactureerd_datum, line.kf_herhaald,
                              line.rowId()});
    }
    return int(found.size());
}

} // namespace quendral
