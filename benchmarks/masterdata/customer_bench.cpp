#include "figures.h"
#include "masterdata/customers/customer_file.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "schema/codes/accounting.h"
#include "schema/hipx.h"
#include "schema/pepx.h"
#include "schema/tables.h"

#include <QTemporaryDir>

#include <algorithm>

namespace quendral {
namespace {

struct Dossier {
    QTemporaryDir folder;
    Database database{DatabaseLocation::embedded(folder.filePath("velton.db")), schemaTables()};
    Dossier() { database.migrate(); }
};

constexpr int yearsShown = 5;
constexpr int firstYear = 2022;
/// The customer on screen, whose journal lines are as many whatever else is stored.
const QString shown = QStringLiteral("000001");
constexpr int linesOfShown = 500;

/// `count` sales lines in the journal: those of the shown customer, and the rest spread over a thousand others and
/// the years on the page.
void addJournal(qint64 count)
{
    transaction([] {
        for (int year = firstYear; year < firstYear + yearsShown; ++year) {
            Pepx period;
            period.pe_jaar = QString::number(year);
            period.pe_periode = " 1";
            period.pe_euro = true;
            insert(period);
        }
    });
    constexpr int perTransaction = 20'000;
    for (qint64 from = 0; from < count; from += perTransaction) {
        transaction([&] {
            for (qint64 n = from; n < std::min(count, from + perTransaction); ++n) {
                Hipx hi;
                hi.hi_bkj = firstYear + int(n % yearsShown);
                hi.hi_typ = JournalType::Sales;
                hi.hi_cde = JournalLineKind::Customer;
                hi.hi_drk = n < linesOfShown ? shown : QString::number(n % 1'000 + 2).rightJustified(6, u'0');
                hi.hi_dok = n % 4 == 0 ? "K" : "F";
                hi.hi_bnr = int(n);
                hi.hi_lnr = 1;
                hi.hi_dat = Date(hi.hi_bkj, 1 + int(n % 12), 1 + int(n % 28));
                hi.hi_zcf = n % 4 == 0 ? -25 : 100;
                insert(hi);
            }
        });
    }
}

/// A dossier with `stored` journal lines, written back from the log into the database file, as a dossier is some time
/// after its last large write.
struct Journal {
    Dossier dossier;
    explicit Journal(qint64 stored)
    {
        const UseDatabase use(dossier.database);
        addJournal(stored);
        dossier.database.connection().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    /// The turnover of page "Halvorn": five years, three look-ups each.
    void page()
    {
        const UseDatabase use(dossier.database);
        for (int year = firstYear; year < firstYear + yearsShown; ++year) {
            if (turnoverOf(shown, year).invoices == 0)
                qFatal("The customer on screen has no turnover in %d", year);
        }
    }
};

} // namespace

// The page's time with 1,000,000 lines in the journal over its time with 10,000. Each dossier used to be timed once on
// its own, straight after the write that made it, the small one first in the process and the large one after the
// writing of 1,000,000 lines: whatever changed on the machine in between, and whatever the fresh write left for the
// next statements, went into the figure, which read 0.60 to 0.67, below 1, where it can only grow, and so hiding a
// growth of the same size. Both dossiers are now made and written back first, and their rounds take turns, pair by
// pair, so that both meet the same machine.
FIGURE(turnover_page_growth)
{
    Journal few(10'000), many(1'000'000);
    bench::report("turnover_page_growth", bench::ratio(bench::Side{.work = [&] { many.page(); }},
                                                       bench::Side{.work = [&] { few.page(); }}, bench::steady));
}

} // namespace quendral
