#include "figures.h"
#include "invoicing/procedures/order_to_note.h"
#include "lib/stock/stock_movements.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/tables.h"
#include "support/lib/scripted_messages.h"

#include <QTemporaryDir>

#include <sqlite3.h>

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

/// The writes of a delivery note of 200 lines, as plain prepared statements in one transaction.
void bareNote(sqlite3* connection, int& number, const QByteArray& order)
{
    const QByteArray note = code(++number + 500'000, 8).toUtf8();
    const auto run = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
        bind(statement);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    };
    sqlite3_exec(connection, "begin immediate", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "update nrpx set nr_laatste = nr_laatste + 1 where nr_cod = 'LVB' and nr_master", nullptr,
                 nullptr, nullptr);
    run("insert into f_hlpx (hl_nrl, hl_klt, hl_dat, hl_omr, hl_detail, hl_bonnr, hl_oms) values (?1, '000001', "
        "'2026-12-01', 1, 1, ?2, 'LEVERINGSBON VAN BESTELLING')",
        [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, note.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, order.constData(), -1, SQLITE_STATIC);
        });
    run("insert into f_rlpx (rl_lnr, rl_rnr, rl_oms, rl_afdpr, rl_afddet) values (?1, '000020', 'STANDAARD RUBRIEK', "
        "1, "
        "1)",
        [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, note.constData(), -1, SQLITE_STATIC); });
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(connection,
                       "insert into f_dlpx (dl_nrl, dl_rub, dl_det, dl_key, dl_grc, dl_art, dl_oms, dl_inhoud, "
                       "dl_aant, dl_vkp, dl_backorder, dl_bonnr, dl_bonrub, dl_bondet) values (?1, '000020', ?2, ?3, "
                       "'GRP', ?4, 'Artikel', 4, 4, 12, 6, ?5, '000020', ?2)",
                       -1, &line, nullptr);
    sqlite3_stmt* orderLine = nullptr;
    sqlite3_prepare_v2(connection,
                       "update f_dopx set do_inhoud = do_inhoud - 4, do_aant = do_aant - 4, do_gelev = do_gelev + 4, "
                       "do_nulev = 0, do_leveren = 0 where do_nr = ?1 and do_rnr = '000020' and do_det = ?2",
                       -1, &orderLine, nullptr);
    sqlite3_stmt* stock = nullptr;
    sqlite3_prepare_v2(
        connection, "update f_arpx set ar_vor = ar_vor - 4, ar_ibo = ar_ibo - 4 where ar_grc = 'GRP' and ar_cod = ?1",
        -1, &stock, nullptr);
    sqlite3_stmt* journal = nullptr;
    sqlite3_prepare_v2(connection,
                       "insert into f_bvpx (bv_dat, bv_grc, bv_art, bv_aant, bv_bew, bv_dok, bv_nrd, bv_klt) values "
                       "('2026-12-01', 'GRP', ?1, -4, 'O', 'L', ?2, '000001')",
                       -1, &journal, nullptr);
    for (int number = 1; number <= 200; ++number) {
        const QByteArray det = code(number * 20, 6).toUtf8();
        const QByteArray key = note + "000020" + det;
        const QByteArray article = code(number - 1, 6).toUtf8();
        sqlite3_bind_text(line, 1, note.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 2, det.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 3, key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 4, article.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(line, 5, order.constData(), -1, SQLITE_STATIC);
        sqlite3_step(line);
        sqlite3_reset(line);
        sqlite3_bind_text(orderLine, 1, order.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(orderLine, 2, det.constData(), -1, SQLITE_STATIC);
        sqlite3_step(orderLine);
        sqlite3_reset(orderLine);
        sqlite3_bind_text(stock, 1, article.constData(), -1, SQLITE_STATIC);
        sqlite3_step(stock);
        sqlite3_reset(stock);
        sqlite3_bind_text(journal, 1, article.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(journal, 2, note.constData(), -1, SQLITE_STATIC);
        sqlite3_step(journal);
        sqlite3_reset(journal);
    }
    for (sqlite3_stmt* statement : {line, orderLine, stock, journal})
        sqlite3_finalize(statement);
    sqlite3_exec(connection, "commit", nullptr, nullptr, nullptr);
}

/// Puts the lines of an order back to deliver 4 of them now.
void reopen(sqlite3* connection)
{
    sqlite3_exec(connection, "update f_dopx set do_nulev = 4, do_afboekcode = ''", nullptr, nullptr, nullptr);
}

} // namespace

FIGURE(order_to_note_vs_sql)
{
    Dossier dossier;
    const UseDatabase use(dossier.database);
    ScriptedMessages user;
    addArticles(200);
    const F_hopx ours = addOrder("00000001", 200);
    addOrder("00000002", 200);

    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(dossier.file), &connection);
    sqlite3_busy_timeout(connection, 5'000);
    int bareNumber = 0;
    bench::report("order_to_note_vs_sql", bench::ratio(
                                              [&] {
                                                  reopen(connection);
                                                  user.answers = {Answer::Yes};
                                                  if (OrderLvb(*find(F_hopx::code, ours.ho_nr)).isEmpty())
                                                      qFatal("No delivery note was made");
                                              },
                                              [&] {
                                                  reopen(connection);
                                                  bareNote(connection, bareNumber, "00000002");
                                              }));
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
