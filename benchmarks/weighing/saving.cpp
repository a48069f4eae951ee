/*
 * Measures the saving of completed weighings, a hundred a round, against bare SQL with the same
 * writes, and against the same saves in a database a hundredth of the size. The program's side
 * goes through Site::store(), the bare side through ByHand, which opens its own connection to a
 * database that a Site has filled. Both sides of a comparison start from the same list of
 * weighings, and their databases grow with each round.
 */
#include "figures.h"
#include "lib/text/text.h"
#include "site.h"

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int savesPerRound = 100;

// Goes through the fields in table order, as cellsOf() does. The insert uses it twice, once for
// names and once for question marks, so the nth value meets the nth column.
std::string columnList(const std::function<std::string(const Field&)>& text)
{
    std::string list;
    for (const Field& field : Weeg::staticTable().fields())
        list += (list.empty() ? "" : ",") + text(field);
    return list;
}

std::string columnName(const Field& field)
{
    return sqlName(field.name);
}

/// The same writes and commit, and no read: statements that are prepared once, with values that are ready to bind.
class ByHand {
public:
    // `lastNumber` has to be the last number in the database, as store() counts on from it.
    ByHand(const Database& database, const std::vector<Weeg>& weighings, int lastNumber) : m_number(lastNumber)
    {
        sqlite3_open(qPrintable(database.location().address), &m_handle);
        // Follows the durability of the database it opens, so that the bare side waits for the
        // disk when that database is meant to.
        sqlite3_exec(m_handle, database.location().durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", {},
                     {}, {});
        // A negative size is in KiB, so this is a cache of 4 MiB.
        sqlite3_exec(m_handle, "PRAGMA cache_size=-4096", {}, {}, {});
        m_begin = prepare("BEGIN IMMEDIATE");
        m_counter = prepare("UPDATE nrpx SET nr_laatste = nr_laatste + 1 WHERE nr_cod = ? AND nr_master");
        m_insert = prepare("INSERT INTO weeg(" + columnList(columnName) + ") VALUES(" +
                           columnList([](const Field&) { return "?"; }) + ")");
        m_silo = prepare("UPDATE silo SET sl_voorr = sl_voorr + ? WHERE sl_nr = '000001'");
        m_tare = prepare("UPDATE tarra SET tar_gewicht = ? WHERE tar_nrplaat = ? AND NOT row_deleted");
        m_commit = prepare("COMMIT");
        // The values are converted here, outside the timed rounds.
        for (const Weeg& wg : weighings)
            m_rows.push_back(cellsOf(wg));
    }

    ~ByHand()
    {
        // The statements go first: sqlite3_close() refuses to close a connection that still has
        // some.
        for (sqlite3_stmt* statement : {m_begin, m_counter, m_insert, m_silo, m_tare, m_commit})
            sqlite3_finalize(statement);
        sqlite3_close(m_handle);
    }

    void store()
    {
        static const size_t code = columnOf(&Weeg::wg_code), number = columnOf(&Weeg::wg_nr),
                            plate = columnOf(&Weeg::wg_nrplaat), net = columnOf(&Weeg::wg_netto);
        for (Cells& row : m_rows) {
            // Only the code and number change from round to round, so the row can be inserted
            // again. After 5,000 stored weighings the first save writes "00005001" and "005001".
            row[code] = NullLead(++m_number, 8).toStdString();
            row[number] = NullLead(m_number, 6).toStdString();
            run(m_begin, {});
            run(m_counter, {"WEG"});
            run(m_counter, {"WGN"});
            run(m_insert, row);
            run(m_silo, {row[net]});
            // The tare moves with the number, between 10,000 and 13,000: number 5,001 gives
            // 12,000.
            run(m_tare, {10'000.0 + m_number % 3'001, row[plate]});
            run(m_commit, {});
        }
    }

private:
    using Cells = std::vector<std::variant<double, std::string>>;

    // The operand points into the table's field list, so its distance from the start is the
    // column's place in a row of cells, counted from 0.
    static size_t columnOf(Operand field) { return field.field - Weeg::staticTable().fields().data(); }

    static Cells cellsOf(const Weeg& wg)
    {
        Cells cells;
        for (const Field& field : wg.table().fields()) {
            switch (const Value value = wg.get(field); value.type()) {
            case ValueType::Number: cells.emplace_back(value.number().toDouble()); break;
            case ValueType::Logical: cells.emplace_back(value.logical() ? 1.0 : 0.0); break;
            case ValueType::Date: cells.emplace_back(value.date().toIso().toStdString()); break;
            default: cells.emplace_back(value.text().toStdString());
            }
        }
        return cells;
    }

    sqlite3_stmt* prepare(const std::string& text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(m_handle));
        return statement;
    }

    // Binds, steps and resets one statement. SQLITE_STATIC makes SQLite keep the pointer to a text
    // without copying it, so `cells` has to last until the step is done; the lists written in the
    // calls do.
    void run(sqlite3_stmt* statement, const Cells& cells)
    {
        for (int place = 0; const auto& cell : cells) {
            // Parameters count from 1, so `place` is raised before it is used.
            if (const auto* text = std::get_if<std::string>(&cell))
                sqlite3_bind_text(statement, ++place, text->c_str(), -1, SQLITE_STATIC);
            else
                sqlite3_bind_double(statement, ++place, std::get<double>(cell));
        }
        // A statement with values has to change exactly one row, so an update that finds no
        // counter, silo or vehicle throws. BEGIN and COMMIT have no values and are not counted, as
        // sqlite3_changes() would still give the number of an earlier statement.
        if (sqlite3_step(statement) != SQLITE_DONE || (!cells.empty() && sqlite3_changes(m_handle) != 1))
            throw Error(sqlite3_errmsg(m_handle));
        sqlite3_reset(statement);
    }

    sqlite3* m_handle = nullptr;
    sqlite3_stmt *m_begin, *m_counter, *m_insert, *m_silo, *m_tare, *m_commit;
    std::vector<Cells> m_rows;
    int m_number;
};

/// Saves for one round. Each vehicle comes twice with another tare, so that every save changes its row.
std::vector<Weeg> roundOfWeighings()
{
    std::vector<Weeg> weighings;
    // Turns 0 and 1 give numbers 0 and 400, turns 2 and 3 give 1 and 401. The plate repeats after
    // 400 numbers but the tare does not: 10,000 and 10,400 for the first vehicle.
    for (int turn = 0; turn < savesPerRound; ++turn)
        weighings.push_back(completedWeighing(turn / 2 + turn % 2 * plates));
    return weighings;
}

double againstBareSql(bool durable)
{
    constexpr int stored = 5'000;
    const TestDossier dossier;
    const std::vector<Weeg> weighings = roundOfWeighings();
    Site measured(dossier, "measured.db", stored, durable);
    const Site reference(dossier, "reference.db", stored, durable);
    // Made after the site, which creates and fills the file, and destroyed before it, so the bare
    // connection closes first.
    ByHand byHand(reference.database, weighings, stored);
    // The default of nine rounds becomes ten, so each side adds a thousand weighings to its 5,000.
    return bench::ratio([&] { measured.store(weighings); }, [&] { byHand.store(); });
}

} // namespace

FIGURE(save_vs_sql)
{
    bench::report("save_vs_sql", againstBareSql(true));
    // What the program's own work costs shows better when no commit waits for the disk.
    bench::report("save_vs_sql_unsynced", againstBareSql(false));
}

FIGURE(save_growth)
{
    const TestDossier dossier;
    const std::vector<Weeg> weighings = roundOfWeighings();
    Site large(dossier, "large.db", 500'000, true);
    Site small(dossier, "small.db", 5'000, true);
    bench::report("save_growth", bench::ratio([&] { large.store(weighings); }, [&] { small.store(weighings); }));
}

} // namespace quendral
