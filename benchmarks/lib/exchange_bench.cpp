#include "figures.h"
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "support/lib/test_dossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

sqlite3* openBare(TestDossier& dossier)
{
    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(dossier.homePath("TEST.DOS/DATA/velton.db")), &connection);
    sqlite3_busy_timeout(connection, 5'000);
    return connection;
}

struct Statement {
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* connection, const char* sql)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement& bind(int at, const QByteArray& text)
    {
        sqlite3_bind_text(statement, at, text.constData(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    bool step() { return sqlite3_step(statement) == SQLITE_ROW; }
    void reset() { sqlite3_reset(statement); }
};

void run(sqlite3* connection, const char* sql)
{
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

} // namespace

FIGURE(export_record_vs_append)
{
    TestDossier dossier;
    addWeighings(0, 2'000);
    const QString file = dossier.homePath("Export/weeg2.csv");
    const QString bare = dossier.homePath("Export/bare.csv");
    makeFolder(QFileInfo(file).absolutePath());
    defineExport("WEEG2", file, true);
    const std::vector<Weeg> weighings = Cursor(Weeg::code).all();
    size_t next = 0, nextBare = 0;
    const double ratio = bench::ratio(
        [&] {
            for (int i = 0; i < 100; ++i)
                if (!exportRecord(weighings[next++], "WEEG2"))
                    qFatal("The weighing was not exported");
        },
        [&] {
            for (int i = 0; i < 100; ++i)
                appendBare(bare, bareLine(weighings[nextBare++]));
        });
    if (readFile(file).count('\n') != readFile(bare).count('\n'))
        qFatal("The export and the bare file have not as many lines");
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

    const double ratio = bench::ratio(
        [&] {
            unmark();
            const auto written = exportfile({.table = "weeg", .definition = "DAG", .quiet = true});
            if (!written || QFileInfo(*written).size() < count * 30)
                qFatal("The weighings were not exported");
        },
        [&] {
            unmark();
            Statement rows(connection, select.constData());
            std::vector<qint64> ids;
            QString text;
            while (rows.step()) {
                ids.push_back(sqlite3_column_int64(rows.statement, 0));
                for (int column = 1; column <= 30; ++column)
                    text +=
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.statement, column)))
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
        },
        5);
    sqlite3_close(connection);
    bench::report("export_run_vs_sql", ratio);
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
    const auto startOver = [&] {
        run(connection, "delete from klpx");
        addCustomers();
    };

    const double ratio = bench::ratio(
        [&] {
            startOver();
            if (!importfile("klpx", "STANDAARD").isEmpty())
                qFatal("The import failed");
        },
        [&] {
            startOver();
            const QList<QByteArray> read = readFile(file).split('\n');
            run(connection, "begin immediate");
            Statement find(connection, "select rowid from klpx where kl_cod = ?1 and row_deleted = 0");
            Statement change(connection, "update klpx set kl_nam = ?2, kl_str = ?3 where rowid = ?1");
            Statement add(connection, "insert into klpx (kl_cod, kl_nam, kl_str) values (?1, ?2, ?3)");
            for (const QByteArray& line : read) {
                const QList<QByteArray> values = line.trimmed().split(';');
                if (values.size() < 3)
                    continue;
                find.bind(1, values[0]);
                if (find.step()) {
                    sqlite3_bind_int64(change.statement, 1, sqlite3_column_int64(find.statement, 0));
                    change.bind(2, values[1]).bind(3, values[2]);
                    change.step();
                    change.reset();
                } else {
                    add.bind(1, values[0]).bind(2, values[1]).bind(3, values[2]);
                    add.step();
                    add.reset();
                }
                find.reset();
            }
            run(connection, "commit");
        },
        5);
    if (Cursor<Klpx>().count() != lines)
        qFatal("Not every line was imported");
    sqlite3_close(connection);
    bench::report("import_run_vs_sql", ratio);
}

} // namespace quendral
