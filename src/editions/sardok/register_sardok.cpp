#include "editions/sardok/register_sardok.h"

#include "lib/editions/places.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/settings/sysvar.h"
#include "office/form_names.h"
#include "ui/form/commands.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

/// Runs the exports ("T") and the imports ("C") that are proposed, without showing their forms. The Export/Import
/// toolbar takes its place where that is switched on.
void showWeightBar()
{
    if (sysvar.expimpbar)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
            QToolBar* weightbar = mainWindow->addToolBar("Export/Emport");
            weightbar->setObjectName("weightbar");
            weightbar->addAction("T", [] { reportingErrors([] { openForm(forms::export_, {true}); }); });
            weightbar->addSeparator();
            weightbar->addAction("C", [] { reportingErrors([] { openForm(forms::tmqimport, {true}); }); });
        }
    }
}

class Sardok final : public Edition {
public:
    QString name() const override { return "Sardok"; }
    bool isActive(const EditionChoice& choice) const override
    {
        return choice.program.startsWith("SARDOK", Qt::CaseInsensitive);
    }

private:
    void fill(Extensions& places) override { places.fill(places::toolbars, std::function<void()>(showWeightBar)); }
};

} // namespace

void registerSardok()
{
    registerEdition(std::make_unique<Sardok>());
}

} // namespace quendral
