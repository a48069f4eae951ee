#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/rules/storage_exports.h"
#include "figures.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/codes/weighing.h"
#include "schema/grond_lot.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "weighing/rules/stock/soil.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int lots = 50;

/// A dossier with so many weighings, of which `own` are of the lot "LOT7" and the storage place "000020"; the others
/// are spread over other lots and storage places.
class SoilSite {
public:
    SoilSite(int weighings, int own)
        : m_database(DatabaseLocation::embedded(m_folder.filePath("velton.db")), schemaTables())
    {
        m_database.migrate();
        const UseDatabase use(m_database);
        transaction([&] {
            for (int lot = 0; lot < lots; ++lot) {
                Grond_lot gl;
                gl.gl_code = "LOT" + QString::number(lot);
                gl.gl_hoeveelheid = 1'000;
                insert(gl);
            }
            for (int number = 1; number <= weighings; ++number) {
                Weeg wg;
                wg.wg_code = QString::number(number).rightJustified(8, u'0');
                wg.wg_soort = number % 2 == 0 ? Soort::Afvoer : Soort::Aanvoer;
                const bool isOwn = number <= own;
                wg.wg_grond_lot = isOwn ? QString("LOT7") : "LOT" + QString::number(100 + number % lots);
                wg.wg_samenvoegproject = "MP1";
                wg.wg_stockageplaats = isOwn ? QString("000020") : QString::number(100'000 + number % 900);
                wg.wg_wg1adat = Date(2026, 1, 1 + number % 28);
                wg.wg_netto = 10'000 + number % 5'000;
                wg.wg_info1 = "INFO";
                insert(wg);
            }
        });
    }

    template <class F>
    auto with(F work)
    {
        const UseDatabase use(m_database);
        return work();
    }

    QString address() const { return m_database.location().address; }

private:
    QTemporaryDir m_folder;
    Database m_database;
};

/// The same rows of one storage place by hand: one bound select, written out as they come.
QByteArray bareCsv(const QString& address)
{
    sqlite3* handle = nullptr;
    sqlite3_open(qPrintable(address), &handle);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT wg_wg1adat, wg_info4, wg_info1, wg_netto FROM weeg WHERE wg_samenvoegproject = ? AND "
                       "wg_stockageplaats = ? AND NOT row_deleted",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, "MP1", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "000020", -1, SQLITE_STATIC);
    QByteArray text;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column)
            text += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))) + ';';
        text += "\r\n";
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return text;
}

} // namespace

FIGURE(lot_available_growth)
{
    SoilSite small(5'000, 100);
    SoilSite large(500'000, 100);
    const auto left = [](SoilSite& site) { site.with([] { return Grond_lot_beschikbaar("LOT7").tonnes; }); };
    bench::report("lot_available_growth", bench::ratio([&] { left(large); }, [&] { left(small); }));
}

FIGURE(storage_total_growth)
{
    SoilSite small(5'000, 100);
    SoilSite large(500'000, 100);
    const auto total = [](SoilSite& site) { site.with([] { return deliveredTo("MP1", "000020"); }); };
    bench::report("storage_total_growth", bench::ratio([&] { total(large); }, [&] { total(small); }));
}

FIGURE(storage_csv_vs_sql)
{
    SoilSite site(20'000, 2'000);
    QTemporaryDir out;
    const QString file = out.filePath("export.csv");
    bench::report("storage_csv_vs_sql", bench::ratio(
                                            [&] {
                                                site.with([&] {
                                                    replaceFile(file, storageCsv("MP1", "000020"));
                                                    return 0;
                                                });
                                            },
                                            [&] { replaceFile(file, bareCsv(site.address())); }));
}

} // namespace quendral
