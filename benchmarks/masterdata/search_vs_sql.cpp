/*
 * Times the customers' quick search, from opening the form to its painted rows, against one SQL
 * statement plus an empty grid of the same size. Both read the same file of 50,000 customers, the
 * statement over a connection of its own. The quick search has to run first, because it fills in
 * the window size that the bare side gives its grid. The run stops unless both put the same name
 * first.
 */
#include "figures.h"
#include "masterdata/masterdata.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/tables.h"
#include "support/ui/grid_driver.h"
#include "ui/search/quick_search.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <random>
#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int customerCount = 50'000;
constexpr auto sought = "mar";

void addCustomers()
{
    // The fixed seed gives each run the same names, and so the same matches.
    std::mt19937 random(1);
    transaction([&] {
        for (int number = 1; number <= customerCount; ++number) {
            Klpx kl;
            kl.kl_cod = QString::number(number).rightJustified(6, u'0');
            // Twenty random capitals can hold MAR at 18 places, so about 50,000 × 18 / 17,576, or
            // 51, customers match. SQLite's LIKE ignores the case of ASCII letters, so "mar" finds
            // them.
            for (int letter = 0; letter < 20; ++letter)
                kl.kl_nam += QChar(u'A' + int(random() % 26));
            // A prefix of the name: a match here is also one on kl_nam and adds no rows.
            kl.kl_opv = kl.kl_nam.left(10);
            kl.kl_str = "HAVENLAAN " + QString::number(number);
            kl.kl_wpl = "GENT";
            kl.kl_klstatus = "G";
            insert(kl);
        }
    });
}

/// Opens the customers' quick search on the text, until its rows are painted. Returns the first name.
QString quickSearch(QSize& size)
{
    QString first;
    setModalStandIn([&](tmqform& form) {
        form.window()->repaint();
        size = form.window()->size();
        first = GridDriver(FormDriver(form)).current();
        form.nvexit();
    });
    runModal(*createForm(FormRef{u"klweeg_search2"}), {sought});
    return first;
}

/// The same search as one plain statement, and an empty grid of the same size. Returns the first name.
QString bareSearch(sqlite3* connection, QSize size)
{
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(connection,
                       "select kl_cod, kl_nam, kl_str, kl_wpl, kl_firma from klpx"
                       " where not row_deleted and kl_klstatus in ('G', '')"
                       " and (kl_nam like ?1 or kl_str like ?1 or kl_wpl like ?1 or kl_opv like ?1)"
                       " order by upper(kl_nam)",
                       -1, &query, nullptr);
    // qPrintable points into a temporary that is gone after this statement, so SQLite has to make
    // its own copy.
    sqlite3_bind_text(query, 1, qPrintable(QString("%") + sought + '%'), -1, SQLITE_TRANSIENT);
    QStringList names;
    // Reads every match, though only the first name is returned, so that the time covers the whole
    // result.
    while (sqlite3_step(query) == SQLITE_ROW)
        names << reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    sqlite3_finalize(query);

    QStandardItemModel nothing(0, 4);
    QTableView grid;
    grid.setModel(&nothing);
    grid.resize(size);
    grid.show();
    QApplication::processEvents();
    grid.repaint();
    return names.value(0);
}

} // namespace

FIGURE(search_vs_sql)
{
    applyStyle();
    registerMasterSearches();
    const QTemporaryDir folder;
    const QString file = folder.filePath("velton.db");
    Database database(DatabaseLocation::embedded(file), schemaTables());
    database.migrate();
    const UseDatabase use(database);
    addCustomers();

    sqlite3* connection = nullptr;
    sqlite3_open(qPrintable(file), &connection);
    sqlite3_exec(connection, "PRAGMA cache_size=-4096", nullptr, nullptr, nullptr); // as the dossier has
    QSize size;
    const QString found = quickSearch(size);
    // Without the test for an empty name, two searches that find nothing would count as agreeing.
    if (found.isEmpty() || found != bareSearch(connection, size))
        qFatal("The two searches do not find the same customer");
    bench::report("search_vs_sql", bench::ratio([&] { quickSearch(size); }, [&] { bareSearch(connection, size); }, 15));
    sqlite3_close(connection);
}

} // namespace quendral
