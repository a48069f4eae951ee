#include "figures.h"
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "platform/db/transaction.h"
#include "schema/klpx.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "support/lib/test_dossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

QString numberOf(qint64 number, int width = 8)
{
    return QString::number(number).rightJustified(width, u'0');
}

/// Completed weighings numbered from `first`, in transactions of 10,000.
void addWeighings(qint64 first, qint64 count)
{
    constexpr qint64 perTransaction = 10'000;
    for (qint64 from = first; from < first + count; from += perTransaction) {
        transaction([&] {
            for (qint64 n = from; n < std::min(first + count, from + perTransaction); ++n) {
                Weeg wg;
                wg.wg_code = numberOf(n);
                wg.wg_nr = numberOf(n % 1'000'000, 6);
                wg.wg_soort = 1;
                wg.wg_type = 2;
                wg.wg_status = "V";
                wg.wg_datum = Date(2026, 3, 1) - int(n % 300);
                wg.wg_nrplaat = "1-ABC-" + numberOf(n % 1'000, 3);
                wg.wg_wg1a = 40'000 + n % 1'000;
                wg.wg_wg2a = 14'000;
                wg.wg_bruto = wg.wg_wg1a;
                wg.wg_tarra = wg.wg_wg2a;
                wg.wg_netto = wg.wg_bruto - wg.wg_tarra;
                wg.wg_operator = "JAN";
                insert(wg);
            }
        });
    }
}

/// The first thirty fields of the weighing that are no memo.
std::vector<const Field*> thirtyFields()
{
    std::vector<const Field*> fields;
    for (const Field& field : Weeg::staticTable().fields())
        if (field.type != FieldType::Memo && field.type != FieldType::Blob && fields.size() < 30)
            fields.push_back(&field);
    return fields;
}

/// A separated export of the weighing's thirty fields that marks each exported weighing.
void defineExport(const QString& definitionName, const QString& file, bool append)
{
    Definition definition = loadDefinition("weeg", definitionName);
    definition.exports.kind = FileKind::Separated;
    definition.exports.file = file;
    definition.exports.append = append;
    definition.exports.afterExport = "weeg.wg_transfer = true";
    for (const Field* field : thirtyFields())
        definition.exports.lines.push_back({.description = field->name, .expression = field->name});
    saveDefinition(definition);
}

/// The line that the definition makes, built by hand.
QByteArray bareLine(const Weeg& wg)
{
    QString line;
    for (const Field* field : thirtyFields())
        line += wg.get(*field).toString().trimmed() + ';';
    return toWindows1252(line + "\r\n");
}

void appendBare(const QString& file, const QByteArray& line)
{
    QFile out(file);
    if (!out.open(QIODevice::Append) || out.write(line) != line.size())
        qFatal("Cannot append to %s", qPrintable(file));
}

double median(std::vector<double> times)
{
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// A connection beside the dossier's, whose commits wait for the disk when the dossier's do.
sqlite3* openBare(TestDossier& dossier)
{
    const DatabaseLocation& location = dossier.database().location();
    sqlite3* connection = nullptr;
    if (sqlite3_open(qPrintable(location.address), &connection) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    sqlite3_busy_timeout(connection, 5'000);
    sqlite3_exec(connection, location.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", {}, {}, {});
    sqlite3_exec(connection, "PRAGMA cache_size=-4096", {}, {}, {});
    return connection;
}

/// A prepared statement, each of whose failures ends the figure.
struct Statement {
    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* connection, const char* sql) : connection(connection)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement& bind(int at, const QByteArray& text)
    {
        if (sqlite3_bind_text(statement, at, text.constData(), -1, SQLITE_TRANSIENT) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(connection));
        return *this;
    }
    /// Whether it gave a row, rather than came to its end.
    bool step()
    {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            qFatal("%s: %s", sqlite3_sql(statement), sqlite3_errmsg(connection));
        return result == SQLITE_ROW;
    }
    /// Runs a statement that writes, which must change one row.
    void write()
    {
        if (step() || sqlite3_changes(connection) != 1)
            qFatal("%s changed %d rows", sqlite3_sql(statement), sqlite3_changes(connection));
        reset();
    }
    void reset() { sqlite3_reset(statement); }
};

void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(connection));
}

/// The weighings among `weighings` that are marked as exported.
qint64 markedAmong(const std::vector<Weeg>& weighings)
{
    return Cursor(Weeg::code)
        .range(Key(weighings.front().wg_code), Key(weighings.back().wg_code))
        .where(col(&Weeg::wg_transfer) == true)
        .count();
}

} // namespace

// A lane exports each weighing that it saves, a line added to a file, and marks it exported. The program writes its
// marks in batches of 100, each in one transaction, and a journal beside the database ties each mark to its line, so
// that a kill at any moment leaves a weighing marked exactly when its line is in the file. The twin appends the same
// lines and marks the same number of weighings, 100 in one transaction, without a journal or a record lock: the figure
// holds what those cost. Both commit to a dossier that waits for the disk, as a site's does.
FIGURE(export_record_vs_append)
{
    const QTemporaryDir folder;
    const DatabaseLocation location = DatabaseLocation::embedded(folder.filePath("velton.db"));
    Database(location, schemaTables()).migrate();
    TestDossier dossier(location);
    addWeighings(0, 2'000);
    const QString file = dossier.homePath("Export/weeg2.csv");
    const QString bare = dossier.homePath("Export/bare.csv");
    makeFolder(QFileInfo(file).absolutePath());
    defineExport("WEEG2", file, true);
    // Each side exports weighings of its own, 100 a round.
    const std::vector<Weeg> all = Cursor(Weeg::code).all();
    const std::vector<Weeg> ours(all.begin(), all.begin() + 1'000), theirs(all.begin() + 1'000, all.end());
    size_t next = 0, nextBare = 0;
    sqlite3* connection = openBare(dossier);
    Statement mark(connection, "update weeg set wg_transfer = 1 where rowid = ?1");
    const double ratio = bench::ratio(
        bench::Side{.work =
                        [&] {
                            for (int i = 0; i < 100; ++i)
                                if (!exportRecord(ours.at(next++), "WEEG2"))
                                    qFatal("The weighing was not exported");
                        },
                    // Each round's marks are in the database by its end, so that neither side pays the other's.
                    .prepare =
                        [&] {
                            if (markedAmong(ours) != qint64(next))
                                qFatal("The program's marks were not written in the round that exported them");
                        }},
        bench::Side{.work = [&] {
            const size_t first = nextBare;
            for (int i = 0; i < 100; ++i)
                appendBare(bare, bareLine(theirs.at(nextBare++)));
            run(connection, "begin immediate");
            for (size_t at = first; at < nextBare; ++at) {
                sqlite3_bind_int64(mark.statement, 1, theirs[at].rowId());
                mark.step();
                if (sqlite3_changes(connection) != 1)
                    qFatal("A weighing was not marked");
                mark.reset();
            }
            run(connection, "commit");
        }});
    sqlite3_close(connection);
    if (readFile(file).count('\n') != qsizetype(next) || readFile(bare).count('\n') != qsizetype(nextBare) ||
        next != nextBare || markedAmong(ours) != qint64(next) || markedAmong(theirs) != qint64(nextBare))
        qFatal("The export and the lines by hand have not as many lines and marks");
    bench::report("export_record_vs_append", ratio);
}

FIGURE(export_record_growth)
{
    const auto timeOf = [](qint64 stored) {
        TestDossier dossier;
        addWeighings(0, stored);
        defineExport("WEEG2", dossier.homePath("Export/weeg2.csv"), true);
        std::vector<Weeg> newest = Cursor(Weeg::code).range(Key(numberOf(stored - 900)), Key(numberOf(stored))).all();
        std::vector<double> times;
        for (int round = 0; round < 9; ++round)
            times.push_back(bench::seconds([&] {
                for (int i = 0; i < 100; ++i)
                    exportRecord(newest[round * 100 + i], "WEEG2");
            }));
        return median(times);
    };
    const double few = timeOf(5'000);
    const double many = timeOf(500'000);
    bench::report("export_record_growth", many / few);
}

// An export run of 100,000 weighings to a separated file, each marked exported, over the same by hand: one statement
// read into the same lines, the file replaced, and the marks in one transaction.
FIGURE(export_run_vs_sql)
{
    constexpr qint64 count = 100'000;
    TestDossier dossier;
    addWeighings(0, count);
    const QString file = dossier.homePath("Export/dag.csv");
    defineExport("DAG", file, false);
    sqlite3* connection = openBare(dossier);
    QString columns;
    for (const Field* field : thirtyFields())
        columns += (columns.isEmpty() ? "" : ", ") + field->name;
    const QByteArray select =
        ("select rowid, " + columns + " from weeg where row_deleted = 0 and not " + "wg_transfer order by wg_code")
            .toUtf8();
    const auto unmark = [&] { run(connection, "update weeg set wg_transfer = 0"); };

    // Both sides export and mark the same 100,000 weighings, which are put back unmarked before the clock starts.
    const double ratio = bench::ratio(
        bench::Side{.work =
                        [&] {
                            const auto written = exportfile({.table = "weeg", .definition = "DAG", .quiet = true});
                            if (!written || QFileInfo(*written).size() < count * 30)
                                qFatal("The weighings were not exported");
                        },
                    .prepare = unmark},
        bench::Side{.work =
                        [&] {
                            Statement rows(connection, select.constData());
                            std::vector<qint64> ids;
                            QString text;
                            while (rows.step()) {
                                ids.push_back(sqlite3_column_int64(rows.statement, 0));
                                for (int column = 1; column <= 30; ++column)
                                    text += QString::fromUtf8(reinterpret_cast<const char*>(
                                                                  sqlite3_column_text(rows.statement, column)))
                                                .trimmed() +
                                            ';';
                                text += "\r\n";
                            }
                            replaceFile(dossier.homePath("Export/bare.csv"), toWindows1252(text));
                            run(connection, "begin immediate");
                            Statement mark(connection, "update weeg set wg_transfer = 1 where rowid = ?1");
                            for (qint64 id : ids) {
                                sqlite3_bind_int64(mark.statement, 1, id);
                                mark.step();
                                mark.reset();
                            }
                            run(connection, "commit");
                            if (ids.size() != std::size_t(count))
                                qFatal("Not every weighing was exported by hand");
                        },
                    .prepare = unmark},
        5);
    sqlite3_close(connection);
    bench::report("export_run_vs_sql", ratio);
}

/// The customers as an import leaves them, as one text to compare.
QByteArray customersOf(sqlite3* connection)
{
    Statement rows(connection, "select kl_cod, kl_nam, kl_str, row_deleted from klpx order by kl_cod, rowid");
    QByteArray all;
    while (rows.step())
        for (int column = 0; column < 4; ++column)
            all += reinterpret_cast<const char*>(sqlite3_column_text(rows.statement, column)) + QByteArray(1, ';');
    return all;
}

FIGURE(import_run_vs_sql)
{
    constexpr int lines = 100'000;
    TestDossier dossier;
    // Half of the file's customers are there already.
    const auto addCustomers = [] {
        transaction([] {
            for (int n = 0; n < lines; n += 2) {
                Klpx kl;
                kl.kl_cod = numberOf(n, 6);
                kl.kl_nam = "KLANT " + kl.kl_cod;
                insert(kl);
            }
        });
    };
    addCustomers();
    QString text;
    for (int n = 0; n < lines; ++n)
        text += numberOf(n, 6) + ";NIEUWE NAAM " + numberOf(n, 6) + ";STRAAT " + QString::number(n) + "\r\n";
    const QString file = dossier.homePath("Import/klanten.csv");
    makeFolder(QFileInfo(file).absolutePath());
    replaceFile(file, toWindows1252(text));
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.imports.kind = FileKind::Separated;
    definition.imports.file = file;
    definition.imports.keyReference = "m.kl_cod";
    definition.imports.counter = "KLT";
    definition.imports.lines = {
        {.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2}, {.field = "kl_str", .from = 3}};
    saveDefinition(definition);
    sqlite3* connection = openBare(dossier);
    // Each side puts the customers back on its own connection, so that neither makes the other read its pages again.
    const auto startOver = [&] {
        dossier.database().connection().execute("delete from klpx");
        addCustomers();
    };
    const auto startOverBare = [&] {
        run(connection, "begin immediate");
        run(connection, "delete from klpx");
        Statement add(connection, "insert into klpx (kl_cod, kl_nam) values (?1, ?2)");
        for (int n = 0; n < lines; n += 2) {
            add.bind(1, numberOf(n, 6).toUtf8()).bind(2, ("KLANT " + numberOf(n, 6)).toUtf8()).write();
        }
        run(connection, "commit");
    };
    // What each side's last round left, taken before the next round puts the customers back.
    QByteArray imported, importedBare;
    QByteArray* last = nullptr;
    const auto keepLast = [&] {
        if (last)
            *last = customersOf(connection);
    };

    // Both sides import the same file into the same customers, which are put back before the clock starts, and each
    // side's last round is compared with the other's. The program stores each line under a savepoint of the import's
    // one transaction; the twin has none.
    const auto bareImport = [&] {
        const QList<QByteArray> read = readFile(file).split('\n');
        run(connection, "begin immediate");
        Statement find(connection, "select rowid from klpx where kl_cod = ?1 and row_deleted = 0");
        Statement change(connection, "update klpx set kl_nam = ?2, kl_str = ?3 where rowid = ?1");
        Statement add(connection, "insert into klpx (kl_cod, kl_nam, kl_str) values (?1, ?2, ?3)");
        int stored = 0;
        for (const QByteArray& line : read) {
            const QList<QByteArray> values = line.trimmed().split(';');
            if (values.size() < 3)
                continue;
            find.bind(1, values[0]);
            Statement& write = find.step() ? change : add;
            if (&write == &change)
                sqlite3_bind_int64(change.statement, 1, sqlite3_column_int64(find.statement, 0));
            else
                add.bind(1, values[0]);
            find.reset();
            write.bind(2, values[1]).bind(3, values[2]).write();
            ++stored;
        }
        run(connection, "commit");
        if (stored != lines)
            qFatal("Not every line was imported by hand");
    };
    const double ratio =
        bench::ratio(bench::Side{.work =
                                     [&] {
                                         const ImportResult result = importRun("klpx", "STANDAARD");
                                         if (!result.failure.isEmpty() || result.added != lines / 2 ||
                                             result.updated != lines / 2 || !result.refused.empty())
                                             qFatal("The import failed: %s", qPrintable(result.summary("klpx")));
                                     },
                                 .prepare =
                                     [&] {
                                         keepLast();
                                         startOver();
                                         last = &imported;
                                     }},
                     bench::Side{.work = bareImport,
                                 .prepare =
                                     [&] {
                                         keepLast();
                                         startOverBare();
                                         last = &importedBare;
                                     }},
                     bench::Rounds{.least = 3, .most = 10, .seconds = 120});
    keepLast();
    if (imported.isEmpty() || imported != importedBare || imported.count(';') != 4 * lines)
        qFatal("The import and the statements by hand did not leave the same customers");
    sqlite3_close(connection);
    bench::report("import_run_vs_sql", ratio);
}

} // namespace quendral
