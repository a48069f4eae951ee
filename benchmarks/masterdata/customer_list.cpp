#include "masterdata/customers/customer_list.h"
#include "figures.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/sql.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/tables.h"
#include "schema/titels.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int customerCount = 50'000;
constexpr int contactsEach = 2;

/// Flags with a "1" for every interest whose number `number` is a multiple of, out of 128.
QString flags(int number)
{
    QString set(128, u'0');
    for (int interest = 1; interest <= 128; ++interest) {
        if (interest % (number % 7 + 2) == 0)
            set[interest - 1] = u'1';
    }
    return set;
}

void addCustomers()
{
    transaction([] {
        for (const char* country : {"B", "NL", "F"}) {
            Ldpx ld;
            ld.ld_cod = country;
            ld.ld_oms = QString("LAND ") + country;
            insert(ld);
        }
        Titels title;
        title.ti_cod = "DHR";
        title.ti_omn = "De heer";
        insert(title);
        for (int number = 1; number <= customerCount; ++number) {
            Klpx kl;
            kl.kl_cod = QString::number(number).rightJustified(6, u'0');
            kl.kl_nam = "KLANT " + QString::number(number * 7'919 % customerCount);
            kl.kl_str = "HAVENLAAN " + QString::number(number);
            kl.kl_wpl = "GENT";
            kl.kl_lnd = number % 3 == 0 ? "NL" : "B";
            kl.kl_klstatus = "G";
            kl.kl_intresses = flags(number);
            insert(kl);
            for (int contact = 1; contact <= contactsEach; ++contact) {
                F_kppx kp;
                kp.kp_ref = kl.kl_cod;
                kp.kp_cod = QString::number(contact).rightJustified(6, u'0');
                kp.kp_nam = "CONTACT " + QString::number(contact);
                kp.kp_titel = "DHR";
                kp.kp_interesse = flags(number + contact);
                insert(kp);
            }
        }
    });
}

/// The list as the print dialog gathers it, beside the lanes, with interest 6 chosen.
qint64 listByContact()
{
    const Query customers =
        describedCustomers(Query(Cursor(Klpx::code).where(col(&Klpx::kl_klstatus).in({"G", ""}))).orderBy({"kl_nam"}));
    const MemoryTable rows = customersByContact(customers, QString(5, u'0') + '1', 1,
                                                [](const Query& pairs) { return pairs.runAside("sqlKlt", [] {}); });
    return Cursor<Row>(rows.table()).count();
}

std::string columnsOf(const Table& table)
{
    std::string list;
    for (const Field& field : table.fields())
        list += ", " + sqlName(table.name()) + '.' + sqlName(field.name);
    return list;
}

/// The same join as one statement, each row read into memory.
qint64 bareJoin(sqlite3* connection)
{
    const std::string text = "SELECT ld_cod, ld_oms, ld_btw, kt_oms, ag_naam, bw_oms, ti_omn, ti_omf, ti_ome, ti_omd" +
                             columnsOf(Klpx::staticTable()) + columnsOf(F_kppx::staticTable()) +
                             " FROM klpx"
                             " LEFT JOIN ldpx ON ld_cod = kl_lnd AND NOT ldpx.row_deleted"
                             " LEFT JOIN ktpx ON kt_cod = kl_typ AND NOT ktpx.row_deleted"
                             " LEFT JOIN agpx ON ag_cod = kl_agt AND NOT agpx.row_deleted"
                             " LEFT JOIN bwpx ON bw_cod = kl_bvw AND NOT bwpx.row_deleted"
                             " LEFT JOIN f_kppx ON kp_ref = kl_cod AND NOT f_kppx.row_deleted"
                             " LEFT JOIN titels ON ti_cod = kp_titel AND NOT titels.row_deleted"
                             " WHERE NOT klpx.row_deleted AND kl_klstatus IN ('G', '') ORDER BY kl_nam, kl_cod, kp_cod";
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(connection, text.c_str(), -1, &query, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    std::vector<std::vector<std::string>> rows;
    const int columns = sqlite3_column_count(query);
    while (sqlite3_step(query) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
            row.emplace_back(cell ? cell : "");
        }
    }
    sqlite3_finalize(query);
    return qint64(rows.size());
}

} // namespace

FIGURE(customer_list_vs_sql)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("velton.db");
    Database database(DatabaseLocation::embedded(file), schemaTables());
    database.migrate();
    const UseDatabase use(database);
    addCustomers();

    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(file), &connection);
    sqlite3_exec(connection, "PRAGMA cache_size=-4096", nullptr, nullptr, nullptr); // as the dossier has
    const qint64 listed = listByContact();
    if (listed == 0 || listed >= customerCount * contactsEach || bareJoin(connection) != customerCount * contactsEach)
        qFatal("The list or the join does not have the rows it should");
    bench::report("customer_list_vs_sql", bench::ratio(
                                              listByContact, [&] { bareJoin(connection); }, 5));
    sqlite3_close(connection);
}

} // namespace quendral
