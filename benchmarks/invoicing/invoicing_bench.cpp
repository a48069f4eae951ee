#include "figures.h"
#include "invoicing/rules/invoice_creation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klpx.h"
#include "schema/prafvoer.h"
#include "schema/tables.h"
#include "schema/weeg.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <set>

namespace quendral {
namespace {

const Date monthStart(2026, 11, 1);
const Date monthEnd(2026, 11, 30);

void addMasterData(int customers)
{
    transaction([&] {
        for (int number = 1; number <= customers; ++number) {
            Klpx kl;
            kl.kl_cod = QString::number(number).rightJustified(6, u'0');
            kl.kl_nam = "KLANT " + kl.kl_cod;
            kl.kl_facturatietype = "X";
            insert(kl);
        }
        Prafvoer product;
        product.av_code = "ZAND";
        product.av_oms = "Zand";
        product.av_eh = "TON";
        insert(product);
        Klant_containers container;
        container.kc_klant = "000001";
        container.kc_code = "C1";
        container.kc_aantal = 1;
        container.kc_huur = 15;
        insert(container);
        Klant_factuur_lijnen line;
        line.kf_klant = "000001";
        line.kf_omschrijving = "Dossierkost";
        line.kf_aantal = 1;
        line.kf_prijs = 25;
        line.kf_herhaald = true;
        insert(line);
    });
}

/// Weighings of `customers` customers, `inMonth` of them in the month and the rest spread over the years before.
void addWeighings(qint64 total, int inMonth, int customers)
{
    constexpr int perTransaction = 5'000;
    for (qint64 first = 0; first < total; first += perTransaction) {
        transaction([&] {
            for (qint64 number = first; number < std::min(total, first + perTransaction); ++number) {
                Weeg wg;
                wg.wg_code = QString::number(number + 1).rightJustified(8, u'0');
                wg.wg_nr = QString::number((number % 999'999) + 1).rightJustified(6, u'0');
                wg.wg_status = "V";
                wg.wg_soort = 2;
                wg.wg_klt = QString::number(number % customers + 1).rightJustified(6, u'0');
                wg.wg_prod = "ZAND";
                wg.wg_eh = "TON";
                wg.wg_prijs = 12;
                wg.wg_netto = 10'000 + number % 5'000;
                wg.wg_wg1adat = wg.wg_wg2adat = wg.wg_datum =
                    number < inMonth ? monthStart + int(number % 30) : monthStart - 1 - int(number % 3'000);
                wg.wg_transfer = number >= inMonth;
                insert(wg);
            }
        });
    }
}

struct Dossier {
    QTemporaryDir folder;
    QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    Dossier() { database.migrate(); }
};

/// A connection beside the dossier's, which commits as the dossier does: it waits for the disk.
sqlite3* openBare(const QString& file)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open(qPrintable(file), &connection) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    sqlite3_busy_timeout(connection, 5'000);
    sqlite3_exec(connection, "PRAGMA synchronous=FULL; PRAGMA cache_size=-4096", nullptr, nullptr, nullptr);
    return connection;
}

/// A prepared statement that stops the figure when a step fails.
class Statement {
public:
    Statement(sqlite3* connection, const char* sql) : m_connection(connection)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, const QByteArray& text)
    {
        sqlite3_bind_text(m_statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int at, double number)
    {
        sqlite3_bind_double(m_statement, at, number);
        return *this;
    }
    Statement& bind(int at, sqlite3_int64 number)
    {
        sqlite3_bind_int64(m_statement, at, number);
        return *this;
    }
    /// True while there is a row; then step() again.
    bool step()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(m_connection));
        return result == SQLITE_ROW;
    }
    /// Runs a statement that changes one row, and makes it ready for the next values.
    void once()
    {
        if (step() || sqlite3_changes(m_connection) != 1)
            qFatal("A statement did not change one row: %s", sqlite3_sql(m_statement));
        sqlite3_reset(m_statement);
    }
    sqlite3_stmt* operator*() const { return m_statement; }

private:
    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(connection));
}

/// The rows that a statement gives, a line each of the columns' names and values, leaving out the columns `skipped`:
/// those that differ between the sides whatever they did, such as the row id and the number of the document.
QByteArray rowsText(sqlite3* connection, const char* sql, const std::set<std::string>& skipped = {})
{
    Statement rows(connection, sql);
    QByteArray text;
    while (rows.step()) {
        for (int column = 0; column < sqlite3_column_count(*rows); ++column) {
            const std::string name = sqlite3_column_name(*rows, column);
            if (skipped.contains(name))
                continue;
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(*rows, column));
            text += QByteArray::fromStdString(name) + '=' + (value ? value : "null") + ' ';
        }
        text += '\n';
    }
    return text;
}

/// What each side's rounds left behind, taken before the next round begins, untimed: every round of a side must leave
/// the same, and the rounds of both sides alike, or the figure stops.
class Outcomes {
public:
    explicit Outcomes(std::function<QByteArray()> take) : m_take(std::move(take)) {}

    /// Said by a side at the end of its round.
    void ran(int side) { m_last = side; }
    /// Takes what the last round left, before it is put back.
    void settle()
    {
        if (m_last < 0)
            return;
        const QByteArray outcome = m_take();
        auto& first = m_first[std::size_t(std::exchange(m_last, -1))];
        if (first.isEmpty())
            first = outcome;
        else if (first != outcome)
            qFatal("A round left other rows than the first round of its side:\n%s\n%s", first.constData(),
                   outcome.constData());
    }
    void requireAlike(const char* what)
    {
        settle();
        if (m_first[0].isEmpty() || m_first[0] != m_first[1])
            qFatal("The program and the twin left other %s:\n%s\n%s", what, m_first[0].constData(),
                   m_first[1].constData());
    }

private:
    std::function<QByteArray()> m_take;
    int m_last = -1;
    std::array<QByteArray, 2> m_first;
};

/// A weighing as the selection holds it, for the invoice by hand.
struct Selected {
    sqlite3_int64 row = 0;
    QByteArray description; ///< "01/11/26 : Weging 1 - "
    double tons = 0;
    double price = 0;
};

/// What the selection for the customer found, read before the clock starts as the program's selection is.
std::vector<Selected> selectedWeighings(sqlite3* connection)
{
    Statement rows(connection, "select rowid, wg_nr, wg_datum, wg_netto, wg_prijs from weeg where wg_klt = '000001' "
                               "and not row_deleted order by wg_code");
    std::vector<Selected> selected;
    while (rows.step()) {
        const QDate date = QDate::fromString(reinterpret_cast<const char*>(sqlite3_column_text(*rows, 2)), Qt::ISODate);
        selected.push_back({.row = sqlite3_column_int64(*rows, 0),
                            .description = (date.toString("dd/MM/yy") + " : Weging " +
                                            QString::number(sqlite3_column_int64(*rows, 1)) + " - ")
                                               .toUtf8(),
                            .tons = sqlite3_column_double(*rows, 3) / 1'000,
                            .price = sqlite3_column_double(*rows, 4)});
    }
    return selected;
}

/// Puts the customer's weighings back unbilled, and takes the stamps of the last invoice away, so that the next round
/// must write them again.
const std::array<const char*, 4> unmarking{
    "update weeg set wg_transfer = 0 where wg_klt = '000001'", "update klant_containers set kc_facturatie = ''",
    "update klant_factuur_lijnen set kf_gefactureerd_datum = ''", "update klpx set kl_facturatie_laatste = ''"};

/// What the last invoice wrote: its header and lines, but for their number, the weighings that are marked, and which
/// stamps were written.
QByteArray lastInvoice(sqlite3* connection)
{
    return rowsText(connection, "select * from f_hfpx where row_id = (select max(row_id) from f_hfpx)",
                    {"row_id", "hf_nr"}) +
           rowsText(connection,
                    "select * from f_dfpx where df_nr = (select hf_nr from f_hfpx where row_id = (select max(row_id) "
                    "from f_hfpx)) order by df_det",
                    {"row_id", "df_nr", "df_key"}) +
           rowsText(connection, "select group_concat(row_id) marked from weeg where wg_transfer") +
           rowsText(connection,
                    "select (select group_concat(kc_facturatie <> '') from klant_containers where not row_deleted) "
                    "containers, (select group_concat(kf_gefactureerd_datum <> '') from klant_factuur_lijnen where "
                    "not row_deleted) lines, (select group_concat(kl_cod) from klpx where kl_facturatie_laatste <> '') "
                    "customers");
}

/// The same invoice by hand, in one transaction: its number from the counter, the header, the same 206 lines (the
/// product's heading, a line for each weighing, the fixed line and the container's rent), each weighing marked while
/// it is still unbilled, and the customer's, the fixed line's and the container's stamps.
void bareInvoice(sqlite3* connection, const std::vector<Selected>& weighings)
{
    const QByteArray moment = now().toIso().toUtf8();
    run(connection, "begin immediate");
    Statement counter(connection, "update nrpx set nr_laatste = nr_laatste + 1 where nr_cod = 'FAK' and nr_master "
                                  "returning nr_laatste");
    if (!counter.step())
        qFatal("The invoices have no counter");
    const QByteArray invoice = QString::number(sqlite3_column_int64(*counter, 0)).rightJustified(8, u'0').toUtf8();
    counter.step();
    Statement(connection, "insert into f_hfpx (hf_doc, hf_nr, hf_klt, hf_naam, hf_dat, hf_datc, hf_omr, hf_stbtw, "
                          "hf_detail, hf_oms) values ('F', ?1, '000001', 'KLANT 000001', ?2, ?3, 1, '3', 1, ?4)")
        .bind(1, invoice)
        .bind(2, monthEnd.toIso().toUtf8())
        .bind(3, today().toIso().toUtf8())
        .bind(4, ("AUTOMATISCHE FACTURATIE " + today().toQDate().toString("dd/MM/yy")).toUtf8())
        .once();
    Statement line(connection, "insert into f_dfpx (df_doc, df_nr, df_rnr, df_det, df_key, df_art, df_oms, df_aant, "
                               "df_inhoud, df_vke, df_vkp, df_produkttype, df_btw) "
                               "values ('F', ?1, '000020', ?2, ?3, ?4, ?5, ?6, ?6, ?7, ?8, ?9, '3')");
    int detail = 0;
    const auto add = [&](const QByteArray& article, const QByteArray& description, double quantity,
                         const QByteArray& unit, double price, int kind) {
        const QByteArray det = QString::number(++detail * 20).rightJustified(6, u'0').toUtf8();
        line.bind(1, invoice).bind(2, det).bind(3, "F" + invoice + "000020" + det).bind(4, article);
        line.bind(5, description).bind(6, quantity).bind(7, unit).bind(8, price).bind(9, sqlite3_int64(kind)).once();
    };
    add("", "[AFVOER]", 0, "", 0, 0);
    add("ZAND", "Zand", 0, "TON", 0, 2);
    Statement mark(connection, "update weeg set wg_transfer = 1 where rowid = ?1 and not wg_transfer");
    for (const Selected& weighing : weighings) {
        add("", weighing.description, weighing.tons, "TON", weighing.price, 0);
        mark.bind(1, weighing.row).once();
    }
    add("", "", 0, "", 0, 0);
    add("", "Dossierkost", 1, "", 25, 3);
    add("", "", 0, "", 0, 3);
    add("", "Huur ", 1, "", 15, 0);
    Statement(connection, "update klant_containers set kc_facturatie = ?1 where kc_klant = '000001'")
        .bind(1, moment)
        .once();
    Statement(connection, "update klant_factuur_lijnen set kf_gefactureerd_datum = ?1 where kf_klant = '000001'")
        .bind(1, moment)
        .once();
    Statement(connection, "update klpx set kl_facturatie_laatste = ?1 where kl_cod = '000001'").bind(1, moment).once();
    run(connection, "commit");
}

/// The lines of the program's invoices, or of those by hand, and what they bill in cents.
std::pair<qint64, qint64> billed(sqlite3* connection, bool byHand, const std::set<QString>& ours)
{
    Statement lines(connection, "select df_nr, count(*), sum(df_aant * df_vkp) from f_dfpx where not row_deleted "
                                "group by df_nr");
    std::pair<qint64, qint64> total;
    while (lines.step()) {
        if (ours.contains(reinterpret_cast<const char*>(sqlite3_column_text(*lines, 0))) != byHand) {
            total.first += sqlite3_column_int64(*lines, 1);
            total.second += qRound64(sqlite3_column_double(*lines, 2) * 100);
        }
    }
    return total;
}

} // namespace

// An invoice of a customer's 200 weighings of a month, with its fixed line and its container, from the selection that
// the invoicing screen made, over the same invoice by hand: the same rows with the same values, in one transaction
// that waits for the disk.
FIGURE(invoice_vs_sql)
{
    Dossier dossier;
    const UseDatabase use(dossier.database);
    addMasterData(10);
    addWeighings(2'000, 2'000, 10); // 200 for each customer
    InvoicingSelection selection;
    selection.filter = {.periodeVan = monthStart, .periodeTot = monthEnd, .zonderGeexporteerd = false};
    if (selection.select_klant_data("000001", {}) != 202)
        qFatal("The customer has not 200 weighings, a container and a fixed line");
    const DocumentChoice choice{.klant = "000001", .facturatietype = "X", .btw = "3"};

    // Both sides invoice the same 200 weighings, which are put back unbilled before the clock starts.
    sqlite3* connection = openBare(dossier.file);
    const std::vector<Selected> weighings = selectedWeighings(connection);
    std::set<QString> ours;
    // Checked on a connection of its own, whose reads warm neither side's pages.
    sqlite3* checker = openBare(dossier.file);
    Outcomes outcomes([&] { return lastInvoice(checker); });
    const double ratio = bench::ratio(bench::Side{.work =
                                                      [&] {
                                                          ours.insert(writeInvoice(selection, choice, {}, monthEnd));
                                                          outcomes.ran(0);
                                                      },
                                                  .prepare =
                                                      [&] {
                                                          outcomes.settle();
                                                          for (const char* sql : unmarking)
                                                              dossier.database.connection().execute(sql);
                                                      }},
                                      bench::Side{.work =
                                                      [&] {
                                                          bareInvoice(connection, weighings);
                                                          outcomes.ran(1);
                                                      },
                                                  .prepare =
                                                      [&] {
                                                          outcomes.settle();
                                                          for (const char* sql : unmarking)
                                                              run(connection, sql);
                                                      }},
                                      bench::steady);
    // The figure stands only once both sides are known to have done the same.
    outcomes.requireAlike("invoices, marks or stamps");
    if (const auto made = billed(connection, false, ours); made.first == 0 || made != billed(connection, true, ours))
        qFatal("The invoices by hand have not the lines and amounts of the program's");
    bench::report("invoice_vs_sql", ratio);
    sqlite3_close(checker);
    sqlite3_close(connection);
}

FIGURE(selection_growth)
{
    const auto timeOf = [](qint64 stored) {
        Dossier dossier;
        const UseDatabase use(dossier.database);
        addMasterData(100);
        addWeighings(stored, 2'000, 100);
        InvoicingSelection selection;
        selection.filter = {.periodeVan = monthStart, .periodeTot = monthEnd};
        selection.select_klanten();
        std::vector<double> times;
        for (int round = 0; round < 9; ++round)
            times.push_back(bench::seconds([&] { selection.select_klanten(); }));
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    const double few = timeOf(5'000);
    const double many = timeOf(500'000);
    bench::report("selection_growth", many / few);
}

} // namespace quendral
