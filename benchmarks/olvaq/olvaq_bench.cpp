/*
 * Measures whether exporting 100 new weighings takes longer when many exported ones are already
 * stored. It fills one dossier with 5,000 transferred weighings and another with 500,000, then
 * times seven exports in each. The figure is the larger dossier's median over the smaller one's,
 * so a value near 1 means that the old rows hardly matter.
 */
#include "editions/olvaq/transfer_files.h"
#include "figures.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "support/lib/test_dossier.h"

#include <QDir>

#include <algorithm>

namespace quendral {
namespace {

/// Complete incoming weighings from number `first` on, in transactions of 10,000.
void addWeighings(qint64 first, qint64 count, bool transferred)
{
    constexpr qint64 perTransaction = 10'000;
    for (qint64 from = first; from < first + count; from += perTransaction) {
        transaction([&] {
            // The minimum ends the last batch at the requested count: 100 weighings take one short
            // transaction, 500,000 take fifty full ones.
            for (qint64 n = from; n < std::min(first + count, from + perTransaction); ++n) {
                Weeg wg;
                wg.wg_code = QString::number(n).rightJustified(8, u'0');
                wg.wg_nr = QString::number(n % 1'000'000).rightJustified(6, u'0');
                wg.wg_soort = Soort::Aanvoer;
                wg.wg_status = WeegStatus::Complete;
                // Spreads the weighings over 300 days, back from 1 March 2026.
                wg.wg_datum = Date(2026, 3, 1) - int(n % 300);
                wg.wg_klt = "000042";
                wg.wg_prod = "TARWE";
                wg.wg_netto = 24'000 + n % 1'000;
                wg.wg_transfer = transferred;
                insert(wg);
            }
        });
    }
}

} // namespace

FIGURE(grain_export_growth)
{
    const auto timeOf = [](qint64 stored) {
        TestDossier dossier;
        addWeighings(0, stored, true);
        const QString folder = dossier.homePath("transfer");
        QDir().mkpath(folder);
        std::vector<double> times;
        for (int round = 0; round < 7; ++round) {
            // Numbers continue after the stored ones: with 5,000 stored, the rounds start at
            // 5,000, 5,100 and so on to 5,600. The exact count of 100 below also shows that
            // earlier rounds are not exported again.
            addWeighings(stored + round * 100, 100, false);
            times.push_back(bench::seconds([&] {
                if (exportTransferFiles(folder, {.incoming = true}).exported != 100)
                    qFatal("The new weighings were not exported");
            }));
        }
        std::ranges::sort(times);
        // The median, the fourth of seven sorted times, keeps a single slow round out of the
        // result.
        return times[times.size() / 2];
    };
    const double few = timeOf(5'000);
    const double many = timeOf(500'000);
    bench::report("grain_export_growth", many / few);
}

} // namespace quendral
