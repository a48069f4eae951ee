/*
 * Works out the rules around a customer record, apart from any form: default values, whether a
 * customer may be deleted and what goes with him, opening hours, turnover and invoice history. A
 * delete first asks reasonToKeepCustomer(), and deleteCustomerLines() follows only when that
 * returns an empty text. Opening hours are stored as one text of fixed-width places, which
 * openingHoursOf() and storedOpeningHours() read and write by the same slotWidth. The keys that
 * historyDocuments() returns are in the form that customerHistory() takes apart again.
 */
#include "masterdata/customers/customer_file.h"

#include "lib/appl/appl.h"
#include "lib/customers/customer_accounts.h"
#include "lib/dates/time_of_day.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/accounting.h"
#include "schema/codes/parties.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"

#include <QRegularExpression>

namespace quendral {
namespace {

/// The rows of a table of the order and history side whose field holds the customer. Not every dossier has each of
/// these tables yet: one that is missing holds nothing.
std::optional<Cursor<Row>> rowsOf(const QString& table, const QString& field, const QString& customer)
{
    // Table and field are looked up by name at run time, so that a missing one gives no cursor;
    // callers must test the result before using it.
    const Table* found = findTable(table);
    if (!found || !found->findField(field))
        return std::nullopt;
    return Cursor<Row>(*found).where(col(found->field(field)) == customer);
}

bool hasRowsIn(const QString& table, const QString& field, const QString& customer)
{
    const auto rows = rowsOf(table, field, customer);
    return rows && !rows->isEmpty();
}

bool hasBookingsIn(int bookYear, const QString& customer)
{
    // The values follow the order of the index: book year, kind of line, customer. The kind keeps
    // out a booking of another kind that carries the same code.
    return exists(Hipx::hi_i2, bookYear, JournalLineKind::Customer, customer);
}

// Characters per stored time, "hh:mm". The 28 slots together take 140.
constexpr int slotWidth = 5;

} // namespace

void setNewCustomerDefaults(Klpx& customer)
{
    // One call of today() serves both dates, so they are equal on a new record; stampCustomer()
    // later moves only kl_datw.
    customer.kl_datc = customer.kl_datw = today();
    customer.kl_mnt = ms_munt;
    customer.kl_lnd = Country::Belgium;
    customer.kl_eeg = belgianPrefix;
    customer.kl_t = "N";
    customer.kl_prijsgroep = ms_klprgroep;
    customer.kl_cop = ms_klcop;
    // A setting that was left empty falls back to "B".
    customer.kl_srt = sysvar.srtklt.isEmpty() ? QString("B") : sysvar.srtklt;
    customer.kl_typ = sysvar.typklt;
    customer.kl_bvw = sysvar.bvwklt;
    customer.kl_agt = sysvar.klant_agent;
    customer.kl_vznpr = sysvar.klant_prijzen_op_lvb;
    customer.kl_kkon = sysvar.klant_kkon;
    customer.kl_fak = sysvar.klant_freq_facturatie;
    customer.kl_vznfak = sysvar.klant_type_facturatie;
    customer.kl_klstatus = PartyStatus::Ordinary;
}

// Stops at the first reason found, so the user is told one at a time. The tables named by text may
// be missing, which counts as no rows; the other lookups go through their record types.
QString reasonToKeepCustomer(const QString& code)
{
    constexpr int yearsBefore = 5;
    if (exists(F_hfpx::klant, code))
        return translated("Deze klanten heeft nog facturen");
    if (hasRowsIn("f_hopx", "ho_klt", code))
        return translated("Deze klant heeft nog orders");
    if (hasRowsIn("f_hlpx", "hl_klt", code))
        return translated("Deze klant heeft nog zendnotas");
    if (hasRowsIn("f_fhhpx", "fhh_klt", code))
        return translated("Er zijn reeds facturen gemaakt op deze klant");
    const QString bookYear = ms_lbj.trimmed();
    // Without a book year there is no range of years to search, and the customer counts as free of
    // bookings.
    if (bookYear.isEmpty())
        return {};
    const int current = bookYear.toInt();
    if (hasBookingsIn(current, code))
        return translated("Deze klant heeft afgelopen jaar nog boekingen verricht!");
    // With 2024 as the current book year, this looks in 2023 down to 2019; 2024 itself was tested
    // above under its own message.
    for (int year = current - 1; year >= current - yearsBefore; --year) {
        if (hasBookingsIn(year, code))
            return translated("Deze klant heeft de afgelopen 5 jaar nog boekingen verricht!");
    }
    return {};
}

void deleteCustomerLines(const QString& code)
{
    // The history table may be missing, hence the lookup by name. Rows of f_fhhpx are not removed
    // here: a customer who has them is already held back by reasonToKeepCustomer().
    if (auto history = rowsOf("f_fhpx", "fh_klt", code))
        removeAll(*history);
    removeAll(Cursor(F_kapx::adres).range(code));
    removeAll(Cursor(F_kppx::klant).range(code));
    removeAll(Cursor(F_oprpx::code).range(code));
}

void stampCustomer(Klpx& customer)
{
    customer.kl_datw = today();
    customer.kl_userw = appl.user;
}

QColor vatCheckColour(int outcome)
{
    if (outcome == 2)
        return QColor(0, 128, 0);
    if (outcome == 3)
        return QColor(128, 0, 0);
    return {};
}

OpeningHours openingHoursOf(const QString& stored)
{
    OpeningHours hours;
    for (int slot = 0; slot < int(hours.size()); ++slot) {
        // Slot 5, the end of Tuesday's first period, is read from position 25. Beyond the end of a
        // short or empty text mid() gives nothing, so those slots stay empty.
        const QString time = stored.mid(slot * slotWidth, slotWidth).trimmed();
        if (Uur2Min(time) > 0)
            hours[slot] = time;
    }
    return hours;
}

QString storedOpeningHours(const OpeningHours& hours)
{
    QString stored;
    // A box that the cursor passed holds 00:00, which stands for no time as blanks do.
    for (const QString& time : hours)
        stored += (Uur2Min(time) > 0 ? time.left(slotWidth) : QString()).leftJustified(slotWidth);
    return stored;
}

QString checkOpeningHour(const OpeningHours& hours, int slot)
{
    // Compares a time only with the one just before it on the same day. The first slot of a day
    // has no such time, so slot - 1 never reaches back into the previous day or below 0. Equal
    // times pass. An end left at 00:00 after a filled start is refused, since 0 is less than any
    // start.
    const auto minutes = [&hours](int at) { return Uur2Min(hours[at]); };
    switch (slot % 4) {
    case 1: // the end of a period
    case 3: return minutes(slot) < minutes(slot - 1) ? translated("Einduur is kleiner dan beginuur") : QString();
    case 2:
        // A box that was left empty holds 00:00, which counts as no second period.
        return minutes(slot) > 0 && minutes(slot) < minutes(slot - 1)
                   ? translated("Beginuur is kleiner dan einduur 1st tijdsdeel")
                   : QString();
    default: return {};
    }
}

YearTurnover turnoverOf(const QString& customer, int year)
{
    YearTurnover turnover{.year = year,
                          .total = Omzet_Per_Klant(customer, year),
                          .invoices = Omzet_Per_Klant(customer, year, "F"),
                          .creditNotes = Omzet_Per_Klant(customer, year, "K")};
    // Set afterwards because it needs two of the totals above. The credit notes go in with their
    // sign reversed, so a negative total counts as a positive amount.
    turnover.creditShare = BerekenPercent(turnover.invoices, -turnover.creditNotes, true);
    return turnover;
}

std::vector<F_fhpx> customerHistory(const QString& customer, const QString& document, const QString& filter)
{
    // "F00000012" is split into kind "F" and number "00000012". The lines are then found by
    // document alone, without looking at the customer, so the document should be one of his, as
    // historyDocuments() lists them.
    std::vector<F_fhpx> lines =
        isBlank(document) ? Cursor(F_fhpx::klant).prefix(Key(customer)).all()
                          : Cursor(F_fhpx::code).prefix(Key(document.left(1), document.mid(1).trimmed())).all();
    if (!isBlank(filter)) {
        // Any character but the two wildcards stands for itself.
        QString pattern;
        // The pattern has no anchors, so it may match anywhere in the text. "zand*0.5" becomes
        // "zand.*0\.5", in which the point matches only a point.
        for (const QChar c : filter.trimmed())
            pattern += c == '*' ? QStringLiteral(".*") : c == '?' ? QStringLiteral(".") : QRegularExpression::escape(c);
        const QRegularExpression wanted(pattern, QRegularExpression::CaseInsensitiveOption);
        std::erase_if(lines, [&](const F_fhpx& line) {
            return !wanted.match(line.fh_oms.trimmed()).hasMatch() && !wanted.match(line.fh_art.trimmed()).hasMatch();
        });
    }
    // The sort is stable: lines of the same date keep the order in which the index gave them.
    std::ranges::stable_sort(lines, [](const F_fhpx& a, const F_fhpx& b) { return a.fh_dat > b.fh_dat; });
    return lines;
}

Decimal historyNetPrice(const F_fhpx& line)
{
    return MinPercent(line.fh_bedbf, line.fh_kor).rounded(4);
}

std::vector<std::pair<QString, QString>> historyDocuments(const QString& customer)
{
    auto documents = Cursor(F_fhhpx::klant).prefix(Key(customer)).all();
    std::ranges::stable_sort(documents, [](const F_fhhpx& a, const F_fhhpx& b) { return a.fhh_dat > b.fhh_dat; });
    std::vector<std::pair<QString, QString>> shown;
    // The first text is the key that customerHistory() takes, such as "F00000012"; the second is
    // what the user sees, "F 00000012" followed by the date.
    for (const F_fhhpx& document : documents)
        shown.emplace_back(document.fhh_doc + document.fhh_nr,
                           document.fhh_doc + ' ' + document.fhh_nr + "  " + document.fhh_dat.toString());
    return shown;
}

} // namespace quendral
