// "Weeggegevens": the toolbar with which one customer reaches its weighing forms in one click.

#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/translation/translation.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {

void showWeighingDataBar()
{
    // The top-level widgets include dialogs and other windows; only main windows can carry a
    // toolbar.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* mainWindow = qobject_cast<QMainWindow*>(window);
        if (!mainWindow)
            continue;
        // Removes the bar of an earlier call, so that running the command again replaces it
        // instead of adding a second one. On the first call there is none, and deleting null does
        // nothing.
        delete mainWindow->findChild<QToolBar*>("tmqpql");
        QToolBar* bar = mainWindow->addToolBar(translated("Weeggegevens"));
        bar->setObjectName("tmqpql");
        // `open` is captured by value because the action outlives this function.
        const auto add = [bar](const char* caption, const char* name, std::function<void()> open) {
            bar->addAction(translated(caption), [open] { reportingErrors(open); })->setObjectName(name);
        };
        // A screen that is open already comes to the front.
        add("weging", "Command1", [] {
            if (!activateForm(forms::wegen))
                openForm(forms::weeg, {true, 1});
        });
        bar->addSeparator();
        add("weegfiches", "Command2", [] {
            // The active edition is asked at each click, and the general card form serves when it
            // offers none.
            const FormRef card = editionForm(FormRole::Card);
            DoForm(card ? card : forms::weeg_weeg_fiche);
        });
        bar->addSeparator();
        add("consultatie", "Command3", [] { weeg_consultatie(); });
    }
}

} // namespace quendral
