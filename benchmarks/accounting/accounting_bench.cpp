/*
 * Measures the posting of invoices, the history list and the accounting export on dossiers filled
 * afresh in a temporary folder. Posting is set against the same work in bare SQL: both sides post
 * invoices of their own in one database, and the rows they wrote are compared before the ratio is
 * reported. The list and the export are timed on a small and a large dossier instead, and a ratio
 * near 1 means that the stored amount hardly matters. addBookkeeping comes first in each dossier,
 * as it sets global settings besides inserting rows. A failed check ends the program through
 * qFatal before its figure is reported.
 */
#include "accounting/rules/accounting_export.h"
#include "accounting/rules/history_list.h"
#include "accounting/rules/posting.h"
#include "figures.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/pepx.h"
#include "schema/tables.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace quendral {
namespace {

// Shared by the code that stores invoice lines and by barePosting, which expects to copy and to
// remove exactly this many rows per invoice.
constexpr int linesPerDocument = 10;

// The order of the members matters: the path needs the folder and the database needs the path.
// Destruction runs the other way, so the database goes before its folder is removed.
struct Dossier {
    QTemporaryDir folder;
    QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    Dossier() { database.migrate(); }
};

// Pads with zeros on the left, so that numbers of one width sort as text as they do by value: 7
// becomes "00000007", or "000007" at width 6. A number longer than the width is kept whole.
QString numberOf(qint64 number, int width = 8)
{
    return QString::number(number).rightJustified(width, u'0');
}

/// A euro dossier with the book year 2026, ten customers and the accounts that posting reads.
void addBookkeeping()
{
    // These settings live outside the dossier and stay set after it is gone. The rate of 21 at
    // index 3 belongs to the code "3" that addInvoices gives its lines, and barePosting calculates
    // with the same 21.
    ms_btwN[3] = 21;
    lists::tbtw = {{"21.00 %", "3"}};
    ms_munt = ms_muntbh = "000001";
    ms_muntafk = "EUR";
    ms_lbj = "2026";
    ms_dbvkf = "VKF";
    // barePosting writes 400000 and 451000 as literals, so a change to either account here has to
    // be made there too, or the comparison in posting_vs_sql fails.
    ms_impklt = "400000";
    ms_impvkf = "451000";
    ms_impkort = "653000";
    transaction([] {
        Mntpx euro;
        euro.mt_cod = "000001";
        euro.mt_munt = "EUR";
        insert(euro);
        Koersen rate;
        rate.ks_munt = "000001";
        rate.ks_dat = Date(1999, 1, 1);
        rate.ks_coef2 = 1;
        insert(rate);
        for (int month = 1; month <= 12; ++month) {
            Pepx period;
            period.pe_jaar = "2026";
            // Padded with a blank, not a zero: March is " 3" and December "12".
            period.pe_periode = QString::number(month).rightJustified(2);
            period.pe_bda = Date(2026, month, 1);
            // The last day comes from the first of the next month less one day, which takes care
            // of the lengths of months: for February, 1 March 2026 less a day is 28 February.
            period.pe_eda = Date(QDate(2026, month, 1).addMonths(1).addDays(-1));
            insert(period);
        }
        // Customers 000001 to 000010, the same ten that addInvoices deals its invoices to.
        for (int number = 1; number <= 10; ++number) {
            Klpx kl;
            kl.kl_cod = numberOf(number, 6);
            kl.kl_nam = "KLANT " + kl.kl_cod;
            insert(kl);
        }
    });
}

/// Printed invoices of ten lines each, `inMonth` of them in March and the rest in the months before.
void addInvoices(qint64 first, qint64 count, qint64 inMonth)
{
    constexpr int perTransaction = 2'000;
    // A last batch may be smaller: 20,200 invoices take ten transactions of 2,000 and one of 200,
    // cut off by the std::min below.
    for (qint64 from = first; from < first + count; from += perTransaction) {
        transaction([&] {
            for (qint64 n = from; n < std::min(first + count, from + perTransaction); ++n) {
                F_hfpx hf;
                hf.hf_doc = "F";
                // Numbers start one above `first`: addInvoices(500'000, ...) begins with invoice
                // 00500001.
                hf.hf_nr = numberOf(n + 1);
                hf.hf_klt = numberOf(n % 10 + 1, 6);
                hf.hf_mnt = "000001";
                hf.hf_omr = 1;
                hf.hf_afd = "*";
                // The first `inMonth` invoices fall on 1 to 28 March. The others go back from 28
                // February by up to 1,999 days: n = 200 gives 12 August 2025.
                hf.hf_dat = n - first < inMonth ? Date(2026, 3, 1 + int(n % 28)) : Date(2026, 2, 28) - int(n % 2'000);
                insert(hf);
                for (int line = 1; line <= linesPerDocument; ++line) {
                    F_dfpx df;
                    df.df_doc = "F";
                    df.df_nr = hf.hf_nr;
                    df.df_rnr = "000020";
                    // Lines are numbered in steps of 20, from 000020 to 000200, and barePosting
                    // copies them in this order.
                    df.df_det = numberOf(line * 20, 6);
                    df.df_oms = "Zand";
                    // Ten pieces at 12.50 make 125.00 a line, so 1,250.00 an invoice before VAT.
                    df.df_aant = 10;
                    df.df_vkp = 12.5_d;
                    df.df_btw = "3";
                    df.df_imp = "700000";
                    insert(df);
                }
            }
        });
    }
}

// Meant for SQL that returns nothing of interest: rows would be dropped, as no callback is given.
// Callers have no result to check, since a failure does not return.
void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(connection));
}

/// A prepared statement whose every failure ends the figure, and which writes the rows it is meant to.
struct Statement {
    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* connection, const char* sql) : connection(connection)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
    }
    // Finalizing here lets a Statement be used as a temporary: it is gone at the end of its full
    // expression, and none is left when the connection is closed.
    ~Statement() { sqlite3_finalize(statement); }
    Statement& bind(int at, const QByteArray& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as
        // amount(value) may be bound. The length of -1 means that the text runs to its terminating
        // zero.
        if (sqlite3_bind_text(statement, at, text.constData(), -1, SQLITE_TRANSIENT) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(connection));
        return *this;
    }
    /// Runs the statement, which must change `rows` rows.
    void step(int rows = 1)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("%s: %s", sqlite3_sql(statement), sqlite3_errmsg(connection));
        // The count is that of the last insert, update or delete on the connection, so it has to
        // be read before another statement runs there. It catches an update that matches nothing,
        // which SQLite itself reports as success.
        if (sqlite3_changes(connection) != rows)
            qFatal("%s changed %d rows, not %d", sqlite3_sql(statement), sqlite3_changes(connection), rows);
        // After the reset the statement can be bound and run again, which the journal loop in
        // barePosting relies on.
        sqlite3_reset(statement);
    }
    /// Steps to the next row of a query: false at its end.
    bool row()
    {
        // The statement stays on its row so that the columns can be read; the caller calls
        // finish() when it has them.
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            qFatal("%s: %s", sqlite3_sql(statement), sqlite3_errmsg(connection));
        return result == SQLITE_ROW;
    }
    // Copies the bytes, so the result stays valid after finish(). A null column gives an empty
    // array.
    QByteArray text(int column) const
    {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          sqlite3_column_bytes(statement, column));
    }
    void finish() { sqlite3_reset(statement); }
};

/// What posting one invoice does, as bare prepared statements in one transaction: it reads the open invoice, its
/// customer and the total of its lines, and writes three journal lines, the header of the bookkeeping, the customer's
/// date, the history header and lines, and the removal from the open tables.
void barePosting(sqlite3* connection, qint64 n)
{
    const QByteArray number = numberOf(n).toUtf8();
    // Takes the write lock at the start, so the reads and the writes that follow see one state and
    // no lock has to be upgraded halfway.
    run(connection, "begin immediate");
    Statement invoice(connection, "select hf_dat, hf_klt, kl_nam, (select total(df_aant * df_vkp) from f_dfpx where "
                                  "df_doc = hf_doc and df_nr = hf_nr and not row_deleted) from f_hfpx join klpx on "
                                  "kl_cod = hf_klt and not klpx.row_deleted where hf_doc = 'F' and hf_nr = ?1 and not "
                                  "f_hfpx.row_deleted");
    if (!invoice.bind(1, number).row())
        qFatal("There is no open invoice %s", number.constData());
    const QByteArray date = invoice.text(0), customer = invoice.text(1), name = invoice.text(2);
    // The net amount is read before finish(), which ends the life of the row. The VAT is rounded
    // to cents: 1250 * 21 = 26250, and divided by 100 that is 262.50.
    const double net = sqlite3_column_double(invoice.statement, 3), vat = std::round(net * 21) / 100;
    const auto amount = [](double value) { return QByteArray::number(value, 'f', 2); };
    invoice.finish();
    // Numbered parameters let one binding fill several columns: ?1 goes into both hi_dok's
    // neighbours hi_bnr and hi_stn, and ?5 into hi_bbf and hi_bvm.
    Statement journal(
        connection,
        "insert into hipx (hi_bkj, hi_per, hi_typ, hi_afk, hi_dok, hi_bnr, hi_stn, hi_lnr, hi_cde, hi_ark, "
        "hi_drk, hi_bda, hi_dat, hi_cbtw, hi_bbf, hi_bvm, hi_mnt) values (2026, 3, 'V', 'VKF', 'F', ?1, ?1, "
        "?2, ?3, ?4, ?4, ?6, ?6, '21', ?5, ?5, '000001')");
    // The three lines balance: -262.50 for VAT, -1250.00 for sales and 1512.50 for the customer
    // add up to zero.
    for (const auto& [line, kind, account, value] :
         {std::tuple("2", "A", "451000", -vat), std::tuple("21", "A", "700000", -net),
          std::tuple("1", "K", "400000", net + vat)}) {
        journal.bind(1, number).bind(2, line).bind(3, kind).bind(4, account).bind(5, amount(value)).bind(6, date);
        journal.step();
    }
    // hv_nr gets the last six digits of the number, 00500001 becoming 500001. That is why postedOf
    // takes its bounds modulo 1000000 for this table.
    Statement(connection, "insert into hvkd (hv_bkj, hv_afk, hv_nr, hv_per, hv_klt, hv_naam, hv_datum, hv_munt, "
                          "hv_totaal, hv_fakw) values (2026, 'VKF', ?1, 3, ?2, ?3, ?4, '000001', ?5, ?5)")
        .bind(1, number.right(6))
        .bind(2, customer)
        .bind(3, name)
        .bind(4, date)
        .bind(5, amount(net + vat))
        .step();
    Statement(connection, "update klpx set kl_datv = ?2 where kl_cod = ?1 and not row_deleted")
        .bind(1, customer)
        .bind(2, date)
        .step();
    Statement(connection, "insert into f_fhhpx (fhh_doc, fhh_nr, fhh_klt, fhh_mnt, fhh_dat, fhh_omr, fhh_afd) "
                          "values ('F', ?1, ?2, '000001', ?3, 1, '*')")
        .bind(1, number)
        .bind(2, customer)
        .bind(3, date)
        .step();
    // Has to run before the open lines are flagged as deleted below, since the select skips
    // flagged rows and would then copy none.
    Statement(connection, "insert into f_fhpx (fh_dok, fh_nrf, fh_rnr, fh_det, fh_klt, fh_dat, fh_oms, fh_aan, fh_evv, "
                          "fh_bedbf, fh_omr, fh_mnt, fh_btw) select df_doc, df_nr, df_rnr, df_det, ?2, ?3, df_oms, "
                          "df_aant, df_vkp, df_vkp, 1, '000001', df_btw from f_dfpx where df_doc = 'F' and df_nr = ?1 "
                          "and not row_deleted order by df_rnr, df_det")
        .bind(1, number)
        .bind(2, customer)
        .bind(3, date)
        .step(linesPerDocument);
    // Removal sets a flag and leaves the row in place, so the queries here filter on row_deleted.
    Statement(connection, "update f_hfpx set row_deleted = 1 where hf_doc = 'F' and hf_nr = ?1 and not row_deleted")
        .bind(1, number)
        .step();
    Statement(connection, "update f_dfpx set row_deleted = 1 where df_doc = 'F' and df_nr = ?1 and not row_deleted")
        .bind(1, number)
        .step(linesPerDocument);
    // Each invoice is committed on its own, so a run of 100 makes 100 commits.
    run(connection, "commit");
}

/// What is in the bookkeeping and the history of the invoices from `first` to `last`, and what is left open of them:
/// the rows that posting writes, counted and added up, so that two runs over as many invoices can be compared.
QStringList postedOf(sqlite3* connection, qint64 first, qint64 last)
{
    QStringList found;
    // Balanced journal lines total zero whatever their size, so the absolute amounts are added up
    // as well: 3,025.00 for one invoice of 1,512.50. Dates are counted and not listed, because the
    // two number ranges start on different days of March.
    for (const char* sql :
         {"select count(*), total(hi_bbf), total(abs(hi_bbf)), total(hi_bvm), group_concat(distinct hi_cde || hi_ark) "
          "from hipx where hi_dok = 'F' and hi_bnr between ?1 and ?2 and not row_deleted",
          "select count(*), total(hv_totaal), total(hv_fakw) from hvkd where cast(hv_nr as integer) between ?1 % "
          "1000000 and ?2 % 1000000 and not row_deleted",
          "select count(distinct hi_dat) from hipx where hi_dok = 'F' and hi_bnr between ?1 and ?2",
          "select count(*), count(distinct fhh_klt), count(distinct fhh_dat) from f_fhhpx where cast(fhh_nr as "
          "integer) between ?1 and ?2 and not row_deleted",
          "select count(*), total(fh_aan * fh_evv), total(fh_bedbf) from f_fhpx where cast(fh_nrf as integer) between "
          "?1 and ?2 and not row_deleted",
          "select count(*) from f_hfpx where cast(hf_nr as integer) between ?1 and ?2 and not row_deleted",
          "select count(*) from f_dfpx where cast(df_nr as integer) between ?1 and ?2 and not row_deleted"}) {
        Statement query(connection, sql);
        sqlite3_bind_int64(query.statement, 1, first);
        sqlite3_bind_int64(query.statement, 2, last);
        // Each query is an aggregate without a group, which gives exactly one row even when
        // nothing matches.
        if (sqlite3_step(query.statement) != SQLITE_ROW)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(query.statement); ++column)
            row << QString::fromUtf8(query.text(column));
        found << row.join(' ');
    }
    return found;
}

} // namespace

FIGURE(posting_vs_sql)
{
    Dossier dossier;
    // Declared after the dossier, so it ends before the database does.
    const UseDatabase use(dossier.database);
    addBookkeeping();
    // Each pair of rounds posts 200 invoices a side, and the figure takes at most 30 pairs.
    constexpr bench::Rounds rounds{.most = 30};
    // 6,000 invoices a side, enough for the largest number of rounds. They are stored before the
    // timing starts; with fewer, barePosting would stop at a number that has no open invoice.
    constexpr qint64 documents = 200 * rounds.most;
    addInvoices(0, documents, documents);
    // The second range lies far above the first, so neither side touches the other's invoices. As
    // 500,000 is a multiple of ten, the customers come in the same order.
    addInvoices(500'000, documents, documents);
    // The statements by hand use a connection of their own to the same file, and wait up to five
    // seconds when the other one holds a lock.
    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(dossier.file), &connection);
    sqlite3_busy_timeout(connection, 5'000);
    // Both hold the last number handled. The program's first run is therefore 1 to 100 and its
    // next 101 to 200, while the other side starts at 500001.
    qint64 posted = 0, bare = 500'000;
    const double ratio = bench::ratio(
        bench::Side{.work =
                        [&] {
                            // A run of 100 invoices, as the clerk posts them.
                            const PostingReport report = postDocuments(
                                {.fromInvoice = numberOf(posted + 1), .toInvoice = numberOf(posted + 100)});
                            posted += 100;
                            if (report.documents.size() != 100 ||
                                !std::ranges::all_of(report.documents, &PostingOutcome::posted))
                                qFatal("The run did not post 100 invoices");
                        }},
        bench::Side{.work =
                        [&] {
                            for (int i = 0; i < 100; ++i)
                                barePosting(connection, ++bare);
                        }},
        rounds);
    // Each side posted as many invoices, of the same lines and amounts, into the same accounts.
    const QStringList ours = postedOf(connection, 1, posted), theirs = postedOf(connection, 500'001, bare);
    // Comparing the counts first makes sure that both ranges are equally long, without which the
    // totals could not agree.
    if (posted != bare - 500'000 || ours != theirs)
        qFatal("The posting and the statements by hand did not write the same:\n%s\n%s", qPrintable(ours.join('\n')),
               qPrintable(theirs.join('\n')));
    sqlite3_close(connection);
    bench::report("posting_vs_sql", ratio);
}

FIGURE(history_list_growth)
{
    // Fills a new dossier with `stored` history lines and returns the median time of listing one
    // customer's 1,000.
    const auto timeOf = [](qint64 stored) {
        Dossier dossier;
        const UseDatabase use(dossier.database);
        addBookkeeping();
        constexpr int perTransaction = 10'000;
        for (qint64 from = 0; from < stored; from += perTransaction) {
            transaction([&] {
                for (qint64 n = from; n < std::min(stored, from + perTransaction); ++n) {
                    F_fhpx fh;
                    fh.fh_dok = "F";
                    // Ten lines in a row share an invoice: n = 25 is in invoice 00000003 with
                    // fh_det 000120.
                    fh.fh_nrf = numberOf(n / linesPerDocument + 1);
                    fh.fh_rnr = "000020";
                    fh.fh_det = numberOf((n % linesPerDocument + 1) * 20, 6);
                    // One customer of many has 1,000 lines, whatever is stored.
                    fh.fh_klt = n < 1'000 ? QStringLiteral("000001") : numberOf(n % 9 + 2, 6);
                    // The dates go back at most 299 days, to 6 May 2025, so the selection from 1
                    // January 2025 cuts off none of the customer's lines.
                    fh.fh_dat = Date(2026, 3, 1) - int(n % 300);
                    fh.fh_oms = "Zand";
                    insert(fh);
                }
            });
        }
        // Customer 000001 has the first 1,000 lines and no others, since n % 9 + 2 gives the rest
        // to 000002 to 000010.
        const HistorySelection selection{.from = Date(2025, 1, 1), .customer = "000001"};
        // Checked before the timing, so that a list which reads too little cannot pass for a fast
        // one.
        if (Cursor<F_fhpx>().count() != stored || historyList(selection).quickCount() != 1'000)
            qFatal("The history list does not read the 1,000 lines of its customer among %lld", stored);
        std::vector<double> times;
        for (int round = 0; round < 9; ++round)
            times.push_back(bench::seconds([&] { historyList(selection); }));
        // With nine times sorted, the middle one is times[4], which a single slow round does not
        // move.
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    const double few = timeOf(10'000);
    const double many = timeOf(1'000'000);
    bench::report("history_list_growth", many / few);
}

FIGURE(export_growth)
{
    // Times the export of the 200 invoices of March among `elsewhere` older ones, which lie
    // outside the month.
    const auto timeOf = [](qint64 elsewhere) {
        Dossier dossier;
        const UseDatabase use(dossier.database);
        addBookkeeping();
        ms_prtdechoofd = ms_prtdechoofd2 = 2;
        addInvoices(0, elsewhere + 200, 200);
        const QTemporaryDir folder;
        const ExportChoice choice{
            .folder = folder.path(), .period = "2603", .invoiceJournal = "1", .creditNoteJournal = "2"};
        std::vector<double> times;
        for (int round = 0; round < 5; ++round) {
            // Each round exports the same month again.
            transaction([] {
                for (F_hfpx& hf : Cursor(F_hfpx::datum).range(Key(Date(2026, 3, 1)), Key(Date(2026, 3, 31))).all()) {
                    // Clearing the flag lets the next export mark all 200 again, as the check
                    // below demands. This stays outside the timed part.
                    hf.hf_overgeboekt = false;
                    update(hf);
                }
            });
            // Drops the file of the round before. In the first round there is none, and the result
            // of the removal is not looked at.
            QFile::remove(invoicesFileName(choice));
            times.push_back(bench::seconds([&] {
                if (exportToAccounting(choice).marked != 200)
                    qFatal("The month has not 200 documents");
            }));
        }
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    // The dossiers hold 400 and 20,200 invoices, with the same 200 to export.
    const double few = timeOf(200);
    const double many = timeOf(20'000);
    bench::report("export_growth", many / few);
}

} // namespace quendral
