/*
 * Holds the rules for customer records apart from the forms: first values, warnings about doubles,
 * copying to a supplier or another customer, and the filter for weighings. The checks for doubles
 * all search through `othersThan`, so that a customer is never reported as its own double. The
 * defaults are only filled in on the record passed, whereas the two copying functions store
 * records themselves.
 */
#include "masterdata/customers/customer_rules.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/codes/parties.h"
#include "schema/codes/weighing.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

namespace quendral {
namespace {

// The code alone tells customers apart, so the record passed need not be stored yet.
Cursor<Klpx> othersThan(const Klpx& customer)
{
    return Cursor<Klpx>().where(col(&Klpx::kl_cod) != customer.kl_cod);
}

std::optional<Klpx> withSameVatNumber(const Klpx& kl)
{
    // Otherwise all customers without a number would count as doubles of each other. The prefix
    // has to match too: equal digits under another prefix are another number.
    if (kl.kl_nbtw.isEmpty())
        return {};
    return othersThan(kl).where(col(&Klpx::kl_nbtw) == kl.kl_nbtw && col(&Klpx::kl_eeg) == kl.kl_eeg).firstRecord();
}

std::optional<Klpx> withSameName(const Klpx& kl)
{
    const QString name = foldCase(kl.kl_nam.trimmed());
    if (name.isEmpty())
        return {};
    // The first condition is the wider one and the second decides. For "De Linde" the first also
    // lets "De Linde Gent" through, which the second drops, while " de linde " passes both.
    return othersThan(kl)
        .where(upper(&Klpx::kl_nam).contains(name))
        .where([&](const Klpx& other) { return foldCase(other.kl_nam.trimmed()) == name; })
        .firstRecord();
}

} // namespace

void setCustomerDefaults(Klpx& customer, const QString& counter)
{
    customer.kl_datc = customer.kl_datw = today();
    customer.kl_mnt = ms_munt;
    customer.kl_lnd = Country::Belgium;
    customer.kl_eeg = belgianPrefix;
    customer.kl_t = appl.taal;
    customer.kl_klstatus = PartyStatus::Ordinary;
    customer.kl_bvw = sysvar.facturatie_klant_bvw;
    // When no firm has this counter, `kl_firma` keeps the value it had.
    if (const auto firm = std::ranges::find(appl.tFirma, counter, &Firm::klant_code); firm != appl.tFirma.end())
        customer.kl_firma = firm->number;
}

QString duplicateWarning(const Klpx& customer)
{
    // The VAT number goes first, and the name is searched only when no number matches. The first
    // message shows the other's name, the second its code, since there the names are the same.
    if (const auto twin = withSameVatNumber(customer))
        return translated("Opgelet : zelfde btw : %1").arg(twin->kl_nam);
    if (const auto twin = withSameName(customer))
        return translated("Opgelet : zelfde naam : %1").arg(twin->kl_cod);
    return {};
}

bool initialsInUse(const Klpx& customer)
{
    // Empty initials are never in use, however many customers have none.
    return !customer.kl_init.isEmpty() &&
           !othersThan(customer).where(col(&Klpx::kl_init) == customer.kl_init).isEmpty();
}

QString supplierFromCustomer(const Klpx& customer)
{
    Lvpx supplier;
    // The tables name these fields alike after the prefix: "nam" copies `kl_nam` to `lv_nam`. A
    // field can join the list only if both tables have it.
    for (const QString shared : {"nam", "nam2", "nam3", "opv", "str", "pnr", "wpl", "lnd", "t", "tel", "fax", "gsm",
                                 "mnt", "bvw", "bank", "opm", "nota", "eeg", "nbtw"})
        supplier.set("lv_" + shared, customer.get("kl_" + shared));

    // A deleted supplier keeps its code until the table is packed.
    const auto isTaken = [](const QString& code) { return !Cursor(Lvpx::code).withDeleted().range(code).isEmpty(); };
    // The code is drawn and used in one transaction, so that both stand or fall together.
    transaction([&] {
        supplier.lv_cod = drawCode("LEV", fieldOf(&Lvpx::lv_cod).width, isTaken);
        insert(supplier);
    });
    return supplier.lv_cod;
}

void copyDeliveryAddresses(const QString& from, const QString& to)
{
    // All addresses are read before the first copy is stored, so the loop cannot meet its own
    // copies, even when both codes are the same.
    for (F_kapx& address : Cursor(F_kapx::adres).range(from).all()) {
        address.ka_ref = to;
        insert(address);
    }
}

QString weighingsFilter(const QString& customer, Date from, Date to, int soort)
{
    // This clause is always present, so the filter is never empty and never reaches another
    // customer's weighings.
    QStringList clauses{"wg_klt == " + literal(customer)};
    if (!from.isEmpty())
        clauses << "wg_wg1adat >= " + literal(from);
    if (!from.isEmpty() && !to.isEmpty())
        clauses << "wg_wg1adat <= " + literal(to);
    if (soort == Soort::Aanvoer || soort == Soort::Afvoer)
        clauses << "wg_soort = " + literal(soort);
    return clauses.join(" and ");
}

} // namespace quendral
