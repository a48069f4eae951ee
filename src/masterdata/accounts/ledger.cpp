/*
 * Answers questions about ledger accounts for the forms: whether one is still referred to, and
 * which fiscal class its number suggests. isAccountInUse combines searches of the VAT tables and
 * the financial journals with hasJournalLines, and stops at the first hit.
 */
#include "masterdata/accounts/ledger.h"

#include "lib/settings/ms_sys.h"
#include "platform/db/data.h"
#include "schema/btwak.h"
#include "schema/btwvk.h"
#include "schema/codes/accounting.h"
#include "schema/dbpx.h"
#include "schema/hipx.h"

namespace quendral {
namespace {

/// Whether any of the rows holds the account in any of the fields.
bool isNamedIn(Cursor<Row> rows, std::initializer_list<Operand> fields, const QString& account)
{
    // Starting from a condition that is never true lets each field be added with "or"; an empty
    // list of fields then matches no row.
    Condition named = Condition::never();
    for (const Operand& field : fields)
        named = named || field == account;
    return !rows.where(named).isEmpty();
}

} // namespace

bool hasJournalLines(const QString& kind, const QString& code, int yearsBack)
{
    // Both ends of the range count: with book year 2024 and yearsBack 10, the years 2014 to 2024
    // are searched, eleven in all. A setting that is no number gives year 0.
    const int currentYear = ms_lbj.trimmed().toInt();
    for (int year = currentYear - yearsBack; year <= currentYear; ++year) {
        if (exists(Hipx::hi_i2, year, kind, code))
            return true;
    }
    return false;
}

bool isAccountInUse(const QString& account)
{
    constexpr int yearsKept = 10;
    return isNamedIn(Btwak::staticTable(), {&Btwak::btwa_rf1, &Btwak::btwa_rf2, &Btwak::btwa_rk1, &Btwak::btwa_rk2},
                     account) ||
           isNamedIn(Btwvk::staticTable(), {&Btwvk::btwv_rf1, &Btwvk::btwv_rf2, &Btwvk::btwv_rk1, &Btwvk::btwv_rk2},
                     account) ||
           isNamedIn(Cursor<Row>(*Dbpx::code).range(JournalType::Financial),
                     {&Dbpx::db_ark, &Dbpx::db_ko6, &Dbpx::db_ko7, &Dbpx::db_om6, &Dbpx::db_om7, &Dbpx::db_bko,
                      &Dbpx::db_bet6, &Dbpx::db_bet7},
                     account) ||
           hasJournalLines(JournalLineKind::Account, account, yearsKept);
}

QString fiscalClassOf(const QString& account)
{
    // The number is not trimmed, so a leading blank gives Asset, as do an empty number and first
    // digits other than 1, 6 and 7.
    return account.startsWith('7')   ? FiscalClass::Income
           : account.startsWith('6') ? FiscalClass::Cost
           : account.startsWith('1') ? FiscalClass::Liability
                                     : FiscalClass::Asset;
}

} // namespace quendral
