/*
 * Times the decoding of answers that the platform returns for dossiers. One figure sets
 * tmqinformex against ByHand, which does the same work in SQL on other dossiers of the same
 * database, and then compares what both left behind. The other decodes 100 answers among 1,000 and
 * among 100,000 dossiers, to show what the size of the store adds. The field definitions and the
 * dossiers have to be stored before a round is decoded.
 */
#include "claims/platform/informex.h"
#include "figures.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/dosinf.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"
#include "support/lib/test_dossier.h"

#include <map>
#include <sqlite3.h>

namespace quendral {
namespace {

// The answers in one round. returnedDossier divides by it, so a store needs at least 200 dossiers
// for the two sides to get different ones.
constexpr int returned = 100;

void defineFields()
{
    const auto define = [](int order, const QString& code, const QString& expression, int block, int from, int to) {
        Informex row;
        row.if_volgorde = order;
        row.if_informnr = code;
        row.if_expr = expression;
        row.if_blok = block;
        row.if_vanpos = from;
        row.if_totpos = to;
        row.if_import = true;
        insert(row);
    };
    transaction([&] {
        // Positions count from 1 and include the two digits of the block. In "013000030E"
        // positions 3 to 9 are 3000030, which leaves out the closing E.
        define(1, "ZZ", ".ds_uinformopdrnr", 1, 3, 9);
        define(2, "A1", ".ds_vplaat", 3, 3, 22);
        define(3, "B1", ".ds_lnaam", 4, 3, 42);
    });
}

/// Dossiers whose platform numbers are 3000000 on; the returned ones are spread over them.
void storeDossiers(int count)
{
    transaction([&] {
        for (int n = 0; n < count; ++n) {
            // Codes start at one and platform numbers at 3000000, so the dossier with n = 30 has
            // code 000031 and number 3000030.
            DossierRecord dossier = DossierRecord::blank(QString::number(n + 1).rightJustified(6, u'0'));
            dossier.ds2.ds_uinformopdrnr = 3000000 + n;
            dossier.ds.ds_vplaat = "PLAAT";
            dossier.ds.ds_lnaam = "LASTGEVER";
            dossier.store();
        }
    });
}

/// The program and the statements by hand decode the answers of dossiers of their own, spread over the same range:
/// side 0's are the program's, side 1's lie between them.
int returnedDossier(int n, int count, int side = 0)
{
    // With 1,000 dossiers the step is 10 and the second side lies 5 further: n = 3 gives 30 for
    // side 0 and 35 for side 1.
    return n * (count / returned) + side * (count / returned / 2);
}

/// What the platform returns for the dossiers of one round: a changed plate and principal each.
std::vector<tmqinformexrecord> answers(int round, int count, int side = 0)
{
    std::vector<tmqinformexrecord> records;
    // The round number goes into plate and principal, so each round really changes the rows. Round
    // 2 returns "03P-2" and "04LASTGEVER 2" for its dossiers.
    for (int n = 0; n < returned; ++n)
        records.push_back({.type = "R",
                           .lijstnr = 9,
                           .data = "01" + QString::number(3000000 + returnedDossier(n, count, side)) + "E\r\n03P-" +
                                   QString::number(round) + "\r\n04LASTGEVER " + QString::number(round) + "\r\n"});
    return records;
}

void decodeRound(int round, int count)
{
    // A new exchange for each round, holding that round's answers alone. They are decoded by
    // number, counted from 1.
    tmqinformex exchange;
    exchange.dataIn = answers(round, count);
    for (int n = 1; n <= returned; ++n)
        if (exchange.decodedata(n, false).isEmpty())
            qFatal("A returned dossier was not stored");
}

/// The same work by hand: it reads the fields that the platform's blocks give, parses each answer into them, finds
/// its dossier by the platform's number and writes both rows of the dossier and its log row, each dossier committed on
/// its own.
class ByHand {
public:
    explicit ByHand(const Database& database)
    {
        if (sqlite3_open(qPrintable(database.location().address), &m_handle) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_handle));
        sqlite3_busy_timeout(m_handle, 5'000);
        // Follows the durability of the program's database, so that a commit costs both sides the
        // same kind of work.
        run(database.location().durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        // The statements are prepared once and kept for all rounds, so the timed part does not pay
        // for parsing SQL.
        m_fields = prepare("SELECT if_blok, if_vanpos, if_totpos, if_expr FROM informex WHERE if_import AND NOT "
                           "row_deleted ORDER BY if_volgorde");
        m_find = prepare("SELECT ds_code FROM dossiers2 WHERE ds_uinformopdrnr=?1 AND NOT row_deleted");
        // The three share one numbering of parameters, which lets round() bind them in a single
        // loop: ?3 is the dossier's code in each. They run in this order.
        m_writes = {prepare("UPDATE dossiers SET ds_vplaat=?1, ds_lnaam=?2 WHERE ds_code=?3 AND NOT row_deleted"),
                    prepare("UPDATE dossiers2 SET ds_idatupdinf=?4 WHERE ds_code=?3 AND NOT row_deleted"),
                    prepare("INSERT INTO dosinf (di_dossier, di_informex, di_type, di_data, di_upddat, di_updtijd, "
                            "di_upduser) VALUES (?3, ?5, 'READ', ?6, ?4, '12:00:00', 'TST')")};
    }
    ~ByHand()
    {
        // All statements are finalized before the close, because sqlite3_close refuses a
        // connection that still has some.
        for (sqlite3_stmt* statement : m_writes)
            sqlite3_finalize(statement);
        sqlite3_finalize(m_fields);
        sqlite3_finalize(m_find);
        sqlite3_close(m_handle);
    }

    void round(int round, int count)
    {
        // Read anew in each round, so that the cost of reading the definitions is part of the
        // time.
        const std::vector<Column> columns = readColumns();
        const QByteArray day = today().toIso().toUtf8();
        for (const tmqinformexrecord& answer : answers(round, count, 1)) {
            std::map<QString, QString> values;
            // The first two characters of a line name its block. "03P-2" is block 3, and its
            // column from 3 to 22 takes up to 20 characters after the prefix, here "P-2".
            for (const QString& line : answer.data.split("\r\n", Qt::SkipEmptyParts))
                for (const Column& column : columns)
                    if (line.left(2).toInt() == column.block)
                        values[column.field] = line.mid(column.from - 1, column.to - column.from + 1).trimmed();
            const QByteArray number = values[".ds_uinformopdrnr"].toUtf8();
            const QByteArray plate = values[".ds_vplaat"].toUtf8(), name = values[".ds_lnaam"].toUtf8();
            const QByteArray data = answer.data.toUtf8();
            // The write lock is taken before the dossier is looked up, so the lookup and the three
            // writes belong to one transaction.
            run("BEGIN IMMEDIATE");
            sqlite3_bind_int64(m_find, 1, number.toLongLong());
            if (sqlite3_step(m_find) != SQLITE_ROW)
                qFatal("No dossier has the platform's number %s", number.constData());
            // Copied before the reset, which may free the memory that SQLite returned.
            const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(m_find, 0)));
            sqlite3_reset(m_find);
            for (sqlite3_stmt* statement : m_writes) {
                // SQLITE_STATIC makes no copy: SQLite reads from these arrays during the step.
                // They live until the end of this answer, and the next one binds its own before
                // stepping.
                sqlite3_bind_text(statement, 1, plate.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 2, name.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 3, code.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 4, day.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int64(statement, 5, number.toLongLong());
                sqlite3_bind_text(statement, 6, data.constData(), -1, SQLITE_STATIC);
                if (sqlite3_step(statement) != SQLITE_DONE)
                    qFatal("%s", sqlite3_errmsg(m_handle));
                // An update that finds no row still ends in SQLITE_DONE, so the count is checked
                // as well. It holds for the inserted log row too.
                if (sqlite3_changes(m_handle) != 1)
                    qFatal("%s met no row of dossier %s", sqlite3_sql(statement), code.constData());
                // A statement has to be reset before it takes new values for the next answer.
                sqlite3_reset(statement);
            }
            run("COMMIT");
        }
    }

private:
    /// Where a block holds a field that the platform returns.
    struct Column {
        int block, from, to;
        QString field;
    };

    // Gives the imported fields in the order of if_volgorde. The reset at the end ends the read
    // and readies the statement for the next round.
    std::vector<Column> readColumns()
    {
        std::vector<Column> columns;
        while (sqlite3_step(m_fields) == SQLITE_ROW)
            columns.push_back(
                {sqlite3_column_int(m_fields, 0), sqlite3_column_int(m_fields, 1), sqlite3_column_int(m_fields, 2),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_fields, 3))).trimmed()});
        sqlite3_reset(m_fields);
        return columns;
    }

    void run(const char* sql)
    {
        if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(m_handle));
    }

    // The caller owns the result; the statements made in the constructor are finalized in the
    // destructor.
    sqlite3_stmt* prepare(const char* text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_handle));
        return statement;
    }

    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_fields = nullptr;
    sqlite3_stmt* m_find = nullptr;
    std::vector<sqlite3_stmt*> m_writes;
};

/// What the dossiers of one side hold after its last round: their plates, principals and dates of the platform's
/// change, and their log rows.
QStringList decodedOf(int side, int count)
{
    QStringList found;
    for (int n = 0; n < returned; ++n) {
        // The index is one below the code: n = 3 on side 1 of 1,000 dossiers is index 35, so code
        // 000036.
        const QString code = QString::number(returnedDossier(n, count, side) + 1).rightJustified(6, u'0');
        const auto ds = find(Dossiers::code, code);
        const auto ds2 = find(Dossiers2::code, code);
        if (!ds || !ds2)
            qFatal("Dossier %s is gone", qPrintable(code));
        int logged = 0;
        // Counts the log rows that carry this dossier's platform number and a plate block. One is
        // added per round, so the count shows how many rounds reached the dossier.
        for (const Dosinf& row : Cursor<Dosinf>().where(col(&Dosinf::di_dossier) == code))
            logged += row.di_type == "READ" && row.di_informex == ds2->ds_uinformopdrnr && row.di_data.contains("03P-");
        found << ds->ds_vplaat + ' ' + ds->ds_lnaam + ' ' + ds2->ds_idatupdinf.toIso() + ' ' + QString::number(logged);
    }
    return found;
}

} // namespace

FIGURE(decode_vs_sql)
{
    constexpr int count = 1'000;
    TestDossier dossier;
    defineFields();
    storeDossiers(count);
    // Declared after the dossier, so its connection is closed before the database goes.
    ByHand byHand(dossier.database());
    // Rounds count from 1 on both sides, and the last numbers are compared afterwards along with
    // the rows.
    int ours = 0, theirs = 0;
    const double ratio = bench::ratio(bench::Side{.work = [&] { decodeRound(++ours, count); }},
                                      bench::Side{.work = [&] { byHand.round(++theirs, count); }}, bench::steady);
    // Each side's dossiers hold what its last round returned, and have a log row for each round.
    const QStringList decoded = decodedOf(0, count), byHandDecoded = decodedOf(1, count);
    // Equal rows alone could both be stale, so the first is also held against the last round. The
    // blank after the number keeps round 1 from matching "P-12".
    if (ours != theirs || decoded != byHandDecoded || !decoded.front().startsWith("P-" + QString::number(ours) + ' '))
        qFatal("The decoding and the statements by hand did not write the same: %s against %s",
               qPrintable(decoded.front()), qPrintable(byHandDecoded.front()));
    bench::report("decode_vs_sql", ratio);
}

FIGURE(decode_growth)
{
    // Builds a dossier store of `count` and returns the middle of three times, which is times[1]
    // after sorting.
    const auto timeWith = [](int count) {
        TestDossier dossier;
        defineFields();
        storeDossiers(count);
        std::vector<double> times;
        for (int round = 1; round <= 3; ++round)
            times.push_back(bench::seconds([&] { decodeRound(round, count); }));
        std::ranges::sort(times);
        return times[1];
    };
    // Both decode 100 answers a round, so the ratio shows the effect of a store a hundred times as
    // large.
    const double small = timeWith(1'000), large = timeWith(100'000);
    bench::report("decode_growth", large / small);
}

} // namespace quendral
