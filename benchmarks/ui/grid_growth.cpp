#include "figures.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/tables.h"
#include "schema/transp.h"
#include "support/ui/grid_driver.h"
#include "ui/search/column_search.h"
#include "ui/style/style.h"

#include <QTemporaryDir>

#include <random>

namespace quendral {

namespace {

/// A dossier with so many transporters, whose names come in no order.
class Transporters {
public:
    explicit Transporters(int count)
        : m_database(DatabaseLocation::embedded(m_folder.filePath("velton.db")), schemaTables())
    {
        m_database.migrate();
        const UseDatabase use(m_database);
        // The fixed seed gives the same names in each run. A name takes twelve draws, so the small
        // table holds the same names as the first 5,000 rows of the large one.
        std::mt19937 random(1);
        transaction([&] {
            for (int number = 1; number <= count; ++number) {
                Transp tr;
                tr.tr_cod = QString::number(number).rightJustified(6, u'0');
                for (int letter = 0; letter < 12; ++letter)
                    tr.tr_naam += QChar(u'A' + int(random() % 26));
                tr.tr_straat = "HAVENLAAN " + QString::number(number);
                tr.tr_wpl = "GENT";
                insert(tr);
            }
        });
    }

    /// Opens the search, types three letters and jumps to the end, painting after each.
    void search()
    {
        const UseDatabase use(m_database);
        tmqbrowsesearch dialog(
            {.index = Transp::code,
             .columns = {column("Naam", &Transp::tr_naam).order(Transp::naam),
                         column("Code", &Transp::tr_cod).order(Transp::code), column("Straat", &Transp::tr_straat),
                         column("Gemeente", &Transp::tr_wpl)}});
        setModalStandIn([](tmqform& form) {
            const FormDriver user(form);
            form.window()->repaint();
            for (const char* letter : {"M", "A", "R"})
                user.type(letter).form().window()->repaint();
            const QString found = GridDriver(user).current();
            user.press(Qt::CTRL | Qt::Key_End).form().window()->repaint();
            // Only two letters are checked: 5,000 random names leave many of the 17,576 starts of
            // three letters unused, but give about seven names to a start of two.
            if (!found.startsWith("MA") || !GridDriver(user).current().startsWith("ZZ"))
                qFatal("The search did not get where it should");
            form.nvexit();
        });
        runModal(dialog);
    }

private:
    QTemporaryDir m_folder;
    // Declared after the folder, the database is opened when the folder exists and closed before
    // the folder is removed.
    Database m_database;
};

} // namespace

FIGURE(grid_growth)
{
    applyStyle();
    Transporters small(5'000);
    Transporters large(500'000);
    bench::report("grid_growth", bench::ratio([&] { large.search(); }, [&] { small.search(); }, 15));
}

} // namespace quendral
