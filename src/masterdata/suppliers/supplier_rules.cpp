#include "masterdata/suppliers/supplier_rules.h"

#include "lib/appl/appl.h"
#include "lib/checks/check_digits.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "masterdata/accounts/ledger.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/bic.h"
#include "schema/codes/accounting.h"
#include "schema/codes/parties.h"
#include "schema/f_bshpx.h"
#include "schema/lvpx.h"

namespace quendral {
namespace {

void fillIfEmpty(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

/// Completes BIC and bank name from the bank that holds an account; false when that bank is not known.
bool takeBankOf(const QString& account, Lvpx& supplier)
{
    const auto bank = find(Bic::nr, account.left(fieldOf(&Bic::bi_nr).width));
    if (bank) {
        fillIfEmpty(supplier.lv_swift, bank->bi_code);
        fillIfEmpty(supplier.lv_bankgeg1, bank->bi_bank);
    }
    return bank.has_value();
}

} // namespace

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
    return status == PartyStatus::Ordinary ? col(&Lvpx::lv_lvstatus).in({status, ""})
                                           : col(&Lvpx::lv_lvstatus) == status;
}

QString settleAccountNumber(Lvpx& supplier)
{
    if (supplier.lv_eeg != belgianPrefix)
        return {};
    if (!Controle_Belgisch_Reknr(supplier.lv_bank))
        return translated("Ongeldig rekeningnr");
    if (supplier.lv_iban.isEmpty() && takeBankOf(supplier.lv_bank, supplier))
        supplier.lv_iban = Reknr_to_Iban(belgianPrefix, supplier.lv_bank);
    return {};
}

QString settleIban(Lvpx& supplier)
{
    const bool isBelgian = supplier.lv_eeg == belgianPrefix;
    if (isBelgian) {
        const auto grouped = Controle_Belgisch_Iban(supplier.lv_iban);
        if (!grouped)
            return translated("Ongeldig iban nr");
        supplier.lv_iban = *grouped;
    }
    if (supplier.lv_iban.startsWith(belgianPrefix)) {
        const QString account = Iban_to_Reknr(supplier.lv_iban);
        fillIfEmpty(supplier.lv_bank, account);
        if (isBelgian)
            takeBankOf(account, supplier);
    }
    return {};
}

QString reasonToKeepSupplier(const QString& code)
{
    constexpr int yearsKept = 5;
    if (exists(F_bshpx::lev, code))
        return translated("Er zijn nog bestellingen bij deze leverancier");
    if (hasJournalLines(JournalLineKind::Supplier, code, 0))
        return translated("Deze leverancier heeft afgelopen jaar nog boekingen verricht!");
    if (hasJournalLines(JournalLineKind::Supplier, code, yearsKept))
        return translated("Deze leverancier heeft de afgelopen 5 jaar nog boekingen verricht!");
    return {};
}

} // namespace quendral
