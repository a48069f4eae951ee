/*
 * Measures what it costs to deliver ten waiting messages to one user, in two ways: with a large
 * store of old messages against a small one, and through the program's service against bare
 * statements. A delivery marks the messages as shown, so each timed run is preceded by an untimed
 * step that makes the same ten wait again. That step and the bare statements use a second
 * connection to the file that the program's Database has open. Both deliveries stop the run unless
 * they find exactly ten.
 */
#include "figures.h"
#include "office/messages/berichten.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/berichten.h"
#include "schema/tables.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int due = 10;

// A database in a temporary folder. The order of the members matters: the file's path needs the
// folder and the database needs the path, and on destruction the database goes before the folder
// that holds its file.
struct Dossier {
    QTemporaryDir folder;
    QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    Dossier() { database.migrate(); }
};

/// So many delivered messages between a hundred users, and ten that wait for JAN.
void addMessages(int delivered)
{
    // Splits the fill, so that a million rows take 100 transactions instead of a single huge one.
    constexpr int perTransaction = 10'000;
    for (int first = 0; first < delivered; first += perTransaction) {
        transaction([&] {
            for (int number = first; number < std::min(delivered, first + perTransaction); ++number) {
                Berichten row;
                row.br_id = QString("_D%1").arg(number, 8, 10, QChar('0'));
                row.br_type = "B";
                row.br_van = QString("USER%1").arg(number % 100);
                // JAN also gets every seventh old message: 1,429 of 10,000 and 142,858 of
                // 1,000,000. A check that went through all of the user's messages would therefore
                // slow down as the store grows.
                row.br_voor = number % 7 == 0 ? QString("JAN") : QString("USER%1").arg((number + 1) % 100);
                row.br_onderwerp = "Bericht";
                row.br_bericht = "Een bericht dat al lang gelezen is";
                row.br_getoond = true;
                insert(row);
            }
        });
    }
    transaction([] {
        for (int number = 0; number < due; ++number) {
            Berichten row;
            row.br_id = QString("_W%1").arg(number, 8, 10, QChar('0'));
            row.br_type = "B";
            row.br_van = "PIET";
            row.br_voor = "JAN";
            row.br_onderwerp = "Nieuw";
            insert(row);
        }
    });
}

/// Makes the ten due again, so that each check has the same to do.
void undeliver(sqlite3* connection)
{
    // The range takes the ids that start with _W, from _W00000000 to _W00000009, and leaves the
    // old ones, which start with _D. LIKE would read the underscore as a wildcard.
    sqlite3_exec(connection, "update berichten set br_getoond = 0 where br_id >= '_W' and br_id < '_X'", nullptr,
                 nullptr, nullptr);
}

// Works on the database that UseDatabase has put in use. The loop ends at the first call that
// returns false, and the count shows that the ten were really waiting, so a check with nothing to
// do can't pass as a fast one.
void check()
{
    tmqberichten service;
    int count = 0;
    while (service.leesbericht("JAN"))
        ++count;
    if (count != due)
        qFatal("The check did not deliver the ten messages");
}

/// What the check does, as bare statements: the due rows of the user, and one update each.
void bareCheck(sqlite3* connection)
{
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(connection,
                       "select row_id from berichten where br_voor = ?1 and not br_getoond and not row_deleted "
                       "order by br_voor, row_id",
                       -1, &select, nullptr);
    sqlite3_bind_text(select, 1, "JAN", -1, SQLITE_STATIC);
    // The row ids are gathered and the query is finalized before the first update, so no row
    // changes under an open select.
    std::vector<qint64> rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.push_back(sqlite3_column_int64(select, 0));
    sqlite3_finalize(select);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(connection,
                       "update berichten set br_getoond = 1, br_datontvang = ?1, br_uurontvang = ?2 where row_id = ?3",
                       -1, &update, nullptr);
    // With no BEGIN around them, these updates commit one by one: ten messages make ten
    // transactions. The reset lets the statement take the values of the next row.
    for (const qint64 row : rows) {
        sqlite3_bind_text(update, 1, "2027-01-04", -1, SQLITE_STATIC);
        sqlite3_bind_text(update, 2, "08:00", -1, SQLITE_STATIC);
        sqlite3_bind_int64(update, 3, row);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    if (rows.size() != size_t(due))
        qFatal("The bare check did not find the ten messages");
}

// The caller closes the connection, and does so before the dossier and its folder go. The timeout
// lets a statement wait up to five seconds for a lock held by the program's own connection.
sqlite3* open(const Dossier& dossier)
{
    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(dossier.file), &connection);
    sqlite3_busy_timeout(connection, 5'000);
    return connection;
}

} // namespace

// Both sides deliver ten messages, so a difference between them comes from the 1,000,000 or 10,000
// old ones around them.
FIGURE(message_check_growth)
{
    Dossier many;
    Dossier few;
    {
        const UseDatabase use(many.database);
        addMessages(1'000'000);
    }
    {
        const UseDatabase use(few.database);
        addMessages(10'000);
    }
    sqlite3* manyConnection = open(many);
    sqlite3* fewConnection = open(few);
    // The ten messages wait again before the clock starts.
    bench::report("message_check_growth", bench::ratio(bench::Side{.work =
                                                                       [&] {
                                                                           // The two sides use different databases, so each
                                                                           // selects its own inside the timed work.
                                                                           const UseDatabase use(many.database);
                                                                           check();
                                                                       },
                                                                   .prepare = [&] { undeliver(manyConnection); }},
                                                       bench::Side{.work =
                                                                       [&] {
                                                                           const UseDatabase use(few.database);
                                                                           check();
                                                                       },
                                                                   .prepare = [&] { undeliver(fewConnection); }}));
    sqlite3_close(manyConnection);
    sqlite3_close(fewConnection);
}

FIGURE(message_check_vs_sql)
{
    Dossier dossier;
    // One database serves both sides, so it stays in use for the whole figure and check needs no
    // wrapper.
    const UseDatabase use(dossier.database);
    addMessages(10'000);
    sqlite3* connection = open(dossier);
    // The ten messages wait again before the clock starts.
    const auto again = [&] { undeliver(connection); };
    bench::report("message_check_vs_sql",
                  bench::ratio(bench::Side{.work = check, .prepare = again},
                               bench::Side{.work = [&] { bareCheck(connection); }, .prepare = again}));
    sqlite3_close(connection);
}

} // namespace quendral
