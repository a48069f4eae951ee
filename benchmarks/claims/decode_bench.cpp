#include "claims/platform/informex.h"
#include "figures.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/informex.h"
#include "support/lib/test_dossier.h"

#include <sqlite3.h>

namespace quendral {
namespace {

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
            DossierRecord dossier = DossierRecord::blank(QString::number(n + 1).rightJustified(6, u'0'));
            dossier.ds2.ds_uinformopdrnr = 3000000 + n;
            dossier.ds.ds_vplaat = "PLAAT";
            dossier.ds.ds_lnaam = "LASTGEVER";
            dossier.store();
        }
    });
}

int returnedDossier(int n, int count)
{
    return n * (count / returned);
}

/// What the platform returns for the dossiers of one round: a changed plate and principal each.
std::vector<tmqinformexrecord> answers(int round, int count)
{
    std::vector<tmqinformexrecord> records;
    for (int n = 0; n < returned; ++n)
        records.push_back({.type = "R",
                           .lijstnr = 9,
                           .data = "01" + QString::number(3000000 + returnedDossier(n, count)) + "E\r\n03P-" +
                                   QString::number(round) + "\r\n04LASTGEVER " + QString::number(round) + "\r\n"});
    return records;
}

void decodeRound(int round, int count)
{
    tmqinformex exchange;
    exchange.dataIn = answers(round, count);
    for (int n = 1; n <= returned; ++n)
        if (exchange.decodedata(n, false).isEmpty())
            qFatal("A returned dossier was not stored");
}

/// The same writes by hand: both rows of the dossier and its log row, each dossier committed on its own.
class ByHand {
public:
    explicit ByHand(const Database& database)
    {
        sqlite3_open(qPrintable(database.location().address), &m_handle);
        sqlite3_busy_timeout(m_handle, 5'000);
        sqlite3_exec(m_handle, database.location().durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", {},
                     {}, {});
        m_statements = {prepare("BEGIN IMMEDIATE"),
                        prepare("UPDATE dossiers SET ds_vplaat=?1, ds_lnaam=?2 WHERE ds_code=?3 AND NOT row_deleted"),
                        prepare("UPDATE dossiers2 SET ds_idatupdinf=?4 WHERE ds_code=?3 AND NOT row_deleted"),
                        prepare("INSERT INTO dosinf (di_dossier, di_informex, di_type, di_data, di_upddat, di_updtijd, "
                                "di_upduser) VALUES (?3, 0, 'READ', ?1, ?4, '12:00:00', 'TST')"),
                        prepare("COMMIT")};
    }
    ~ByHand()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_handle);
    }

    void round(int round, int count)
    {
        const std::string plate = "P-" + std::to_string(round), name = "LASTGEVER " + std::to_string(round);
        const std::string day = today().toIso().toStdString();
        for (int n = 0; n < returned; ++n) {
            const std::string code =
                QString::number(returnedDossier(n, count) + 1).rightJustified(6, u'0').toStdString();
            for (sqlite3_stmt* statement : m_statements) {
                sqlite3_bind_text(statement, 1, plate.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 3, code.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 4, day.c_str(), -1, SQLITE_STATIC);
                if (sqlite3_step(statement) != SQLITE_DONE)
                    qFatal("%s", sqlite3_errmsg(m_handle));
                sqlite3_reset(statement);
            }
        }
    }

private:
    sqlite3_stmt* prepare(const char* text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_handle));
        return statement;
    }

    sqlite3* m_handle = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

} // namespace

FIGURE(decode_vs_sql)
{
    constexpr int count = 1'000;
    TestDossier dossier;
    defineFields();
    storeDossiers(count);
    ByHand byHand(dossier.database());
    int round = 0;
    const double ratio = bench::ratio([&] { decodeRound(++round, count); }, [&] { byHand.round(++round, count); }, 5);
    bench::report("decode_vs_sql", ratio);
}

FIGURE(decode_growth)
{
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
    const double small = timeWith(1'000), large = timeWith(100'000);
    bench::report("decode_growth", large / small);
}

} // namespace quendral
