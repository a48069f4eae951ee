#include "figures.h"
#include "invoicing/rules/invoice_creation.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klpx.h"
#include "schema/prafvoer.h"
#include "schema/tables.h"
#include "schema/weeg.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

const Date monthStart(2026, 11, 1);
const Date monthEnd(2026, 11, 30);

void addMasterData(int customers)
{
    transaction([&] {
        for (int number = 1; number <= customers; ++number) {
            Klpx kl;
            kl.kl_cod = QString::number(number).rightJustified(6, u'0');
            kl.kl_nam = "KLANT " + kl.kl_cod;
            kl.kl_facturatietype = "X";
            insert(kl);
        }
        Prafvoer product;
        product.av_code = "ZAND";
        product.av_oms = "Zand";
        product.av_eh = "TON";
        insert(product);
        Klant_containers container;
        container.kc_klant = "000001";
        container.kc_code = "C1";
        container.kc_aantal = 1;
        container.kc_huur = 15;
        insert(container);
        Klant_factuur_lijnen line;
        line.kf_klant = "000001";
        line.kf_omschrijving = "Dossierkost";
        line.kf_aantal = 1;
        line.kf_prijs = 25;
        line.kf_herhaald = true;
        insert(line);
    });
}

/// Weighings of `customers` customers, `inMonth` of them in the month and the rest spread over the years before.
void addWeighings(qint64 total, int inMonth, int customers)
{
    constexpr int perTransaction = 5'000;
    for (qint64 first = 0; first < total; first += perTransaction) {
        transaction([&] {
            for (qint64 number = first; number < std::min(total, first + perTransaction); ++number) {
                Weeg wg;
                wg.wg_code = QString::number(number + 1).rightJustified(8, u'0');
                wg.wg_nr = QString::number((number % 999'999) + 1).rightJustified(6, u'0');
                wg.wg_status = "V";
                wg.wg_soort = 2;
                wg.wg_klt = QString::number(number % customers + 1).rightJustified(6, u'0');
                wg.wg_prod = "ZAND";
                wg.wg_eh = "TON";
                wg.wg_prijs = 12;
                wg.wg_netto = 10'000 + number % 5'000;
                wg.wg_wg1adat = wg.wg_wg2adat = wg.wg_datum =
                    number < inMonth ? monthStart + int(number % 30) : monthStart - 1 - int(number % 3'000);
                wg.wg_transfer = number >= inMonth;
                insert(wg);
            }
        });
    }
}

struct Dossier {
    QTemporaryDir folder;
    QString file = folder.filePath("velton.db");
    Database database{DatabaseLocation::embedded(file), schemaTables()};
    Dossier() { database.migrate(); }
};

void unmark(sqlite3* connection)
{
    sqlite3_exec(connection, "update weeg set wg_transfer = 0 where wg_klt = '000001'", nullptr, nullptr, nullptr);
}

/// The writes of an invoice of 200 weighings, as plain prepared statements in one transaction.
void bareInvoice(sqlite3* connection, int& number)
{
    const QByteArray invoice = QString::number(++number + 500'000).rightJustified(8, u'0').toUtf8();
    sqlite3_exec(connection, "begin immediate", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "update nrpx set nr_laatste = nr_laatste + 1 where nr_cod = 'FAK' and nr_master", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "insert into f_hfpx (hf_doc, hf_nr, hf_klt, hf_naam, hf_dat, hf_omr, hf_detail, hf_oms) "
                       "values ('F', ?1, '000001', 'KLANT 000001', '2026-11-30', 1, 1, 'AUTOMATISCHE FACTURATIE')",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, invoice.constData(), -1, SQLITE_STATIC);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(connection,
                       "insert into f_dfpx (df_doc, df_nr, df_rnr, df_det, df_key, df_oms, df_aant, df_vke, df_vkp, "
                       "df_btw) values ('F', ?1, '000020', ?2, ?3, 'weging', 10, 'TON', 12, '3')",
                       -1, &statement, nullptr);
    for (int line = 1; line <= 205; ++line) {
        const QByteArray det = QString::number(line * 20).rightJustified(6, u'0').toUtf8();
        const QByteArray key = "F" + invoice + "000020" + det;
        sqlite3_bind_text(statement, 1, invoice.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, det.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, key.constData(), -1, SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(connection, "update weeg set wg_transfer = 1 where wg_code = ?1", -1, &statement, nullptr);
    for (int weighing = 0; weighing < 200; ++weighing) {
        const QByteArray code = QString::number(weighing * 10 + 1).rightJustified(8, u'0').toUtf8();
        sqlite3_bind_text(statement, 1, code.constData(), -1, SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    for (const char* stamp :
         {"update klant_containers set kc_facturatie = '2026-11-30 10:00:00' where kc_klant = '000001'",
          "update klant_factuur_lijnen set kf_gefactureerd_datum = '2026-11-30 10:00:00' "
          "where kf_klant = '000001'",
          "update klpx set kl_facturatie_laatste = '2026-11-30 10:00:00' where kl_cod = '000001'"})
        sqlite3_exec(connection, stamp, nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "commit", nullptr, nullptr, nullptr);
}

} // namespace

FIGURE(invoice_vs_sql)
{
    Dossier dossier;
    const UseDatabase use(dossier.database);
    addMasterData(10);
    addWeighings(2'000, 2'000, 10); // 200 for each customer
    InvoicingSelection selection;
    selection.filter = {.periodeVan = monthStart, .periodeTot = monthEnd, .zonderGeexporteerd = false};
    if (selection.select_klant_data("000001", {}) != 202)
        qFatal("The customer has not 200 weighings, a container and a fixed line");
    const DocumentChoice choice{.klant = "000001", .facturatietype = "X", .btw = "3"};

    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(dossier.file), &connection);
    sqlite3_busy_timeout(connection, 5'000);
    int bareNumber = 0;
    bench::report("invoice_vs_sql", bench::ratio(
                                        [&] {
                                            unmark(connection);
                                            writeInvoice(selection, choice, {}, monthEnd);
                                        },
                                        [&] {
                                            unmark(connection);
                                            bareInvoice(connection, bareNumber);
                                        }));
    sqlite3_close(connection);
}

FIGURE(selection_growth)
{
    const auto timeOf = [](qint64 stored) {
        Dossier dossier;
        const UseDatabase use(dossier.database);
        addMasterData(100);
        addWeighings(stored, 2'000, 100);
        InvoicingSelection selection;
        selection.filter = {.periodeVan = monthStart, .periodeTot = monthEnd};
        selection.select_klanten();
        std::vector<double> times;
        for (int round = 0; round < 9; ++round)
            times.push_back(bench::seconds([&] { selection.select_klanten(); }));
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    const double few = timeOf(5'000);
    const double many = timeOf(500'000);
    bench::report("selection_growth", many / few);
}

} // namespace quendral
