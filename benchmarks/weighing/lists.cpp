/*
 * Measures the longest time that printing all weighings, or filtering them by a pattern, keeps the
 * event loop from its timers. longestPause() runs the work once, with a timer beside it, and takes
 * the widest gap between two ticks. Each figure then checks the result, so that work that stopped
 * early does not pass for a short pause.
 */
#include "figures.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "platform/report/pages/document.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "printing/output/services.h"
#include "site.h"
#include "support/ui/grid_driver.h"
#include "ui/dialogs/desktop_interface.h"
#include "weighing/consultation/tmqweeg_consultatie.h"
#include "weighing/filters/filter_terms.h"
#include "weighing/form_names.h"
#include "weighing/lists/list_plans.h"
#include "weighing/register_weighing.h"

#include <QElapsedTimer>
#include <QTimer>

namespace quendral {
namespace {

constexpr int stored = 500'000;

/// The longest that a timer such as a lane's has to wait during the work, in milliseconds.
double longestPause(const std::function<void()>& work)
{
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    const auto tick = [&] { longest = std::max(longest, sinceTick.restart()); };
    QTimer lane;
    lane.callOnTimeout(tick);
    // Work that lets events through freely still comes to about 20, as the ticks lie that far
    // apart.
    lane.start(20);
    sinceTick.start();
    work();
    // Counts the stretch after the last tick. Work that never returns to the event loop has no
    // other tick, so its whole duration becomes the pause.
    tick();
    return static_cast<double>(longest);
}

} // namespace

/// All weighings, sorted on a joined name and laid out.
FIGURE(weighing_list_pause_ms)
{
    const TestDossier dossier;
    Site site(dossier, "large.db", stored, false);
    const UseDatabase database(site.database);
    DesktopInterface desktop;
    setUserInterface(&desktop);
    sysvar.wglsklwfpr = true;
    // createForm() below asks for the form by its name, so the registrations come first.
    registerLib();
    registerWeighing();

    int pages = 0;
    // Takes the place of the preview window and keeps only the page count, which stays 0 if no
    // list gets here.
    printDesktop.preview = [&pages](const ReportDocument& list, const PrintJob&, bool) { pages = list.pageCount(); };
    const std::unique_ptr<tmqform> form = createForm(forms::weeg_lijsten_wegingen_print);
    showWithoutWaiting(*form, {".T."});
    auto& dialog = dynamic_cast<tmqmultiprint&>(*form);
    dialog.lijst = WeighingList::ByCustomerSiteProduct;
    dialog.output_type = Output::Screen;

    const double pause = longestPause([&] { FormDriver(dialog).click("btOk"); });
    if (pages == 0)
        qFatal("The list was not made");
    bench::report("weighing_list_pause_ms", pause);
    bench::report("weighing_list_peak_mb", bench::peakMegabytes());
}

/// A pattern that is tried on every weighing, and that only the oldest matches.
FIGURE(consultation_pause_ms)
{
    const TestDossier dossier;
    Site site(dossier, "large.db", stored, false);
    const UseDatabase database(site.database);
    tmqweeg_consultatie form(standardConsultation());
    showWithoutWaiting(form);
    // The form is opened before this, so only the loading with the pattern is watched.
    const double pause = longestPause([&] { form.loaddata(containsTerm("wg_nr", "000001")); });
    if (GridDriver(FormDriver(form)).current() != "000001")
        qFatal("The weighing was not found");
    bench::report("consultation_pause_ms", pause);
    form.nvexit();
}

} // namespace quendral
