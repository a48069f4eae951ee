#include "admin/history.h"

#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/invoice_creation.h"
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "schema/bestem.h"
#include "schema/codes/parties.h"
#include "schema/codes/products.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "weighing/rules/records/labels.h"

#include <map>

namespace quendral {
namespace {

// The history is written by statements over whole tables, since a weighing at a time through the program's rules
// takes a minute for 200,000. Each statement copies rows that the program wrote itself (the demo's parties and weeks)
// and changes only what makes each copy its own: codes, names, dates, times and numbers.

/// The years before the demo's weeks, and the first weighings in them that were never completed: one in so many.
constexpr int historyDays = 4 * 365;
constexpr int neverCompleted = 2'000;
/// The site opens at twenty past seven and takes its last truck at ten to five.
constexpr int opening = 7 * 3600 + 20 * 60;
constexpr int openFor = 9 * 3600 + 30 * 60;

/// The SQL of statements over whole tables, in the current dossier's dialect.
class SetSql {
public:
    SetSql() : m_connection(currentDatabase().connection()), m_embedded(m_connection.dialect() == Dialect::SQLite) {}

    void run(const std::string& statement) { m_connection.execute(statement); }
    qint64 number(const std::string& select) { return m_connection.readInteger(m_connection.sql() << select); }

    /// The table `numbers(n)` of the numbers 1 to `count`, which begins a statement.
    std::string numbers(qint64 count) const
    {
        const std::string last = std::to_string(count);
        return m_embedded ? "WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers WHERE n < " +
                                last + ")"
                          : "WITH numbers(n) AS (SELECT CAST(generate_series(1, " + last + ") AS bigint))";
    }
    std::string padded(const std::string& number, int width) const
    {
        const std::string digits = std::to_string(width);
        return m_embedded ? "printf('%0" + digits + "d', " + number + ")"
                          : "lpad(CAST(" + number + " AS text), " + digits + ", '0')";
    }
    std::string plusDays(const std::string& date, const std::string& days) const
    {
        return m_embedded ? "date(" + date + ", (" + days + ") || ' days')"
                          : "(CAST(" + date + " AS date) + CAST(" + days + " AS integer))";
    }
    /// hh:mm:ss of a number of seconds after midnight.
    std::string clock(const std::string& seconds) const
    {
        return m_embedded ? "time(" + seconds + ", 'unixepoch')"
                          : "to_char(make_interval(secs => " + seconds + "), 'HH24:MI:SS')";
    }
    /// The year and month of a date, as yyyy-mm.
    std::string month(const std::string& date) const
    {
        return m_embedded ? "substr(" + date + ", 1, 7)" : "to_char(" + date + ", 'YYYY-MM')";
    }
    std::string lastDayOf(const std::string& month) const
    {
        return m_embedded ? "date(" + month + " || '-01', '+1 month', '-1 day')"
                          : "CAST(to_date(" + month + ", 'YYYY-MM') + interval '1 month' - interval '1 day' AS date)";
    }
    /// As the invoice's description writes its date: dd/mm/yy.
    std::string shortDate(const std::string& date) const
    {
        return m_embedded ? "strftime('%d/%m/', " + date + ") || substr(" + date + ", 3, 2)"
                          : "to_char(" + date + ", 'DD/MM/YY')";
    }
    std::string letter(const std::string& number) const
    {
        return m_embedded ? "char(65 + (" + number + ") % 26)" : "chr(CAST(65 + (" + number + ") % 26 AS integer))";
    }
    std::string literal(const Value& value) const { return Sql(m_connection.dialect()).literal(value).text(); }

    /// One of `texts`, by a number.
    std::string oneOf(const QStringList& texts, const std::string& number) const
    {
        std::string chosen = "CASE (" + number + ") % " + std::to_string(texts.size());
        for (qsizetype at = 0; at < texts.size(); ++at)
            chosen += " WHEN " + std::to_string(at) + " THEN " + literal(texts[at]);
        return chosen + " END";
    }

    /// A number from 0 to `count` - 1 for each `n`, low ones far more often than high ones, as a site sees its regular
    /// customers more often than the others: of 20,000 customers, the first 200 bring a third of the weighings and
    /// most others come a few times. `salt` gives each kind of party a draw of its own.
    static std::string favourite(const std::string& n, int salt, qint64 count)
    {
        // A draw from 0 to 1, as a fraction of the prime, to the fourth power.
        const std::string draw = "(" + n + " * " + std::to_string(salt) + " % 1000003)";
        return "(" + draw + " * " + draw + " / 1000003 * " + draw + " / 1000003 * " + draw + " / 1000003 * " +
               std::to_string(count) + " / 1000003)";
    }

    /// A table of this connection's own, with an index on `key`, gone at drop().
    void makeTemporary(const std::string& name, const std::string& select, const std::string& key = "k")
    {
        run("CREATE TEMPORARY TABLE " + name + " AS " + select);
        if (!key.empty())
            run("CREATE INDEX " + name + "_key ON " + name + " (" + key + ")");
        m_temporary.push_back(name);
    }
    void dropTemporary()
    {
        for (const std::string& name : m_temporary)
            run("DROP TABLE " + name);
        m_temporary.clear();
    }

private:
    Connection& m_connection;
    bool m_embedded;
    std::vector<std::string> m_temporary;
};

/// The SQL of each column of `table` for a copy of the row `t`: that row's value, or what `changed` gives.
using Changes = std::map<QString, std::string>;

std::pair<std::string, std::string> columnsOf(const Table& table, const Changes& changed)
{
    std::string names, values;
    for (const Field& field : table.fields()) {
        const std::string name = sqlName(field.name);
        const auto change = changed.find(field.name);
        names += (names.empty() ? "" : ", ") + name;
        values += (values.empty() ? "" : ", ") + (change == changed.end() ? "t." + name : change->second);
    }
    return {names, values};
}

qint64 liveRows(SetSql& sql, const Table& table)
{
    return sql.number("SELECT count(*) FROM " + table.quotedName() + " WHERE NOT row_deleted");
}

/// Copies the live rows of `table` in turn until it holds `count`. `changed` is over the copied row `t` and the copy's
/// number `m` among all rows (the first copy's is one more than the rows before).
void multiply(SetSql& sql, const Table& table, qint64 count, const Changes& changed)
{
    const qint64 before = liveRows(sql, table);
    if (count <= before || before == 0)
        return;
    const auto [names, values] = columnsOf(table, changed);
    const std::string quoted = table.quotedName();
    sql.run(sql.numbers(count - before) + ", templates AS (SELECT row_number() OVER (ORDER BY row_id) - 1 AS k, " +
            quoted + ".* FROM " + quoted + " WHERE NOT row_deleted), copies AS (SELECT n + " + std::to_string(before) +
            " AS m, n FROM numbers) INSERT INTO " + quoted + " (" + names + ") SELECT " + values +
            " FROM copies JOIN templates t ON t.k = copies.n % " + std::to_string(before) + " ORDER BY copies.m");
}

void raiseCounter(const QString& counter, qint64 last)
{
    if (lastNumber(counter) < last)
        RegisterKey(counter, last);
}

// Names and places of the parties that the copies get, from the copy's number `m`: 5,760 names of firms and 1,800 of
// persons, so that a name comes back now and then, as on a site.
const QStringList surnames{
    "JANSSENS",   "PEETERS",  "MAES",    "JACOBS",    "MERTENS",  "WILLEMS",   "CLAES",      "GOOSSENS",  "WOUTERS",
    "DE SMET",    "DUBOIS",   "LAMBERT", "DUPONT",    "MARTIN",   "SIMON",     "LAURENT",    "VERMEULEN", "VAN DAMME",
    "DE BACKER",  "HERMANS",  "PAUWELS", "DE CLERCQ", "AERTS",    "COOLS",     "LEMMENS",    "SEGERS",    "DE WILDE",
    "MICHIELS",   "STEVENS",  "LEROY",   "RENARD",    "GERARD",   "CLAEYS",    "BOGAERT",    "DE VOS",    "SMETS",
    "VERHAEGEN",  "VANDAMME", "DECOCK",  "VERBEKE",   "DEWAELE",  "VANHOUTTE", "DESCHEPPER", "COPPENS",   "BAERT",
    "VERSTRAETE", "DEMEYER",  "ROELS",   "MAENHOUT",  "VANACKER", "LECLERCQ",  "MOREAU",     "FONTAINE",  "LEFEBVRE",
    "DEPREZ",     "HUYGHE",   "TACK",    "VERHEYE",   "DEBRUYNE", "VERMEIRE"};
const QStringList firstNames{"JAN",     "PIETER", "LUC",      "MARC",     "ANN",   "SOFIE",    "KOEN",   "TOM",
                             "ELS",     "DIRK",   "PHILIPPE", "MARIE",    "JEAN",  "NATHALIE", "BART",   "GEERT",
                             "KATRIEN", "WIM",    "STEFAAN",  "HILDE",    "JORIS", "LIES",     "PASCAL", "SANDRA",
                             "ERIK",    "VEERLE", "OLIVIER",  "ISABELLE", "FILIP", "GRIET"};
const QStringList trades{"BOUWWERKEN",  "GRONDWERKEN",   "AFBRAAK",    "TUINAANLEG",  "WEGENBOUW",   "DAKWERKEN",
                         "BETONWERKEN", "RIOLERING",     "RENOVATIE",  "SLOOPWERKEN", "BOUWBEDRIJF", "AANNEMINGEN",
                         "TRANSPORT",   "KLINKERWERKEN", "BESTRATING", "TERRASSEMENT"};
const QStringList legalForms{"NV", "BV", "BVBA", "VOF", "SRL", "SA"};
const QStringList streets{"KERKSTRAAT",     "STATIONSSTRAAT", "DORPSTRAAT",        "MOLENSTRAAT",
                          "INDUSTRIEWEG",   "KANAALSTRAAT",   "NIEUWSTRAAT",       "STEENWEG",
                          "RUE DE LA GARE", "RUE DU MOULIN",  "CHAUSSEE DE LILLE", "ZONING NORD"};
// A town, its post code, its language and its region, at the same place in each list.
const QStringList towns{"GENT",    "BRUGGE",   "KORTRIJK", "ROESELARE", "AALST",    "OUDENAARDE", "DEINZE",
                        "EEKLO",   "TIELT",    "IEPER",    "WAREGEM",   "ZOTTEGEM", "ANTWERPEN",  "MECHELEN",
                        "TOURNAI", "MOUSCRON", "MONS",     "ATH",       "COMINES",  "LESSINES"};
const QStringList postcodes{"9000", "8000", "8500", "8800", "9300", "9700", "9800", "9900", "8700", "8900",
                            "8790", "9620", "2000", "2800", "7500", "7700", "7000", "7800", "7780", "7860"};
const QStringList languages{"N", "N", "N", "N", "N", "N", "N", "N", "N", "N",
                            "N", "N", "N", "N", "F", "F", "F", "F", "F", "F"};
const QStringList regions{"OVL", "WVL", "WVL", "WVL", "OVL", "OVL", "OVL", "OVL", "WVL", "WVL",
                          "WVL", "OVL", "ANT", "ANT", "HEN", "HEN", "HEN", "HEN", "HEN", "HEN"};

/// Where a party of number `m` is: its street, post code, town and language.
struct Place {
    std::string street, postcode, town, language, region;
};

Place placeOf(const SetSql& sql)
{
    const std::string town = "(m * 7 % 101)";
    return {.street = sql.oneOf(streets, "m * 3") + " || ' ' || CAST(m % 180 + 1 AS text)",
            .postcode = sql.oneOf(postcodes, town),
            .town = sql.oneOf(towns, town),
            .language = sql.oneOf(languages, town),
            .region = sql.oneOf(regions, town)};
}

/// A firm's name, such as "BOUWWERKEN PEETERS BV", or every third a person's, such as "CLAES SOFIE".
std::string nameOf(const SetSql& sql)
{
    // The persons are m = 3, 6, ..., and the firms the others, each counted from 0 apart: each list takes its own
    // digits of that count, so that a name comes back only once all others have come. The longest fits the 30
    // characters of a customer's name.
    const std::string person = "(m / 3)", firm = "(m * 2 / 3)";
    return "CASE WHEN m % 3 = 0 THEN " + sql.oneOf(surnames, person) + " || ' ' || " +
           sql.oneOf(firstNames, person + " / 60") + " ELSE " + sql.oneOf(trades, firm + " / 60") + " || ' ' || " +
           sql.oneOf(surnames, firm) + " || ' ' || " + sql.oneOf(legalForms, firm + " / 960") + " END";
}

void addCustomers(SetSql& sql, qint64 count, Date before)
{
    const Place place = placeOf(sql);
    // Each was made in the year before the history, in the order of the codes, and so before it was first weighed.
    const std::string joined = sql.plusDays(sql.literal(before - 365), "m * 365 / " + std::to_string(count));
    const std::string digits = sql.padded("m", 6);
    multiply(sql, Klpx::staticTable(), count,
             {{"kl_cod", digits},
              {"kl_nam", nameOf(sql)},
              {"kl_opv", sql.oneOf(surnames, "m / 3")},
              {"kl_init", "''"},
              {"kl_str", place.street},
              {"kl_pnr", place.postcode},
              {"kl_wpl", place.town},
              {"kl_t", place.language},
              {"kl_sector", place.region},
              {"kl_tel", "''"},
              {"kl_email", "''"},
              {"kl_nbtw", "CASE WHEN m % 3 = 0 THEN '' ELSE '0800.' || substr(" + digits + ", 1, 3) || '.' || substr(" +
                              digits + ", 4, 3) END"},
              {"kl_klstatus", "CASE WHEN m % 53 = 0 THEN " + sql.literal(PartyStatus::OutOfUse) +
                                  " WHEN m % 17 = 0 THEN " + sql.literal(PartyStatus::Prospect) + " ELSE " +
                                  sql.literal(PartyStatus::Ordinary) + " END"},
              // A private person pays at the weighbridge, and is not invoiced.
              {"kl_geenfact", "m % 3 = 0"},
              {"kl_datc", joined},
              {"kl_datw", joined}});
    // The demo's own were the site's first.
    const std::string first = sql.literal(before - 365);
    sql.run("UPDATE klpx SET kl_datc = " + first + ", kl_datw = " + first + " WHERE kl_datc > " + sql.literal(before));
    raiseCounter("KLT", count);
}

void addSuppliers(SetSql& sql, qint64 count)
{
    const Place place = placeOf(sql);
    multiply(sql, Lvpx::staticTable(), count,
             {{"lv_cod", sql.padded("m", 6)},
              {"lv_nam", nameOf(sql)},
              {"lv_opv", sql.oneOf(surnames, "m / 3")},
              {"lv_str", place.street},
              {"lv_pnr", place.postcode},
              {"lv_wpl", place.town},
              {"lv_t", place.language},
              {"lv_tel", "''"},
              {"lv_email", "''"}});
    raiseCounter("LEV", count);
}

void addTransporters(SetSql& sql, qint64 count)
{
    const Place place = placeOf(sql);
    multiply(sql, Transp::staticTable(), count,
             {{"tr_cod", "'TR' || " + sql.padded("m", 4)},
              {"tr_naam", "'TRANSPORT ' || " + sql.oneOf(surnames, "m / 3")},
              {"tr_straat", place.street},
              {"tr_pnr", place.postcode},
              {"tr_wpl", place.town},
              {"tr_sector", place.region},
              {"tr_tel", "''"}});
}

/// Plates such as 1-KQF-207: one for each number below two million.
void addVehicles(SetSql& sql, qint64 count)
{
    const std::string letters = "(m * 7919 % 17576)";
    multiply(sql, Tarra::staticTable(), count,
             {{"tar_nrplaat", "CAST(1 + m % 2 AS text) || '-' || " + sql.letter(letters + " / 676") + " || " +
                                  sql.letter(letters + " / 26") + " || " + sql.letter(letters) + " || '-' || " +
                                  sql.padded("m % 1000", 3)}});
}

void addSites(SetSql& sql, const Table& table, const QString& prefix, qint64 count, const QString& counter)
{
    const Place place = placeOf(sql);
    const std::string work = "'WERF ' || " + sql.oneOf(surnames, "m / 5") + " || ' ' || " + place.town;
    multiply(sql, table, count,
             {{prefix + "code", sql.padded("m", 6)},
              {prefix + "werf", work},
              {prefix + "straat", place.street},
              {prefix + "pnr", place.postcode},
              {prefix + "wpl", place.town}});
    raiseCounter(counter, count);
}

/// The parties that the history's weighings draw from, numbered from 0 in the order that they were made: the first
/// come most often. A customer that is only a prospect has not come yet.
void makePartyLists(SetSql& sql)
{
    const auto list = [&](const std::string& name, const std::string& columns, const std::string& from) {
        sql.makeTemporary(name, "SELECT row_number() OVER (ORDER BY row_id) - 1 AS k, " + columns + " FROM " + from);
    };
    list("customers", "kl_cod AS code, kl_nam AS name, kl_extnr AS extra, kl_geenfact AS unbilled",
         "klpx WHERE NOT row_deleted AND kl_klstatus <> " + sql.literal(PartyStatus::Prospect));
    list("suppliers", "lv_cod AS code, lv_nam AS name, '' AS extra", "lvpx WHERE NOT row_deleted");
    list("transporters", "tr_cod AS code, tr_naam AS name, '' AS extra", "transp WHERE NOT row_deleted");
    list("vehicles", "tar_nrplaat AS code, '' AS name, '' AS extra", "tarra WHERE NOT row_deleted");
    list("origins", "hk_code AS code, hk_werf AS name, hk_wpl AS extra", "herkomst WHERE NOT row_deleted");
    list("destinations", "bs_code AS code, bs_werf AS name, bs_wpl AS extra", "bestem WHERE NOT row_deleted");
}

struct PartyColumns {
    std::string list;
    QString code, name, extra;
    int salt;
};

const PartyColumns partyColumns[] = {
    {"customers", "wg_klt", "wg_klnam", "wg_extklnr", 7919},
    {"suppliers", "wg_lev", "wg_lvnam", {}, 104729},
    {"transporters", "wg_trsp", "wg_trnam", {}, 224737},
    {"vehicles", "wg_nrplaat", {}, {}, 350377},
    {"origins", "wg_herkomst", "wg_hkwerf", "wg_hkwpl", 479909},
    {"destinations", "wg_bestem", "wg_bswerf", "wg_bswpl", 611953},
};

/// What the weighings of the history take from the demo's week that they copy, and what is their own.
struct HistoryPlan {
    qint64 count = 0;    ///< weighings before the demo's
    qint64 complete = 0; ///< the demo's complete weighings, the first templates
    qint64 open = 0;     ///< and its open ones, after them
    Date firstMonday;    ///< of the history
    qint64 workingDays = 0;
};

/// The parts of a weighing that each copy has of its own: its numbers, its day and times, and its parties.
Changes historyChanges(SetSql& sql, const HistoryPlan& plan)
{
    // Billed are the complete and priced weighings of customers who are invoiced: the history ends before the months
    // that are not yet.
    Changes changes{{"wg_code", sql.padded("p.n", 8)},
                    {"wg_gefact", "CASE WHEN t.wg_status = " + sql.literal(WeegStatus::Complete) +
                                      " AND t.wg_klt <> '' AND t.wg_prijs <> 0 AND NOT customers.unbilled THEN TRUE "
                                      "ELSE FALSE END"},
                    {"wg_nr", "CASE WHEN t.wg_nr = '' THEN '' ELSE " + sql.padded("p.n", 6) + " END"},
                    {"wg_wg1anr", "CASE WHEN t.wg_wg1anr = '' THEN '' ELSE " + sql.padded("2 * p.n - 1", 6) + " END"},
                    {"wg_wg2anr", "CASE WHEN t.wg_wg2anr = '' THEN '' ELSE " + sql.padded("2 * p.n", 6) + " END"}};
    const std::string day = sql.plusDays(sql.literal(plan.firstMonday), "p.day / 6 * 7 + p.day % 6");
    const std::string empty = sql.literal(Date());
    for (const Field& field : Weeg::staticTable().fields()) {
        if (field.type == FieldType::Date)
            changes[field.name] = "CASE WHEN t." + sqlName(field.name) + " = " + empty + " THEN t." +
                                  sqlName(field.name) + " ELSE " + day + " END";
    }
    const std::string first =
        std::to_string(opening) + " + p.moment * " + std::to_string(openFor) + " / " + std::to_string(plan.count);
    const std::string second = first + " + 360 + p.n * 37 % 1140";
    for (const auto& [field, seconds] :
         {std::pair{"wg_wg1auur", first}, {"wg_wg1buur", first}, {"wg_wg2auur", second}, {"wg_wg2buur", second}})
        changes[field] = "CASE WHEN t." + std::string(field) + " = '' THEN '' ELSE " + sql.clock(seconds) + " END";
    for (const PartyColumns& party : partyColumns) {
        const std::string has = "CASE WHEN t." + sqlName(party.code) + " = '' THEN t.";
        for (const auto& [column, value] :
             {std::pair{party.code, "code"}, {party.name, "name"}, {party.extra, "extra"}}) {
            if (!column.isEmpty())
                changes[column] = has + sqlName(column) + " ELSE " + party.list + "." + value + " END";
        }
    }
    return changes;
}

void insertHistory(SetSql& sql, const HistoryPlan& plan)
{
    const auto [names, values] = columnsOf(Weeg::staticTable(), historyChanges(sql, plan));
    const std::string n = "n", count = std::to_string(plan.count), days = std::to_string(plan.workingDays);
    std::string picks, joins;
    for (const PartyColumns& party : partyColumns) {
        const qint64 listed = sql.number("SELECT count(*) FROM " + party.list);
        picks += ", " + SetSql::favourite(n, party.salt, listed) + " AS " + party.list;
        joins += " LEFT JOIN " + party.list + " ON " + party.list + ".k = p." + party.list;
    }
    const std::string never = std::to_string(neverCompleted);
    const std::string templateOf =
        plan.open == 0 ? "n % " + std::to_string(plan.complete)
                       : "CASE WHEN n % " + never + " = 0 THEN " + std::to_string(plan.complete) + " + n / " + never +
                             " % " + std::to_string(plan.open) + " ELSE n % " + std::to_string(plan.complete) + " END";
    sql.run(sql.numbers(plan.count) + " INSERT INTO weeg (" + names + ") SELECT " + values + " FROM (SELECT n, " +
            templateOf + " AS template, (n - 1) * " + days + " / " + count + " AS day, (n - 1) * " + days + " % " +
            count + " AS moment" + picks + " FROM numbers) p JOIN templates t ON t.k = p.template" + joins +
            " ORDER BY p.n");
}

/// A quarter of the history came through the unattended cycle, whose buffer keeps each weighing under its code and
/// number, marked as copied into `weeg`.
void addBufferedHistory(SetSql& sql, qint64 before)
{
    const auto [names, values] = columnsOf(Weeg2::staticTable(), {{"wg_transfer", "TRUE"}});
    sql.run("INSERT INTO weeg2 (" + names + ") SELECT " + values +
            " FROM weeg t WHERE t.wg_status = " + sql.literal(WeegStatus::Complete) +
            " AND NOT t.row_deleted AND t.wg_code <= " + sql.literal(NullLead(before, 8)) +
            " AND CAST(t.wg_code AS integer) % 4 = 1 ORDER BY t.wg_code");
}

/// The demo's own weighings come back after the history, numbered on from it.
void insertRecent(SetSql& sql, qint64 before)
{
    const std::string shift = std::to_string(before), events = std::to_string(2 * before);
    const auto renumbered = [&](const char* column, int width, const std::string& by) {
        return "CASE WHEN t." + std::string(column) + " = '' THEN '' ELSE " +
               sql.padded(by + " + CAST(t." + column + " AS integer)", width) + " END";
    };
    const auto [names, values] = columnsOf(Weeg::staticTable(), {{"wg_code", renumbered("wg_code", 8, shift)},
                                                                 {"wg_nr", renumbered("wg_nr", 6, shift)},
                                                                 {"wg_wg1anr", renumbered("wg_wg1anr", 6, events)},
                                                                 {"wg_wg2anr", renumbered("wg_wg2anr", 6, events)}});
    sql.run("INSERT INTO weeg (" + names + ") SELECT " + values + " FROM recent t ORDER BY t.row_id");
}

/// The demo's own weighings that its invoices bill, as the history's were marked: complete, priced, of a customer who
/// is invoiced, and before `until`.
void markRecent(SetSql& sql, qint64 before, Date until)
{
    sql.run("UPDATE weeg SET wg_gefact = TRUE WHERE wg_code > " + sql.literal(NullLead(before, 8)) +
            " AND wg_status = " + sql.literal(WeegStatus::Complete) +
            " AND NOT row_deleted AND wg_klt <> '' AND "
            "wg_prijs <> 0 AND wg_datum < " +
            sql.literal(until) +
            " AND EXISTS (SELECT 1 FROM klpx WHERE klpx.kl_cod = weeg.wg_klt AND NOT klpx.row_deleted AND NOT "
            "klpx.kl_geenfact)");
}

/// What a weighing bills in its price unit: one hour or load, its cubic metres, else its tonnes, to the hundredth.
std::string billedQuantity(const SetSql& sql)
{
    return "CASE w.wg_eh WHEN " + sql.literal(PriceUnit::Hour) + " THEN 1 WHEN " + sql.literal(PriceUnit::Load) +
           " THEN 1 WHEN " + sql.literal(PriceUnit::CubicMetre) +
           " THEN round(w.wg_gwm3, 2) ELSE round(w.wg_netto / 1000.0, 2) END";
}

/// The invoice's heading of a kind of weighing, as "[AANVOER]", in the customer's language.
std::string kindHeading(const SetSql& sql)
{
    std::string heading = "CASE WHEN k.kl_t = 'F' THEN CASE l.soort";
    for (const bool french : {true, false}) {
        for (int soort = Soort::Aanvoer; soort <= Soort::Derden; ++soort)
            heading += " WHEN " + std::to_string(soort) + " THEN " +
                       sql.literal("[" + WeegSoort(soort, french ? "F" : "N").toUpper() + "]");
        heading += french ? " END ELSE CASE l.soort" : " END END";
    }
    return heading;
}

/// The billed weighings of each customer and month, a row for each product at each price, as the invoicing of
/// weighings groups them (`billed_goods`), and an invoice for each customer and month (`billed`).
void gatherBilled(SetSql& sql, Date until)
{
    const std::string month = sql.month("w.wg_datum");
    sql.makeTemporary("billed_goods",
                      "SELECT w.wg_klt AS customer, " + month +
                          " AS month, w.wg_soort AS soort, 1 AS ordering, w.wg_prod AS prod, w.wg_eh AS eh, "
                          "round(w.wg_prijs, 2) AS price, sum(" +
                          billedQuantity(sql) +
                          ") AS aant FROM weeg w WHERE w.wg_gefact AND NOT w.row_deleted AND "
                          "w.wg_datum < " +
                          sql.literal(until) + " GROUP BY w.wg_klt, " + month +
                          ", w.wg_soort, w.wg_prod, w.wg_eh, round(w.wg_prijs, 2)",
                      {});
    sql.makeTemporary("billed",
                      "SELECT row_number() OVER (ORDER BY month, customer) AS k, customer, month, " +
                          sql.lastDayOf("month") + " AS day FROM (SELECT DISTINCT customer, month FROM billed_goods) g",
                      "customer, month");
}

/// An invoice a month for each customer of the weighings marked billed, with a heading for each kind of weighing and
/// a line for each product at each price.
void addInvoices(SetSql& sql, Date until)
{
    const int firm = documentFirm(Cursor<Klpx>().firstRecord().value_or(Klpx()));
    const QString counter = invoiceCounter(firm);
    const qint64 first = lastNumber(counter);
    gatherBilled(sql, until);
    const std::string number = sql.padded(std::to_string(first) + " + b.k", 8);
    const std::string sales = sql.literal(sysvar.facturatie_rekening_verkopen);
    const std::string vat = "CASE WHEN k.kl_wgbtw = '' THEN " + sql.literal(sysvar.stfactbtw) + " ELSE k.kl_wgbtw END";
    sql.run("INSERT INTO f_hfpx (hf_doc, hf_nr, hf_klt, hf_naam, hf_bvw, hf_srt, hf_mnt, hf_imp, hf_lvw, hf_taal, "
            "hf_dat, hf_datc, hf_omr, hf_stbtw, hf_stimp, hf_oms, hf_detail, hf_firma, hf_opmaak, hf_dagboek) "
            "SELECT 'F', " +
            number + ", k.kl_cod, k.kl_nam, k.kl_bvw, k.kl_srt, k.kl_mnt, CASE WHEN k.kl_imp = '' THEN " + sales +
            " ELSE k.kl_imp END, k.kl_lvw, k.kl_t, b.day, b.day, 1, " + vat + ", " + sales + ", " +
            sql.literal(translated("AUTOMATISCHE FACTURATIE ")) + " || " + sql.shortDate("b.day") + ", TRUE, " +
            std::to_string(firm) + ", " + sql.literal(appl.user) + ", " +
            sql.literal(counter == "FAK" ? QString() : counter) +
            " FROM billed b JOIN klpx k ON k.kl_cod = b.customer AND NOT k.row_deleted ORDER BY b.k");

    const std::string lines =
        "SELECT customer, month, soort, 0 AS ordering, '' AS prod, '' AS eh, 0 AS price, 0 AS aant "
        "FROM billed_goods GROUP BY customer, month, soort UNION ALL SELECT * FROM billed_goods";
    const std::string detail =
        sql.padded("20 * row_number() OVER (PARTITION BY b.k ORDER BY l.soort, l.ordering, l.prod, l.price)", 6);
    const std::string productVat =
        "COALESCE(NULLIF(a.av_btw, ''), NULLIF(f.av_btw, ''), NULLIF(g.pro_btw, ''), " + vat + ")";
    const std::string productAccount =
        "COALESCE(NULLIF(a.av_imp, ''), NULLIF(f.av_imp, ''), NULLIF(g.pro_imp, ''), " + sales + ")";
    sql.run(
        "INSERT INTO f_dfpx (df_doc, df_nr, df_rnr, df_det, df_key, df_produkttype, df_art, df_oms, df_aant, "
        "df_vke, df_vkp, df_btw, df_imp) SELECT 'F', nr, '000020', det, 'F' || nr || '000020' || det, kind, prod, "
        "oms, aant, eh, price, btw, imp FROM (SELECT " +
        number + " AS nr, " + detail +
        " AS det, CASE WHEN l.ordering = 0 THEN 0 ELSE l.soort END AS kind, l.prod, CASE WHEN l.ordering = 0 THEN " +
        kindHeading(sql) +
        " ELSE COALESCE(a.av_oms, f.av_oms, g.pro_naam, l.prod) END AS oms, l.aant, l.eh, l.price, CASE WHEN "
        "l.ordering = 0 THEN " +
        vat + " ELSE " + productVat + " END AS btw, CASE WHEN l.ordering = 0 THEN " + sales + " ELSE " +
        productAccount + " END AS imp FROM (" + lines +
        ") l JOIN billed b ON b.customer = l.customer AND b.month = l.month JOIN klpx k ON k.kl_cod = b.customer "
        "AND NOT k.row_deleted LEFT JOIN praanv a ON l.soort = 1 AND a.av_code = l.prod AND NOT a.row_deleted "
        "LEFT JOIN prafvoer f ON l.soort = 2 AND f.av_code = l.prod AND NOT f.row_deleted "
        "LEFT JOIN produkt g ON l.soort > 2 AND g.pro_cod = l.prod AND NOT g.row_deleted) x ORDER BY nr, det");
    raiseCounter(counter, first + sql.number("SELECT count(*) FROM billed"));
}

HistoryPlan planHistory(SetSql& sql, qint64 weighings)
{
    HistoryPlan plan;
    plan.complete = sql.number("SELECT count(*) FROM recent WHERE wg_status = " + sql.literal(WeegStatus::Complete));
    plan.open = sql.number("SELECT count(*) FROM recent WHERE wg_status <> " + sql.literal(WeegStatus::Complete));
    plan.count = weighings - plan.complete - plan.open;
    if (plan.count <= 0 || plan.complete == 0)
        return plan;
    const Date firstRecent = Cursor(Weeg::datum).firstRecord().value_or(Weeg()).wg_datum;
    const Date start = firstRecent - historyDays;
    plan.firstMonday = start - (start.dayOfWeek() - 1);
    plan.workingDays = (firstRecent - plan.firstMonday) / 7 * 6;
    return plan;
}

} // namespace

void addDemoParties(const DemoVolume& volume)
{
    if (volume.customers <= 0)
        return;
    SetSql sql;
    // Before the history, which begins the demo's weeks and a few days earlier still.
    const Date before = today() - historyDays - 120;
    addCustomers(sql, volume.customers, before);
    addSuppliers(sql, std::max(volume.customers / 10, 1));
    addTransporters(sql, std::max(volume.customers / 50, 1));
    addVehicles(sql, std::max(volume.customers / 5, 1));
    addSites(sql, Herkomst::staticTable(), "hk_", std::max(volume.customers / 10, 1), "HKS");
    addSites(sql, Bestem::staticTable(), "bs_", std::max(volume.customers / 10, 1), "BSM");
}

void addDemoHistory(const DemoVolume& volume)
{
    SetSql sql;
    const Date unbilledFrom = Date(today().year(), today().month(), 1).addMonths(-1);
    sql.makeTemporary("recent", "SELECT * FROM weeg WHERE NOT row_deleted", "row_id");
    if (const HistoryPlan plan = planHistory(sql, volume.weighings); plan.count > 0 && plan.complete > 0) {
        sql.makeTemporary("templates", "SELECT row_number() OVER (ORDER BY CASE WHEN wg_status = " +
                                           sql.literal(WeegStatus::Complete) +
                                           " THEN 0 ELSE 1 END, row_id) - 1 AS k, recent.* "
                                           "FROM recent");
        makePartyLists(sql);
        sql.run("DELETE FROM weeg");
        insertHistory(sql, plan);
        addBufferedHistory(sql, plan.count);
        insertRecent(sql, plan.count);
        markRecent(sql, plan.count, unbilledFrom);
        for (const char* counter : {"WGN", "WEG"})
            raiseCounter(counter, lastNumber(counter) + plan.count);
        raiseCounter("WGI", lastNumber("WGI") + 2 * plan.count);
    }
    addInvoices(sql, unbilledFrom);
    sql.dropTemporary();
}

} // namespace quendral
