/*
 * Reads a party's turnover, open amount and presence from the journal and the invoice history, and
 * claims journals for posting. The amounts are added up line by line in memory from index ranges,
 * so each call costs as much as the party has lines in the range. The open amount and the presence
 * test start from the current book year in the settings, while turnover goes by calendar year.
 */
#include "lib/customers/customer_accounts.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/cheque.h"
#include "schema/codes/accounting.h"
#include "schema/f_fhhpx.h"
#include "schema/hipx.h"
#include "schema/logging_boekingen.h"
#include "schema/pepx.h"

namespace quendral {
namespace {

/// A book year that is not kept in euro was kept in Belgian francs.
const Decimal francsPerEuro = *Decimal::parse(u"40.3399");

bool isKeptInEuro(int bookYear)
{
    // The key holds the year in 4 digits and the period right-aligned in 2, so 2001 is sought as
    // "2001" and " 1". A year without that period counts as kept in francs.
    const auto period =
        find(Pepx::code, QString::number(bookYear).rightJustified(4, u'0'), QString("1").rightJustified(2));
    return period && period->pe_euro;
}

int currentBookYear()
{
    return ms_lbj.trimmed().toInt();
}

} // namespace

Decimal Omzet_Per_Klant(const QString& customer, int year, const QString& documentKind)
{
    Decimal total;
    // Lines of one calendar year can carry different book years, so the currency is decided per
    // line and remembered per book year to save lookups.
    QHash<int, bool> inEuro;
    Cursor<Hipx> lines = Cursor(Hipx::kaljaar)
                             .range(Key(JournalLineKind::Customer, customer, Date(year, 1, 1)),
                                    Key(JournalLineKind::Customer, customer, Date(year, 12, 31)))
                             .where(col(&Hipx::hi_typ) == JournalType::Sales);
    for (const Hipx& hi : lines) {
        if (!documentKind.isEmpty() && hi.hi_dok != documentKind)
            continue;
        if (!inEuro.contains(hi.hi_bkj))
            inEuro[hi.hi_bkj] = isKeptInEuro(hi.hi_bkj);
        // Each line is rounded before adding: 4033.99 francs count as 100.00 euro.
        total += inEuro[hi.hi_bkj] ? hi.hi_zcf : (hi.hi_zcf / francsPerEuro).rounded(2);
    }
    return total;
}

std::optional<Decimal> Omzet_Per_Klant_Tarnuva(const QString& customer, int year)
{
    // Stays empty until the first document, so that a year whose documents cancel out gives 0 and
    // not nothing.
    std::optional<Decimal> total;
    for (const F_fhhpx& document : Cursor(F_fhhpx::klant)
                                       .prefix(Key(customer))
                                       .where(col(&F_fhhpx::fhh_afdeling) == "F")
                                       .where(col(&F_fhhpx::fhh_dat).between(Date(year, 1, 1), Date(year, 12, 31))))
        total = total.value_or(Decimal()) + (document.fhh_doc == "F" ? document.fhh_totex : -document.fhh_totex);
    return total;
}

OpenAmount Openstaand_Bedrag(const QString& partyKind, const QString& party, int grace)
{
    const bool isCustomer = partyKind == JournalLineKind::Customer;
    const Date today = quendral::today();
    // With a grace of 5, a line due on 10 June is late from 16 June.
    const auto isLate = [&](Date due) { return today - due > grace; };
    OpenAmount result;
    Decimal total;
    for (const Hipx& hi : Cursor(Hipx::hi_i3).range(Key(currentBookYear(), partyKind, party))) {
        if (hi.hi_aaz == "1")
            continue;
        total += hi.hi_bbf;
        bool late = false;
        // A "K" counts at once and an "F" by its due date. Other documents count for customers
        // only: at once when the amount is zero or negative, else by due date or, lacking one, by
        // their own date.
        if (hi.hi_dok == "K")
            late = true;
        else if (hi.hi_dok == "F")
            late = isLate(hi.hi_vvd);
        else if (isCustomer)
            late = hi.hi_bbf <= Decimal() || isLate(hi.hi_vvd.isEmpty() ? hi.hi_dat : hi.hi_vvd);
        if (late)
            result.overdue += hi.hi_bbf;
    }
    Decimal cheques;
    if (isCustomer) {
        for (const Cheque& ch : Cursor(Cheque::klant).range(party))
            cheques += ch.ch_bedrag;
    }
    constexpr int margin = 4;
    // On a total of 100, cheques of 96 bring the open amount to 0, but cheques of 95 leave 5: the
    // margin decides whether they cover it and is not itself deducted.
    const Decimal lessMargin = (total - total * margin / 100).rounded(5);
    result.open = lessMargin > cheques ? total - cheques : Decimal();
    // The overdue amount is returned without deducting cheques; they only decide this flag.
    result.isOverdue = result.overdue.rounded(2) > cheques.rounded(2);
    return result;
}

bool KlantInBoekhouding(const QString& customer)
{
    constexpr int yearsBefore = 5;
    const int current = currentBookYear();
    if (current == 0)
        return false;
    for (int year = current; year >= current - yearsBefore; --year) {
        if (exists(Hipx::hi_i2, year, JournalLineKind::Customer, customer))
            return true;
    }
    return false;
}

JournalClaim Logging_Dagboek(const QString& journal)
{
    JournalClaim claim;
    auto row = find(Logging_boekingen::code, journal);
    if (row) {
        // The lock comes before the row is changed, so a refused claim leaves the holder's name in
        // place and can report it.
        claim.lock = Lock::tryTake(*row);
        if (!claim.lock) {
            claim.refusal = translated("Gebruiker %1 is aan het boeken").arg(row->lb_user.leftJustified(3));
            return claim;
        }
    } else {
        row.emplace();
        row->lb_dagboek = journal;
    }
    row->lb_user = appl.user;
    row->lb_datetime = now();
    save(*row);
    // A journal claimed for the first time has its row saved before the lock is taken on it.
    if (!claim.lock)
        claim.lock.emplace(*row);
    return claim;
}

} // namespace quendral
