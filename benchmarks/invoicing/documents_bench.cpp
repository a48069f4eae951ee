#include "figures.h"
#include "invoicing/rules/note_print.h"
#include "invoicing/stock/central_stock.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "schema/tables.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>

namespace quendral {
namespace {

QString code(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

/// A note of 500 lines over five VAT codes, for a customer, with its one section.
void addNote(const QString& number)
{
    transaction([&] {
        Klpx customer;
        customer.kl_cod = "000001";
        customer.kl_nam = "KLANT";
        customer.kl_t = "N";
        insert(customer);
        F_hlpx note;
        note.hl_nrl = number;
        note.hl_klt = customer.kl_cod;
        note.hl_dat = Date(2026, 12, 1);
        note.hl_taal = "N";
        note.hl_omr = 1;
        note.hl_detail = true;
        insert(note);
        F_rlpx section;
        section.rl_lnr = number;
        section.rl_rnr = "000020";
        section.rl_oms = "STANDAARD RUBRIEK";
        section.rl_afdpr = section.rl_afddet = true;
        insert(section);
        for (int line = 1; line <= 500; ++line) {
            F_arpx article;
            article.ar_grc = "GRP";
            article.ar_cod = code(line, 6);
            article.ar_omn = "Artikel " + QString::number(line);
            article.ar_gew = 2.5_d;
            insert(article);
            F_dlpx one;
            one.dl_nrl = number;
            one.dl_rub = "000020";
            one.dl_det = code(line * 20, 6);
            one.dl_key = one.dl_nrl + one.dl_rub + one.dl_det;
            one.dl_grc = "GRP";
            one.dl_art = code(line, 6);
            one.dl_oms = "Artikel " + QString::number(line);
            one.dl_inhoud = one.dl_aant = line % 7 + 1;
            one.dl_vkp = 12.5_d;
            one.dl_kort = line % 3;
            one.dl_btw = QString::number(line % 5);
            insert(one);
        }
    });
}

/// What a side found on the lines of the note, added up over its rounds.
struct LineSums {
    double weight = 0; ///< from the lines' articles
    double amount = 0; ///< of the lines' prices, quantities and discounts, to the cent
};

/// What the print reads of a note, as bare queries: its header, customer, sections and lines, and the weight and
/// composition of each line's article. It gives the rows read, and adds the lines' weight and amounts to `sums`.
int bareNote(sqlite3* connection, const QByteArray& number, LineSums& sums)
{
    int rows = 0;
    sqlite3_stmt* article = nullptr;
    sqlite3_prepare_v2(connection,
                       "select ar_gew, ar_link from f_arpx where ar_grc = ?1 and ar_cod = ?2 and not row_deleted", -1,
                       &article, nullptr);
    for (const char* sql : {"select * from f_hlpx where hl_nrl = ?1 and not row_deleted",
                            "select * from klpx where kl_cod = '000001' and not row_deleted",
                            "select * from f_rlpx where rl_lnr = ?1 and not row_deleted order by rl_rnr",
                            "select * from f_dlpx where dl_nrl = ?1 and not row_deleted order by dl_rub, dl_det"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_text(statement, 1, number.constData(), -1, SQLITE_STATIC);
        int articleColumn = -1, quantityColumn = -1, priceColumn = -1, discountColumn = -1;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const QByteArray name = sqlite3_column_name(statement, column);
            for (auto [wanted, found] : {std::pair{"dl_art", &articleColumn}, std::pair{"dl_aant", &quantityColumn},
                                         std::pair{"dl_vkp", &priceColumn}, std::pair{"dl_kort", &discountColumn}})
                if (name == wanted)
                    *found = column;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                sqlite3_column_value(statement, column);
            ++rows;
            if (articleColumn < 0)
                continue;
            const double quantity = sqlite3_column_double(statement, quantityColumn),
                         gross = quantity * sqlite3_column_double(statement, priceColumn);
            sums.amount +=
                std::round((gross - gross * sqlite3_column_double(statement, discountColumn) / 100) * 100) / 100;
            sqlite3_bind_text(article, 1, "GRP", -1, SQLITE_STATIC);
            sqlite3_bind_value(article, 2, sqlite3_column_value(statement, articleColumn));
            while (sqlite3_step(article) == SQLITE_ROW)
                sums.weight += quantity * sqlite3_column_double(article, 0);
            sqlite3_reset(article);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_finalize(article);
    return rows;
}

} // namespace

FIGURE(note_print_vs_query)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    database.migrate();
    const UseDatabase use(database);
    addNote("00000001");

    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(file), &connection);
    const NotePrintChoices choices;
    // What each side's rounds found on the note's lines.
    LineSums printed, byHand;
    int rounds = 0;
    const double ratio = bench::ratio(bench::Side{.work =
                                                      [&] {
                                                          const auto note = printedNote("00000001", choices, {});
                                                          ++rounds;
                                                          if (!note || note->rows.size() < 500)
                                                              qFatal("The note was not read");
                                                          for (const NoteRow& row : note->rows) {
                                                              printed.weight += row.gewicht.toDouble();
                                                              printed.amount += row.totprijs.toDouble();
                                                          }
                                                      }},
                                      bench::Side{.work =
                                                      [&] {
                                                          // Its header, customer, section and 500 lines.
                                                          if (bareNote(connection, "00000001", byHand) != 503)
                                                              qFatal("The note was not read");
                                                      }},
                                      bench::steady);
    sqlite3_close(connection);
    // Both sides took as many rounds, so both found the same on the lines: the same weight, once they read the
    // articles, and the same amounts, but for a cent of rounding a line.
    if (printed.weight == 0 || std::abs(printed.weight - byHand.weight) > 1e-6 * byHand.weight || printed.amount == 0 ||
        std::abs(printed.amount - byHand.amount) > 0.01 * 500 * rounds)
        qFatal("The print and the queries by hand found other lines: weight %f against %f, amounts %f against %f",
               printed.weight, byHand.weight, printed.amount, byHand.amount);
    bench::report("note_print_vs_query", ratio);
}

namespace {

/// A dossier whose group shares the central stock, with 50 open lines of the measured article and `others` lines of
/// other articles.
void addOrders(const QString& dossier, const QString& group, int others)
{
    makeDossierFolders(dossier);
    Database database(dossierLocation(dossier), schemaTables());
    database.migrate();
    const UseDatabase use(database);
    transaction([&] {
        F_grpx shared;
        shared.gr_cod = group;
        shared.gr_voorraad_centraal = true;
        shared.gr_voorraad_centraal_groep = "CEN";
        insert(shared);
        F_arpx article;
        article.ar_grc = group;
        article.ar_cod = "SCREW";
        insert(article);
        F_hopx order;
        order.ho_nr = "00000001";
        insert(order);
        for (int line = 1; line <= 50 + others; ++line) {
            F_dopx one;
            one.do_nr = order.ho_nr;
            one.do_rnr = "000020";
            one.do_det = code(line, 6);
            one.do_grc = group;
            one.do_art = line <= 50 ? QString("SCREW") : "OTHER" + code(line % 5'000, 5);
            one.do_aant = 2;
            insert(one);
        }
    });
}

} // namespace

/// Three dossiers that count the orders of a central article, each with `others` lines of other articles.
struct OpenOrders {
    QTemporaryDir home;
    std::unique_ptr<Database> here;
    tmqvoorraad stock;

    explicit OpenOrders(int others)
    {
        qputenv("QUENDRAL_HOME", home.path().toUtf8());
        addOrders("STOCK", "CEN", 0);
        addOrders("A", "ART", others);
        addOrders("B", "BRT", others);
        addOrders("C", "CRT", others);
        appl.voorraad_dossiers = "A.DOS;B.DOS;C.DOS";
        appl.voorraad_dossier_stock = "STOCK.DOS";
        appl.dossier = "A.DOS";
        here = std::make_unique<Database>(dossierLocation("A"), schemaTables());
        const UseDatabase use(*here);
        stock.init_voorraaddossiers();
        // The first count opens the other dossiers, which stay open.
        if (stock.get_inorder("ART", "SCREW") != Decimal(300))
            qFatal("The three dossiers were not counted");
    }

    void count()
    {
        const UseDatabase use(*here);
        (void)stock.get_inorder("ART", "SCREW");
    }
};

FIGURE(open_orders_growth)
{
    OpenOrders few(1'000);
    OpenOrders many(100'000);
    bench::report("open_orders_growth", bench::ratio([&] { many.count(); }, [&] { few.count(); }, 21));
}

} // namespace quendral
