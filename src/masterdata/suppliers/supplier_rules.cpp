/*
 * Keeps the rules for a supplier record outside its form: the starting values, the change stamp,
 * the status filter and the checks that stop a deletion. The form calls the defaults for a new
 * record and the stamp before each save, so lv_rvdat1 keeps the day of creation while lv_rvdat2
 * moves on.
 */
#include "masterdata/suppliers/supplier_rules.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "masterdata/accounts/ledger.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/codes/accounting.h"
#include "schema/codes/parties.h"
#include "schema/f_bshpx.h"
#include "schema/lvpx.h"

namespace quendral {

void setSupplierDefaults(Lvpx& supplier)
{
    supplier.lv_rvdat1 = supplier.lv_rvdat2 = today();
    supplier.lv_lvstatus = PartyStatus::Ordinary;
    supplier.lv_t = "N";
    supplier.lv_lnd = Country::Belgium;
    supplier.lv_eeg = belgianPrefix;
    supplier.lv_mnt = ms_munt;
    supplier.lv_bvw = sysvar.bvwlev;
}

void stampSupplier(Lvpx& supplier)
{
    supplier.lv_rvdat2 = today();
    supplier.lv_userw = appl.user;
}

Condition suppliersWithStatus(const QString& status)
{
    // Rows with an empty status have to match as well, so asking for the ordinary status tests two
    // values. Another status matches only itself.
    return status == PartyStatus::Ordinary ? col(&Lvpx::lv_lvstatus).in({status, ""})
                                           : col(&Lvpx::lv_lvstatus) == status;
}

BankFields bankFieldsOf(Lvpx& supplier)
{
    return {supplier.lv_eeg, supplier.lv_bank, supplier.lv_iban, supplier.lv_swift, supplier.lv_bankgeg1};
}

QString reasonToKeepSupplier(const QString& code)
{
    constexpr int yearsKept = 5;
    // The first check that hits gives the text: a supplier with both orders and bookings is
    // reported for its orders.
    if (exists(F_bshpx::lev, code))
        return translated("Er zijn nog bestellingen bij deze leverancier");
    if (hasJournalLines(JournalLineKind::Supplier, code, 0))
        return translated("Deze leverancier heeft afgelopen jaar nog boekingen verricht!");
    if (hasJournalLines(JournalLineKind::Supplier, code, yearsKept))
        return translated("Deze leverancier heeft de afgelopen 5 jaar nog boekingen verricht!");
    return {};
}

} // namespace quendral
