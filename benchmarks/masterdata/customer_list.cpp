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

#include <array>
#include <map>
#include <set>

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
MemoryTable listByContact()
{
    const Query customers =
        describedCustomers(Query(Cursor(Klpx::code).where(col(&Klpx::kl_klstatus).in({"G", ""}))).orderBy({"kl_nam"}));
    const MemoryTable rows = customersByContact(customers, QString(5, u'0') + '1', 1,
                                                [](const Query& pairs) { return pairs.runAside("sqlKlt", [] {}); });
    return rows;
}

std::string columnsOf(const Table& table)
{
    std::string list;
    for (const Field& field : table.fields())
        list += ", " + sqlName(table.name()) + '.' + sqlName(field.name);
    return list;
}

/// Whether interest flags have one of the selection's, as a list that selects on interests asks.
bool hasAny(const char* flags, const std::string& selection)
{
    for (std::size_t place = 0; flags && flags[place] && place < selection.size(); ++place) {
        if (flags[place] == '1' && selection[place] == '1')
            return true;
    }
    return false;
}

/// The same list by hand: one statement for the join, and the same rows kept in memory. A pair is kept when its
/// contact has an interest of the selection. A customer whose own interests have one is kept once, in the place of
/// its first pair, without the contact and with the customer's own title, unless a pair of it was kept.
struct BareRows {
    std::map<std::string, int> columns; // by name
    std::vector<std::vector<std::string>> rows;
};

BareRows bareList(sqlite3* connection, const std::string& selection)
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
    sqlite3_stmt* title = nullptr;
    if (sqlite3_prepare_v2(connection,
                           "SELECT ti_omn, ti_omf, ti_ome, ti_omd FROM titels WHERE ti_cod = ?1 AND NOT row_deleted",
                           -1, &title, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    const int columns = sqlite3_column_count(query);
    BareRows list;
    std::map<std::string, int>& at = list.columns;
    for (int column = 0; column < columns; ++column)
        at.emplace(sqlite3_column_name(query, column), column);
    const int code = at.at("kl_cod"), ownTitle = at.at("kl_titel"), own = at.at("kl_intresses"),
              contact = at.at("kp_interesse"), firstTitle = at.at("ti_omn"),
              firstContact = at.at(F_kppx::staticTable().fields().front().name.toStdString()); // to the last

    std::vector<std::vector<std::string>>& rows = list.rows;
    std::set<std::string> listed, candidates;
    std::vector<std::pair<std::size_t, std::string>> ownOnly; // the row and its customer
    std::map<std::string, std::array<std::string, 4>> titles;
    const auto cell = [&](int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
        return text ? text : "";
    };
    while (sqlite3_step(query) == SQLITE_ROW) {
        std::string customer = cell(code);
        const bool byContact = hasAny(cell(contact), selection);
        if (byContact) {
            listed.insert(customer);
        } else if (listed.contains(customer) || candidates.contains(customer) || !hasAny(cell(own), selection)) {
            continue;
        }
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(std::size_t(columns));
        for (int column = 0; column < columns; ++column)
            row.emplace_back(cell(column));
        if (byContact)
            continue;
        for (int column = firstContact; column < columns; ++column)
            row[std::size_t(column)].clear();
        auto known = titles.find(row[std::size_t(ownTitle)]);
        if (known == titles.end()) {
            std::array<std::string, 4> texts;
            sqlite3_bind_text(title, 1, row[std::size_t(ownTitle)].c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(title) == SQLITE_ROW) {
                for (int text = 0; text < 4; ++text)
                    texts[std::size_t(text)] = reinterpret_cast<const char*>(sqlite3_column_text(title, text));
            }
            sqlite3_reset(title);
            known = titles.emplace(row[std::size_t(ownTitle)], texts).first;
        }
        for (int text = 0; text < 4; ++text)
            row[std::size_t(firstTitle + text)] = known->second[std::size_t(text)];
        candidates.insert(customer);
        ownOnly.emplace_back(rows.size() - 1, std::move(customer));
    }
    sqlite3_finalize(title);
    sqlite3_finalize(query);
    std::vector<bool> gone(rows.size());
    for (const auto& [row, customer] : ownOnly)
        gone[row] = listed.contains(customer);
    std::size_t kept = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (gone[row])
            continue;
        if (row != kept)
            rows[kept] = std::move(rows[row]);
        ++kept;
    }
    rows.resize(kept);
    return list;
}

} // namespace

// The customers' list by contact person with interest 6 chosen, as its print dialog gathers it, over the same list by
// hand: one statement for the join, and the same 57,143 of its 100,000 pairs kept in memory, each value as text. The
// program gathers on a connection of its own while the event loop goes on, and keeps the rows in a table in memory
// that the print reads by cursor; the twin keeps them in a vector.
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
    const std::string selection = "000001";                                         // interest 6, as the list asks
    // The same pairs of customer and contact, in the same order; a customer listed alone has no contact.
    std::vector<std::string> listed, byHand;
    const MemoryTable list = listByContact();
    for (const Row& row : Cursor<Row>(list.table()))
        listed.push_back((row.get("kl_cod").text() + '/' + row.get("kp_cod").text()).toStdString());
    const BareRows bare = bareList(connection, selection);
    for (const std::vector<std::string>& row : bare.rows)
        byHand.push_back(row[std::size_t(bare.columns.at("kl_cod"))] + '/' +
                         row[std::size_t(bare.columns.at("kp_cod"))]);
    if (listed.empty() || listed.size() >= std::size_t(customerCount * contactsEach) || listed != byHand)
        qFatal("The list and the rows by hand are not the same rows");
    bench::report("customer_list_vs_sql", bench::ratio(
                                              listByContact, [&] { bareList(connection, selection); }, 5));
    sqlite3_close(connection);
}

} // namespace quendral
