/*
 * Measures how the opening of the consultation grows with the stored weighings, and how much
 * memory a walk past all of them takes. Both go through consult(), which opens the form, paints
 * it, runs the given steps and closes it. The steps check the row they end on and stop the process
 * if it is wrong, so no figure is printed for work that was not done.
 */
#include "figures.h"
#include "site.h"
#include "support/ui/grid_driver.h"
#include "ui/style/style.h"
#include "weighing/consultation/tmqweeg_consultatie.h"

#include <QWidget>

namespace quendral {
namespace {

// Both sites of the growth figure use it, so today holds 200 rows in each: 499,801 to 500,000 in
// the large one, 4,801 to 5,000 in the small one.
constexpr int perDay = 200;

/// Opens the consultation on today's weighings, paints it, and hands it to `use`.
void consult(Site& site, const std::function<void(tmqweeg_consultatie&, const GridDriver&)>& use)
{
    const UseDatabase database(site.database);
    tmqweeg_consultatie form(standardConsultation());
    showWithoutWaiting(form);
    form.window()->repaint();
    use(form, GridDriver(FormDriver(form)));
    form.nvexit();
}

void openOnToday(Site& site, int stored)
{
    consult(site, [stored](tmqweeg_consultatie&, const GridDriver& grid) {
        if (grid.current() != NullLead(stored, 6))
            qFatal("The consultation does not show the newest weighing");
    });
}

} // namespace

FIGURE(consultation_growth)
{
    applyStyle();
    const TestDossier dossier;
    Site large(dossier, "large.db", 500'000, false, perDay);
    Site small(dossier, "small.db", 5'000, false, perDay);
    bench::report("consultation_growth",
                  bench::ratio([&] { openOnToday(large, 500'000); }, [&] { openOnToday(small, 5'000); }));
}

FIGURE(consultation_peak_mb)
{
    applyStyle();
    const TestDossier dossier;
    Site site(dossier, "large.db", 500'000, false, perDay);
    consult(site, [](tmqweeg_consultatie& form, const GridDriver& grid) {
        form.loaddata(".T.");
        // Past every row, as with Page Down held.
        for (QString reached; reached != grid.current();) {
            // The walk ends when a skip of 50 rows leaves the current row as it was.
            reached = grid.current();
            grid.grid().skip(50);
        }
        form.window()->repaint();
        if (grid.current() != "000001")
            qFatal("The consultation did not get to its last weighing");
    });
    bench::report("consultation_peak_mb", bench::peakMegabytes());
}

} // namespace quendral
