/*
 * Times the soil rules in two ways. The totals for a lot and for a storage place run on a small
 * and a large table that hold equally many rows of their own, which shows whether the other rows
 * cost time. The export and the save are set against the same work written directly on SQLite's C
 * interface. Each site fills a database in its own temporary folder, and the handwritten side
 * opens such a file by its address over a connection of its own.
 */
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/rules/storage_exports.h"
#include "figures.h"
#include "lib/numbering/counters.h"
#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/sql.h"
#include "schema/codes/weighing.h"
#include "schema/grond_lot.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/herkomst.h"
#include "schema/samenvoegproject_gemeentes.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/stock/soil.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int lots = 50;

/// A dossier with so many weighings, of which `own` are of the lot "LOT7" and the storage place "000020"; the others
/// are spread over other lots and storage places.
class SoilSite {
public:
    SoilSite(int weighings, int own)
        : m_database(DatabaseLocation::embedded(m_folder.filePath("velton.db")), schemaTables())
    {
        m_database.migrate();
        const UseDatabase use(m_database);
        // One commit for the whole filling, which can be half a million rows.
        transaction([&] {
            for (int lot = 0; lot < lots; ++lot) {
                Grond_lot gl;
                // The lots run from LOT0 to LOT49, so LOT7 has a row of its own.
                gl.gl_code = "LOT" + QString::number(lot);
                gl.gl_hoeveelheid = 1'000;
                insert(gl);
            }
            for (int number = 1; number <= weighings; ++number) {
                Weeg wg;
                wg.wg_code = QString::number(number).rightJustified(8, u'0');
                wg.wg_soort = number % 2 == 0 ? Soort::Afvoer : Soort::Aanvoer;
                // The first `own` numbers are the ones that count. As even numbers are outgoing
                // and odd ones incoming, 100 of them give 50 of each.
                const bool isOwn = number <= own;
                // The others get LOT100 to LOT149, which never meets LOT7.
                wg.wg_grond_lot = isOwn ? QString("LOT7") : "LOT" + QString::number(100 + number % lots);
                wg.wg_samenvoegproject = "MP1";
                // The other places run from 100000 to 100899, so none of them equals 000020.
                wg.wg_stockageplaats = isOwn ? QString("000020") : QString::number(100'000 + number % 900);
                // Days 1 to 28, which are valid in any month.
                wg.wg_wg1adat = Date(2026, 1, 1 + number % 28);
                wg.wg_netto = 10'000 + number % 5'000;
                wg.wg_info1 = "INFO";
                insert(wg);
            }
        });
    }

    // Keeps the database in use while `work` runs and hands back its result; the rules called
    // inside take no database argument.
    template <class F>
    auto with(F work)
    {
        const UseDatabase use(m_database);
        return work();
    }

    QString address() const { return m_database.location().address; }

private:
    // Must stay before the database, whose path comes from it; it is also destroyed after it, so
    // the file is closed before the folder is removed.
    QTemporaryDir m_folder;
    Database m_database;
};

/// The same rows of one storage place by hand: one bound select, written out as they come.
QByteArray bareCsv(const QString& address)
{
    // Opens and closes its own connection on each call, so that cost is part of the handwritten
    // time.
    sqlite3* handle = nullptr;
    sqlite3_open(qPrintable(address), &handle);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT wg_wg1adat, wg_info4, wg_info1, wg_netto FROM weeg WHERE wg_samenvoegproject = ? AND "
                       "wg_stockageplaats = ? AND NOT row_deleted",
                       -1, &statement, nullptr);
    // The bound texts are literals that outlive the statement, so SQLite need not copy them.
    sqlite3_bind_text(statement, 1, "MP1", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "000020", -1, SQLITE_STATIC);
    QByteArray text;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Each column is copied at once, because its pointer holds only until the next step. Every
        // cell gets a semicolon, the last one too, and a NULL becomes an empty cell.
        for (int column = 0; column < 4; ++column)
            text += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))) + ';';
        text += "\r\n";
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return text;
}

/// Completed weighings into a merge project from the towns that it admits, with what the dossier holds for them.
class SoilSaves {
public:
    static constexpr int saves = 100;
    static constexpr int towns = 40;

    SoilSaves() : m_database(DatabaseLocation::embedded(m_folder.filePath("velton.db")), schemaTables())
    {
        m_database.migrate();
        const UseDatabase use(m_database);
        transaction([&] {
            Grond_samenvoegproject project;
            project.gs_code = "MP1";
            insert(project);
            for (int town = 0; town < towns; ++town) {
                Samenvoegproject_gemeentes admitted;
                admitted.spg_samenvoegproject = "MP1";
                // Postcodes 3500 to 3539, one for each town, over four regions of ten towns: town
                // 5 has 3505 and REGIO1.
                admitted.spg_postcode = QString::number(3'500 + town);
                admitted.spg_regio = "REGIO" + QString::number(town % 4);
                insert(admitted);
                Herkomst origin;
                // Origins are numbered from 1, so town 0 is origin 1. Each has the postcode of an
                // admitted town, which the check of the origin relies on.
                origin.hk_code = NullLead(town + 1, 6);
                origin.hk_pnr = admitted.spg_postcode;
                insert(origin);
            }
            for (int number = 1; number <= stored; ++number) {
                Weeg wg;
                wg.wg_code = NullLead(number, 8);
                wg.wg_samenvoegproject = "MP1";
                wg.wg_stockageplaats = "000020";
                wg.wg_netto = 10'000;
                insert(wg);
            }
            // The rows above were numbered by hand, so both counters are set to the last of them
            // and the first save goes on at 5'001.
            RegisterKey("WEG", stored);
            RegisterKey("WGN", stored);
            // Built while this database is in use and ahead of the timing, so that `store` covers
            // only the check and the save.
            for (int turn = 0; turn < saves; ++turn)
                m_weighings.push_back(weighing(turn));
        });
    }

    /// The screen's save: the merge project's check of the origin, which stores its region, then the store.
    void store()
    {
        const UseDatabase use(m_database);
        // Works on a copy: the region and whatever storing fills in must not stay in the batch,
        // which every round starts from afresh.
        for (Weeg wg : m_weighings) {
            // All origins here are admitted, so a refusal means that the filling and the rule
            // disagree; going on would time a save that did not happen.
            if (!mergeProjectRefusal(wg).isEmpty())
                throw Error("refused");
            storeWeighing(wg);
        }
    }

    QString address() const { return m_database.location().address; }
    const std::vector<Weeg>& weighings() const { return m_weighings; }
    // Public because the handwritten side starts its numbering from it.
    static constexpr int stored = 5'000;

private:
    static Weeg weighing(int turn)
    {
        Weeg wg;
        startWeighing(wg);
        wg.wg_soort = Soort::Aanvoer;
        wg.wg_nrplaat = "1-GRD-" + QString::number(turn);
        wg.wg_samenvoegproject = "MP1";
        wg.wg_stockageplaats = "000020";
        // Goes round the 40 origins: turn 0 takes origin 1, turn 39 takes 40 and turn 40 takes 1
        // again.
        wg.wg_herkomst = NullLead(turn % towns + 1, 6);
        // The tare is given as known, so only one weight is taken. For turn 99 that is 30'099
        // against 12'000, a difference of 18'099.
        takeKnownTare(wg, 12'000);
        setWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(30'000 + turn));
        completeWeighing(wg);
        return wg;
    }

    QTemporaryDir m_folder;
    Database m_database;
    std::vector<Weeg> m_weighings;
};

/// The same by hand, with statements prepared once: the three reads of the check, then the counters and the whole
/// row in one transaction.
class SoilSavesByHand {
public:
    SoilSavesByHand(const QString& address, int lastNumber) : m_number(lastNumber)
    {
        sqlite3_open(qPrintable(address), &m_handle);
        // The setting belongs to the connection, so it has to be made on this one; with it each
        // commit waits for the disk.
        sqlite3_exec(m_handle, "PRAGMA synchronous=FULL", {}, {}, {});
        m_project =
            prepare("SELECT gs_buiten_gebruik FROM grond_samenvoegproject WHERE gs_code = ? AND NOT row_deleted");
        m_towns =
            prepare("SELECT spg_postcode, spg_regio FROM samenvoegproject_gemeentes WHERE spg_samenvoegproject = ? "
                    "AND NOT row_deleted");
        m_origin = prepare("SELECT hk_pnr FROM herkomst WHERE hk_code = ? AND NOT row_deleted");
        m_begin = prepare("BEGIN IMMEDIATE");
        m_counter = prepare("UPDATE nrpx SET nr_laatste = nr_laatste + 1 WHERE nr_cod = ? AND nr_master");
        std::string names, places;
        // Names and placeholders follow the order of the table's fields, and `store` binds in that
        // same order; the two must stay alike.
        for (const Field& field : Weeg::staticTable().fields()) {
            names += (names.empty() ? "" : ",") + sqlName(field.name);
            places += places.empty() ? "?" : ",?";
        }
        m_insert = prepare(QByteArray::fromStdString("INSERT INTO weeg(" + names + ") VALUES(" + places + ")"));
        m_commit = prepare("COMMIT");
    }
    ~SoilSavesByHand()
    {
        // Statements go before the connection, as `sqlite3_close` refuses while any of them is
        // left.
        for (sqlite3_stmt* statement : {m_project, m_towns, m_origin, m_begin, m_counter, m_insert, m_commit})
            sqlite3_finalize(statement);
        sqlite3_close(m_handle);
    }

    void store(const std::vector<Weeg>& weighings)
    {
        for (Weeg wg : weighings) {
            // Only the cost of this read matters here; its result is not used. The reset is needed
            // before the next weighing can bind the statement again.
            bind(m_project, 1, "MP1");
            sqlite3_step(m_project);
            sqlite3_reset(m_project);
            bind(m_origin, 1, wg.wg_herkomst.toUtf8());
            sqlite3_step(m_origin);
            // Copied before the reset, which ends the life of the column's pointer, since the loop
            // over the towns still compares with it.
            const QByteArray postcode = reinterpret_cast<const char*>(sqlite3_column_text(m_origin, 0));
            sqlite3_reset(m_origin);
            bind(m_towns, 1, "MP1");
            // Reads all the towns of the project, also after a match. Origin 6 has postcode 3505,
            // so its weighing gets REGIO1.
            while (sqlite3_step(m_towns) == SQLITE_ROW)
                if (postcode == reinterpret_cast<const char*>(sqlite3_column_text(m_towns, 0)))
                    wg.wg_samenvoegproject_regio = reinterpret_cast<const char*>(sqlite3_column_text(m_towns, 1));
            sqlite3_reset(m_towns);

            run(m_begin);
            // Raises both counters in the same transaction as the row; the number itself comes
            // from `m_number`, which starts level with them.
            for (const char* counter : {"WEG", "WGN"}) {
                bind(m_counter, 1, counter);
                run(m_counter);
            }
            wg.wg_code = NullLead(++m_number, 8);
            wg.wg_nr = NullLead(m_number, 6);
            // SQLite counts placeholders from 1, hence the increment before each use.
            int place = 0;
            for (const Field& field : wg.table().fields()) {
                // Numbers are bound as doubles, logicals as integers, dates as ISO text and the
                // rest as text. Every place is bound for each row, because a reset keeps the old
                // bindings.
                switch (const Value value = wg.get(field); value.type()) {
                case ValueType::Number: sqlite3_bind_double(m_insert, ++place, value.number().toDouble()); break;
                case ValueType::Logical: sqlite3_bind_int(m_insert, ++place, value.logical()); break;
                case ValueType::Date: bind(m_insert, ++place, value.date().toIso().toUtf8()); break;
                default: bind(m_insert, ++place, value.text().toUtf8());
                }
            }
            run(m_insert);
            run(m_commit);
        }
    }

private:
    // The caller owns the statement; the destructor finalizes those made by the constructor.
    sqlite3_stmt* prepare(const QByteArray& text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(m_handle));
        return statement;
    }
    // SQLite takes its own copy of the text, because callers pass temporaries that are gone before
    // the statement runs.
    static void bind(sqlite3_stmt* statement, int place, const QByteArray& text)
    {
        sqlite3_bind_text(statement, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows: a row would count as a failure here, so the reads step
    // for themselves. The reset makes the statement ready for its next bindings.
    void run(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw Error(sqlite3_errmsg(m_handle));
        sqlite3_reset(statement);
    }

    sqlite3* m_handle = nullptr;
    sqlite3_stmt *m_project, *m_towns, *m_origin, *m_begin, *m_counter, *m_insert, *m_commit;
    int m_number;
};

} // namespace

// Both sites hold 100 weighings of LOT7, but the large one has a hundred times as many in all. A
// ratio near 1 means that the other rows hardly cost time.
FIGURE(lot_available_growth)
{
    SoilSite small(5'000, 100);
    SoilSite large(500'000, 100);
    const auto left = [](SoilSite& site) { site.with([] { return Grond_lot_beschikbaar("LOT7").tonnes; }); };
    bench::report("lot_available_growth", bench::ratio([&] { left(large); }, [&] { left(small); }));
}

FIGURE(storage_total_growth)
{
    // The same two sizes for the storage place 000020, again with 100 rows of its own in each.
    SoilSite small(5'000, 100);
    SoilSite large(500'000, 100);
    const auto total = [](SoilSite& site) { site.with([] { return deliveredTo("MP1", "000020"); }); };
    bench::report("storage_total_growth", bench::ratio([&] { total(large); }, [&] { total(small); }));
}

FIGURE(storage_csv_vs_sql)
{
    SoilSite site(20'000, 2'000);
    QTemporaryDir out;
    const QString file = out.filePath("export.csv");
    // Both sides read the same 2'000 rows and replace the same file, so the cost of writing it
    // falls on both.
    bench::report("storage_csv_vs_sql", bench::ratio(
                                            [&] {
                                                site.with([&] {
                                                    replaceFile(file, storageCsv("MP1", "000020"));
                                                    return 0;
                                                });
                                            },
                                            [&] { replaceFile(file, bareCsv(site.address())); }));
}

FIGURE(soil_save_vs_sql)
{
    SoilSaves measured;
    // A second site of the same make, whose file the handwritten side fills, so that neither
    // side's rows slow the other. It must outlive `byHand`, since its folder goes with it.
    const SoilSaves reference;
    SoilSavesByHand byHand(reference.address(), SoilSaves::stored);
    // The batch of `measured` serves both sides; each copies the weighings, so it stays unchanged
    // between rounds.
    bench::report("soil_save_vs_sql",
                  bench::ratio([&] { measured.store(); }, [&] { byHand.store(measured.weighings()); }));
}

} // namespace quendral
