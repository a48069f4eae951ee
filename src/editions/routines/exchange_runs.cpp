/*
 * Runs the site's import and export routines, either from the toolbar's buttons or from a timer.
 * Both ways go through run(), which looks up the routine that an edition has put in the matching
 * place. The timer is stopped during a run and started again afterwards, so runs do not pile up.
 */
#include "editions/routines/exchange_runs.h"

#include "editions/routines/routine_places.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/base/log.h"
#include "ui/form/commands.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

// " pemra " becomes "PEMRA", the spelling that the editions compare with.
QString routineName(const QString& setting)
{
    return setting.trimmed().toUpper();
}

void run(const QString& name, const ExtensionPoint<std::function<void()>>& place, const FormRef& definitions)
{
    // Without a name the definitions form opens. A name without a routine in the place means that
    // no active edition supplied one, and the user is told.
    if (name.isEmpty()) {
        openForm(definitions, {true});
    } else if (const auto* routine = extension(place)) {
        (*routine)();
    } else {
        showNotice(translated("De routine %1 bestaat niet").arg(name));
    }
}

} // namespace

ExchangeRuns::ExchangeRuns()
{
    // Leaves the interval at zero and the timer idle when no time is set or neither routine is
    // named.
    if (sysvar.user_import_timer.trimmed().isEmpty() ||
        (routineName(sysvar.user_import_routine).isEmpty() && routineName(sysvar.user_export_routine).isEmpty()))
        return;
    // The setting is in seconds, the timer in milliseconds: "30" gives 30'000.
    m_interval = Milliseconds(xVAL(sysvar.user_import_timer.trimmed()).toInt() * 1000);
    if (m_interval > Milliseconds::zero())
        m_timer.start(m_interval);
}

void ExchangeRuns::runImport()
{
    run(routineName(sysvar.user_import_routine), places::importRoutine, forms::tmqimport);
}

void ExchangeRuns::runExport()
{
    run(routineName(sysvar.user_export_routine), places::exportRoutine, forms::export_);
}

void ExchangeRuns::tick()
{
    // The next run comes a whole interval after this one has ended.
    m_timer.stop();
    // The test for a name keeps run() from opening the definitions form on a timer tick. Import
    // goes before export.
    if (!routineName(sysvar.user_import_routine).isEmpty())
        guarded([this] { runImport(); });
    if (!routineName(sysvar.user_export_routine).isEmpty())
        guarded([this] { runExport(); });
    m_timer.start(m_interval);
}

void showExpImpBar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* mainWindow = qobject_cast<QMainWindow*>(window);
        if (!mainWindow)
            continue;
        delete mainWindow->findChild<QToolBar*>("weightbar");
        auto* bar = mainWindow->addToolBar("Export/Import");
        bar->setObjectName("weightbar");
        bar->setFloatable(false);
        // Both actions share this object and keep it alive after the function returns. When the
        // bar is deleted its actions go too, and with them the object and its timer, so a replaced
        // bar leaves no second timer running.
        auto runs = std::make_shared<ExchangeRuns>();
        QAction* exporting = bar->addAction("Export", [runs] { reportingErrors([&] { runs->runExport(); }); });
        // These settings govern the buttons only; tick() does not look at them.
        exporting->setEnabled(sysvar.allowexport);
        exporting->setObjectName("Command1");
        bar->addSeparator();
        QAction* importing = bar->addAction("Import", [runs] { reportingErrors([&] { runs->runImport(); }); });
        importing->setEnabled(sysvar.allowimport);
        importing->setObjectName("Command2");
    }
}

} // namespace quendral
