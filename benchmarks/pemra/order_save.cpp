/*
 * Times how long the program's own store path takes to save completed weighings on an order, as a
 * ratio to the same writes issued as prepared SQL statements. Each side has its own database,
 * filled alike with orders and earlier weighings, so that tables and counters start equal. One
 * batch of weighings is built beforehand and handed to both; every round saves that batch again
 * under new codes. The comparison is made with durable commits and then without.
 */
#include "editions/pemra/order_link.h"
#include "figures.h"
#include "lib/numbering/counters.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "schema/codes/weighing.h"
#include "schema/pemra_orders.h"
#include "schema/pemra_weeg_orders.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "support/db/bare_sql.h"
#include "support/lib/test_dossier.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/passage/weights.h"

namespace quendral {
namespace {

// Also the stride between rounds in the detail numbers: round 2 uses 200 to 299, so no two saves
// on one side share a number.
constexpr int savesPerRound = 100;
constexpr int orders = 1'000;
constexpr int stored = 5'000;

// Wraps, so that any number from zero up meets an order that `OrderSite` inserted: 0 gives 1, 999
// gives 1000 and 1000 gives 1 again.
QString orderCode(int number)
{
    return NullLead(number % orders + 1, 8);
}

/// A delivery on an order, complete: it draws a code and a number, adds its row and its details, and links the order.
Weeg orderWeighing(int number)
{
    Weeg wg;
    startWeighing(wg);
    wg.wg_soort = Soort::Afvoer;
    wg.wg_nrplaat = "1-ABC-123";
    wg.wg_klt = "123456";
    wg.wg_prod = "ZAND";
    wg.wg_order = orderCode(number);
    setWeight(wg, WeegType::First, WeightPart::A, Weight::takenNow(12'000));
    // The second weight varies, so the difference between the two runs from 24'000 to 24'499.
    setWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(36'000 + number % 500));
    wg.wg_type = WeegType::Second;
    completeWeighing(wg);
    return wg;
}

Pemra_weeg_orders detailsOf(int number)
{
    Pemra_weeg_orders details;
    details.wg_order_inco = "EXW";
    details.wg_order_opdracht = "OPDR-9";
    details.wg_order_bestelnummer = NullLead(number, 10);
    details.wg_order_hoeveelheid_besteld = 1'234.5_d;
    return details;
}

/// A database with the orders and so many weighings before.
class OrderSite {
public:
    OrderSite(const TestDossier& dossier, const QString& name, bool durable)
        : database({.address = dossier.homePath(name), .durable = durable}, schemaTables())
    {
        const UseDatabase use(database);
        database.migrate();
        // One transaction for the whole filling, so that thousands of inserts share one commit.
        transaction([] {
            for (int number = 0; number < orders; ++number) {
                Pemra_orders order;
                order.io_code = orderCode(number);
                order.io_klant = "123456";
                insert(order);
            }
            for (int number = 1; number <= stored; ++number) {
                Weeg wg = orderWeighing(number);
                // These rows go in by plain `insert`, so their code and number are set by hand.
                wg.wg_code = NullLead(number, 8);
                wg.wg_nr = NullLead(number, 6);
                insert(wg);
            }
            // Brings both counters level with the rows numbered by hand, so that the next save
            // goes on at 5'001.
            RegisterKey("WGN", stored);
            RegisterKey("WEG", stored);
        });
        // Moves the filling out of the write-ahead log and empties it, so that the timed saves do
        // not pay for that.
        database.connection().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    void store(const std::vector<Weeg>& weighings, int round)
    {
        const UseDatabase use(database);
        // Each weighing is copied, so what storing writes into it does not reach the caller's
        // batch, which the next round needs as it was.
        for (int at = 0; Weeg wg : weighings) {
            Pemra_weeg_orders details = detailsOf(round * savesPerRound + at++);
            storeWeighing(wg, {.table2 = &details, .book = bookCompletion, .link = linkOrder});
        }
    }

    Database database;
};

/// The same writes and commit as bare statements, with values ready to bind, and no read.
class ByHand {
public:
    ByHand(const Database& database, const std::vector<Weeg>& weighings)
        : m_sql(database),
          m_begin(m_sql.prepare("BEGIN IMMEDIATE")),
          m_counter(m_sql.prepare("UPDATE nrpx SET nr_laatste = nr_laatste + 1 WHERE nr_cod = ? AND nr_master")),
          m_weighing(m_sql.prepare(bench::insertInto(Weeg::staticTable()))),
          m_details(m_sql.prepare(bench::insertInto(Pemra_weeg_orders::staticTable()))),
          m_link(m_sql.prepare("UPDATE pemra_orders SET io_weegcode = ? WHERE io_code = ? AND NOT row_deleted")),
          m_commit(m_sql.prepare("COMMIT"))
    {
        // The cells are made here, outside the timed part; a round only replaces the code and the
        // number.
        for (const Weeg& wg : weighings)
            m_rows.push_back(bench::cellsOf(wg));
    }

    void store(int round)
    {
        // A field's column is its distance from the table's first field, so the cells must stand
        // in the order of the table's fields.
        const auto column = [](Operand field) { return size_t(field.field - Weeg::staticTable().fields().data()); };
        static const size_t code = column(&Weeg::wg_code), number = column(&Weeg::wg_nr),
                            order = column(&Weeg::wg_order);
        for (int at = 0; bench::Cells & row : m_rows) {
            // The number goes up once per weighing and serves both texts: the first save uses
            // 5'001 for the code, 8 wide, and for the number, 6 wide.
            row[code] = NullLead(++m_number, 8).toStdString();
            row[number] = NullLead(m_number, 6).toStdString();
            Pemra_weeg_orders details = detailsOf(round * savesPerRound + at++);
            details.wg_code = QString::fromStdString(std::get<std::string>(row[code]));
            m_sql.run(m_begin);
            // The counters are raised but not read back; `m_number` keeps step with them in
            // memory.
            m_sql.run(m_counter, {"WEG"});
            m_sql.run(m_counter, {"WGN"});
            m_sql.run(m_weighing, row);
            m_sql.run(m_details, bench::cellsOf(details));
            m_sql.run(m_link, {row[code], row[order]});
            m_sql.run(m_commit);
        }
    }

private:
    // Must stay the first member: the statements below are prepared from it during construction.
    bench::BareSql m_sql;
    sqlite3_stmt *m_begin, *m_counter, *m_weighing, *m_details, *m_link, *m_commit;
    std::vector<bench::Cells> m_rows;
    int m_number = stored;
};

double againstBareSql(bool durable)
{
    const TestDossier dossier;
    std::vector<Weeg> weighings;
    // Steps of 7 spread the batch over a hundred different orders, with codes 1, 8, 15 and so on
    // up to 694.
    for (int turn = 0; turn < savesPerRound; ++turn)
        weighings.push_back(orderWeighing(turn * 7));
    OrderSite measured(dossier, "measured.db", durable);
    const OrderSite reference(dossier, "reference.db", durable);
    ByHand byHand(reference.database, weighings);
    // Each side counts its own rounds, so its detail numbers stay unique however often it is
    // called.
    int measuredRound = 0;
    int referenceRound = 0;
    return bench::ratio([&] { measured.store(weighings, measuredRound++); }, [&] { byHand.store(referenceRound++); });
}

} // namespace

FIGURE(order_save_vs_sql)
{
    bench::report("order_save_vs_sql", againstBareSql(true));
    // What the program's own work costs shows better when no commit waits for the disk.
    bench::report("order_save_vs_sql_unsynced", againstBareSql(false));
}

} // namespace quendral
