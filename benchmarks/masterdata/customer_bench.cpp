#include "figures.h"
#include "masterdata/customers/customer_file.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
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

/// The median time of the turnover of page "Halvorn": five years, three look-ups each.
double turnoverPageTime(qint64 stored)
{
    Dossier dossier;
    const UseDatabase use(dossier.database);
    addJournal(stored);
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        times.push_back(bench::seconds([] {
            for (int year = firstYear; year < firstYear + yearsShown; ++year) {
                if (turnoverOf(shown, year).invoices == 0)
                    qFatal("The customer on screen has no turnover in %d", year);
            }
        }));
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

FIGURE(turnover_page_growth)
{
    const double few = turnoverPageTime(10'000);
    const double many = turnoverPageTime(1'000'000);
    bench::report("turnover_page_growth", many / few);
}

} // namespace quendral
