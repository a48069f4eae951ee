#include "figures.h"
#include "invoicing/procedures/order_to_note.h"
#include "lib/stock/stock_movements.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/tables.h"
#include "support/lib/scripted_messages.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <map>
#include <set>
#include <variant>

namespace quendral {
namespace {

struct Dossier {
    QTemporaryDir folder;
    QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    Dossier() { database.migrate(); }
};

QString code(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

void addArticles(int count)
{
    transaction([&] {
        for (int number = 0; number < count; ++number) {
            F_arpx article;
            article.ar_grc = "GRP";
            article.ar_cod = code(number, 6);
            article.ar_vor = 1'000'000;
            article.ar_ibo = 1'000'000;
            insert(article);
        }
    });
}

/// An order of `lines` lines of 10, each with 4 to deliver now.
F_hopx addOrder(const QString& number, int lines)
{
    return transaction([&] {
        F_hopx order;
        order.ho_nr = number;
        order.ho_klt = "000001";
        order.ho_dat = Date(2026, 12, 1);
        insert(order);
        for (int line = 1; line <= lines; ++line) {
            F_dopx one;
            one.do_nr = number;
            one.do_rnr = "000020";
            one.do_det = code(line * 20, 6);
            one.do_grc = "GRP";
            one.do_art = code(line - 1, 6);
            one.do_oms = "Artikel";
            one.do_inhoud = one.do_aant = 10;
            one.do_nulev = 4;
            one.do_vkp = 12;
            insert(one);
        }
        return order;
    });
}

/// A connection beside the dossier's, which commits as the dossier does: it waits for the disk.
sqlite3* openBare(const QString& file)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open(qPrintable(file), &connection) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    sqlite3_busy_timeout(connection, 5'000);
    sqlite3_exec(connection, "PRAGMA synchronous=FULL; PRAGMA cache_size=-4096", nullptr, nullptr, nullptr);
    return connection;
}

/// A prepared statement that stops the figure when a step fails.
class Statement {
public:
    Statement(sqlite3* connection, const char* sql) : m_connection(connection)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(connection));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, const QByteArray& text)
    {
        sqlite3_bind_text(m_statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int at, double number)
    {
        sqlite3_bind_double(m_statement, at, number);
        return *this;
    }
    Statement& bind(int at, sqlite3_int64 number)
    {
        sqlite3_bind_int64(m_statement, at, number);
        return *this;
    }
    /// True while there is a row; then step() again.
    bool step()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(m_connection));
        return result == SQLITE_ROW;
    }
    /// Runs a statement that changes one row, and makes it ready for the next values.
    void once()
    {
        if (step() || sqlite3_changes(m_connection) != 1)
            qFatal("A statement did not change one row: %s", sqlite3_sql(m_statement));
        sqlite3_reset(m_statement);
    }
    void reset() { sqlite3_reset(m_statement); }
    sqlite3_stmt* operator*() const { return m_statement; }

private:
    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

void run(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(connection));
}

QByteArray textOf(sqlite3_stmt* row, int column)
{
    return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
}

/// The rows that a statement gives, a line each of the columns' names and values, leaving out the columns `skipped`:
/// those that differ between the sides whatever they did, such as the row id and the number of the document.
QByteArray rowsText(sqlite3* connection, const QByteArray& sql, const std::set<std::string>& skipped = {})
{
    Statement rows(connection, sql.constData());
    QByteArray text;
    while (rows.step()) {
        for (int column = 0; column < sqlite3_column_count(*rows); ++column) {
            const std::string name = sqlite3_column_name(*rows, column);
            if (skipped.contains(name))
                continue;
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(*rows, column));
            text += QByteArray::fromStdString(name) + '=' + (value ? value : "null") + ' ';
        }
        text += '\n';
    }
    return text;
}

/// What each side's rounds left behind, taken before the next round begins, untimed: every round of a side must leave
/// the same, and the rounds of both sides alike, or the figure stops.
class Outcomes {
public:
    explicit Outcomes(std::function<QByteArray()> take) : m_take(std::move(take)) {}

    /// Said by a side at the end of its round.
    void ran(int side) { m_last = side; }
    /// Takes what the last round left, before it is put back.
    void settle()
    {
        if (m_last < 0)
            return;
        const QByteArray outcome = m_take();
        auto& first = m_first[std::size_t(std::exchange(m_last, -1))];
        if (first.isEmpty())
            first = outcome;
        else if (first != outcome)
            qFatal("A round left other rows than the first round of its side:\n%s\n%s", first.constData(),
                   outcome.constData());
    }
    void requireAlike(const char* what)
    {
        settle();
        if (m_first[0].isEmpty() || m_first[0] != m_first[1])
            qFatal("The program and the twin left other %s:\n%s\n%s", what, m_first[0].constData(),
                   m_first[1].constData());
    }

private:
    std::function<QByteArray()> m_take;
    int m_last = -1;
    std::array<QByteArray, 2> m_first;
};

/// The same delivery note by hand, in one transaction: the note's number from the counter, the order's lines with
/// something to deliver now read, and for each the note's line, the order line lowered, the stock booked and the
/// movement journalled.
void bareNote(sqlite3* connection, const F_hopx& order)
{
    const QByteArray orderNumber = order.ho_nr.toUtf8();
    const QByteArray today = quendral::today().toIso().toUtf8();
    run(connection, "begin immediate");
    Statement counter(connection, "update nrpx set nr_laatste = nr_laatste + 1 where nr_cod = 'LVB' and nr_master "
                                  "returning nr_laatste");
    if (!counter.step())
        qFatal("The delivery notes have no counter");
    const QByteArray note = code(sqlite3_column_int64(*counter, 0), 8).toUtf8();
    counter.step();
    Statement lines(connection, "select rowid, do_rnr, do_det, do_grc, do_art, do_oms, do_aant, do_vkp, do_nulev "
                                "from f_dopx where do_nr = ?1 and not row_deleted and do_nulev > 0 "
                                "order by do_rnr, do_det");
    lines.bind(1, orderNumber);
    Statement(connection, "insert into f_hlpx (hl_nrl, hl_klt, hl_dat, hl_omr, hl_detail, hl_bonnr, hl_oms) "
                          "values (?1, ?2, ?3, 1, 1, ?4, ?5)")
        .bind(1, note)
        .bind(2, order.ho_klt.toUtf8())
        .bind(3, today)
        .bind(4, orderNumber)
        .bind(5, ("LEVERINGSBON VAN BESTELLING " + QString::number(order.ho_nr.toLongLong()) + " VAN " +
                  order.ho_dat.toQDate().toString("dd/MM/yyyy"))
                     .toUtf8())
        .once();
    Statement(connection, "insert into f_rlpx (rl_lnr, rl_rnr, rl_oms, rl_afdpr, rl_afddet) "
                          "values (?1, '000020', 'STANDAARD RUBRIEK', 1, 1)")
        .bind(1, note)
        .once();
    Statement line(connection, "insert into f_dlpx (dl_nrl, dl_rub, dl_det, dl_key, dl_grc, dl_art, dl_oms, dl_inhoud, "
                               "dl_aant, dl_vkp, dl_backorder, dl_bonnr, dl_bonrub, dl_bondet) values "
                               "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, ?10, ?11, ?2, ?3)");
    Statement orderLine(connection, "update f_dopx set do_inhoud = do_inhoud - ?2, do_aant = do_aant - ?2, "
                                    "do_gelev = do_gelev + ?2, do_nulev = 0, do_leveren = 0 where rowid = ?1");
    Statement stock(connection,
                    "update f_arpx set ar_vor = ar_vor - ?3, ar_ibo = ar_ibo - ?3 where ar_grc = ?1 and ar_cod = ?2");
    Statement journal(connection, "insert into f_bvpx (bv_dat, bv_grc, bv_art, bv_aant, bv_bew, bv_dok, bv_nrd, "
                                  "bv_klt) values (?1, ?2, ?3, ?4, 'O', 'L', ?5, ?6)");
    while (lines.step()) {
        const QByteArray rubric = textOf(*lines, 1), detail = textOf(*lines, 2), group = textOf(*lines, 3),
                         article = textOf(*lines, 4);
        const double ordered = sqlite3_column_double(*lines, 6), now = sqlite3_column_double(*lines, 8);
        line.bind(1, note).bind(2, rubric).bind(3, detail).bind(4, note + rubric + detail).bind(5, group);
        line.bind(6, article).bind(7, textOf(*lines, 5)).bind(8, now).bind(9, sqlite3_column_double(*lines, 7));
        line.bind(10, std::max(ordered - now, 0.0)).bind(11, orderNumber).once();
        orderLine.bind(1, sqlite3_int64(sqlite3_column_int64(*lines, 0))).bind(2, now).once();
        stock.bind(1, group).bind(2, article).bind(3, now).once();
        journal.bind(1, today).bind(2, group).bind(3, article).bind(4, -now).bind(5, note);
        journal.bind(6, order.ho_klt.toUtf8()).once();
    }
    run(connection, "commit");
}

/// Writes the log back into the database file before a round, so that no round does it for the rounds before: SQLite
/// does it in the commit that takes the log past 1,000 pages, and which side's commit that is goes in long runs, since
/// each round writes about as many pages as the next. A side that met it in most of its rounds read 1.45 to 1.5, one
/// that met it in about as many as the other side 1.1. Each side writes its log back on its own connection.
const char* const writingBack = "PRAGMA wal_checkpoint(RESTART)";

/// Puts the lines of an order back as they were made: 10 ordered, of which 4 are to be delivered now.
std::string reopening(const F_hopx& order)
{
    return "update f_dopx set do_inhoud = 10, do_aant = 10, do_gelev = 0, do_nulev = 4, do_leveren = 0, "
           "do_afboekcode = '' where do_nr = '" +
           order.ho_nr.toStdString() + "'";
}

/// Each column of each article, by the article's row: its number, or its text.
using Articles = std::map<std::pair<sqlite3_int64, std::string>, std::variant<double, std::string>>;

Articles articlesOf(sqlite3* connection)
{
    Statement rows(connection, "select * from f_arpx");
    Articles articles;
    while (rows.step()) {
        for (int column = 1; column < sqlite3_column_count(*rows); ++column) {
            const int type = sqlite3_column_type(*rows, column);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*rows, column));
            articles[{sqlite3_column_int64(*rows, 0), sqlite3_column_name(*rows, column)}] =
                type == SQLITE_INTEGER || type == SQLITE_FLOAT
                    ? std::variant<double, std::string>(sqlite3_column_double(*rows, column))
                    : std::string(text ? text : "null");
        }
    }
    return articles;
}

/// What the articles' counters and texts changed by since `before`, which then holds them as they are.
QByteArray articleChanges(sqlite3* connection, Articles& before)
{
    Articles now = articlesOf(connection);
    QByteArray changes;
    for (const auto& [place, value] : now) {
        const auto was = before.find(place);
        if (was != before.end() && was->second == value)
            continue;
        changes += QByteArray::number(place.first) + ' ' + QByteArray::fromStdString(place.second) + ' ';
        if (was != before.end() && std::holds_alternative<double>(value) && std::holds_alternative<double>(was->second))
            changes += QByteArray::number(std::get<double>(value) - std::get<double>(was->second));
        else
            changes += "is now " + QByteArray::fromStdString(std::holds_alternative<double>(value)
                                                                 ? std::to_string(std::get<double>(value))
                                                                 : std::get<std::string>(value));
        changes += '\n';
    }
    before = std::move(now);
    return changes;
}

/// What the last note wrote, but for its number and its order's: its header, section and lines, the journal's rows of
/// it, its order's lines as the note left them, and what the articles' counters changed by since `before`.
QByteArray lastNote(sqlite3* connection, Articles& before)
{
    const QByteArray last = "(select hl_nrl from f_hlpx where row_id = (select max(row_id) from f_hlpx))";
    return rowsText(connection, "select * from f_hlpx where hl_nrl = " + last,
                    {"row_id", "hl_nrl", "hl_bonnr", "hl_oms"}) +
           rowsText(connection, "select * from f_rlpx where rl_lnr = " + last, {"row_id", "rl_lnr"}) +
           rowsText(connection, "select * from f_dlpx where dl_nrl = " + last + " order by dl_rub, dl_det",
                    {"row_id", "dl_nrl", "dl_key", "dl_bonnr"}) +
           rowsText(connection, "select * from f_bvpx where bv_nrd = " + last + " order by row_id",
                    {"row_id", "bv_nrd"}) +
           rowsText(connection,
                    "select * from f_dopx where do_nr = (select hl_bonnr from f_hlpx where hl_nrl = " + last +
                        ") order by do_rnr, do_det",
                    {"row_id", "do_nr"}) +
           articleChanges(connection, before);
}

/// The lines of the notes of an order, and what its lines say was delivered.
std::pair<qint64, double> delivered(sqlite3* connection, const F_hopx& order)
{
    Statement lines(connection, "select count(*) from f_dlpx where dl_bonnr = ?1 and not row_deleted");
    Statement gelev(connection, "select sum(do_gelev) from f_dopx where do_nr = ?1 and not row_deleted");
    lines.bind(1, order.ho_nr.toUtf8()).step();
    gelev.bind(1, order.ho_nr.toUtf8()).step();
    return {sqlite3_column_int64(*lines, 0), sqlite3_column_double(*gelev, 0)};
}

} // namespace

// A delivery note of an order's 200 lines, as the order form makes it, over the same note by hand: the same rows with
// the same values, in one transaction that waits for the disk. Each side has an order of its own, which is put back
// to deliver again, and read as the form holds it, before the clock starts.
FIGURE(order_to_note_vs_sql)
{
    Dossier dossier;
    const UseDatabase use(dossier.database);
    ScriptedMessages user;
    addArticles(200);
    const F_hopx ours = addOrder("00000001", 200);
    const F_hopx theirs = addOrder("00000002", 200);

    sqlite3* connection = openBare(dossier.file);
    std::optional<F_hopx> onForm;
    // Checked on a connection of its own, whose reads warm neither side's pages.
    sqlite3* checker = openBare(dossier.file);
    Articles counters = articlesOf(checker);
    Outcomes outcomes([&] { return lastNote(checker, counters); });
    const double ratio = bench::ratio(bench::Side{.work =
                                                      [&] {
                                                          if (OrderLvb(*onForm).isEmpty())
                                                              qFatal("No delivery note was made");
                                                          outcomes.ran(0);
                                                      },
                                                  .prepare =
                                                      [&] {
                                                          outcomes.settle();
                                                          Connection& own = dossier.database.connection();
                                                          own.execute(reopening(ours));
                                                          own.execute(writingBack);
                                                          user.answers = {Answer::Yes};
                                                          onForm = find(F_hopx::code, ours.ho_nr);
                                                      }},
                                      bench::Side{.work =
                                                      [&] {
                                                          bareNote(connection, theirs);
                                                          outcomes.ran(1);
                                                      },
                                                  .prepare =
                                                      [&] {
                                                          outcomes.settle();
                                                          run(connection, reopening(theirs).c_str());
                                                          run(connection, writingBack);
                                                      }},
                                      bench::steady);
    // The figure stands only once both sides are known to have done the same.
    outcomes.requireAlike("notes, order lines, stock counters or journal rows");
    if (const auto made = delivered(connection, ours); made.first == 0 || made != delivered(connection, theirs))
        qFatal("The notes by hand have not the lines and quantities of the program's");
    bench::report("order_to_note_vs_sql", ratio);
    sqlite3_close(checker);
    sqlite3_close(connection);
}

/// A dossier of 1,000 articles whose journal holds `journalled` movements.
std::unique_ptr<Dossier> journalDossier(qint64 journalled)
{
    auto dossier = std::make_unique<Dossier>();
    const UseDatabase use(dossier->database);
    addArticles(1'000);
    constexpr qint64 perTransaction = 20'000;
    for (qint64 first = 0; first < journalled; first += perTransaction) {
        transaction([&] {
            for (qint64 row = first; row < std::min(journalled, first + perTransaction); ++row) {
                F_bvpx move;
                move.bv_dat = Date(2026, 1, 1) + int(row % 300);
                move.bv_grc = "GRP";
                move.bv_art = code(row % 1'000, 6);
                move.bv_aant = -1;
                move.bv_bew = "O";
                move.bv_dok = "L";
                move.bv_nrd = code(row, 8);
                insert(move);
            }
        });
    }
    return dossier;
}

FIGURE(stock_booking_growth)
{
    // Both journals are made first and booked in turns: one booking is mostly the wait for the disk, which the other
    // work on the machine changes from one minute to the next.
    const auto few = journalDossier(10'000);
    const auto many = journalDossier(1'000'000);
    int round = 0;
    const auto book = [&round](Dossier& dossier) {
        const UseDatabase use(dossier.database);
        UpdVrr({.article = "GRP" + code(round % 1'000, 6), .quantity = 2, .type = "L", .cancelled = 2});
    };
    bench::report("stock_booking_growth", bench::ratio(
                                              [&] {
                                                  book(*many);
                                                  ++round;
                                              },
                                              [&] { book(*few); }, 31));
}

} // namespace quendral
