#include "office/management/beheer_bar.h"

#include "invoicing/form_names.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/translation/translation.h"
#include "masterdata/form_names.h"
#include "platform/report/preview/preview.h"
#include "ui/form/commands.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

struct BarButton {
    QString name;
    const char* icon;
    QString toolTip;
    FormTarget target = {};
    const FormRef* form = nullptr;
};

QMainWindow* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(window))
            return main;
    return nullptr;
}

/// The buttons in their order; those of the documents stay out in bookkeeping mode.
std::vector<std::vector<BarButton>> buttonGroups()
{
    std::vector<BarButton> masterData{
        {"cmdParameters", "configure", "Beheer basisparameters", {}, &forms::paramet},
        {"cmdKlanten", "user-identity", "Beheer klanten ", {}, &forms::klanten},
        {"cmdLeveranciers", "office-address-book", "Beheer leveranciers ", {}, &forms::leveran},
        appl.boek ? BarButton{"cmdArtikels", "view-financial-list", "Rekeningplan", {}, &forms::impu}
                  : BarButton{"cmdArtikels", "package", "Beheer artikels", {}, &forms::artikels}};
    std::vector<std::vector<BarButton>> groups{masterData};
    if (!appl.boek)
        groups.push_back({{"cmdOrders", "view-task", "orders", {}, &forms::order},
                          {"cmdLeveringsbons", "document-send", "Leveringsbons", {}, &forms::levbon},
                          {"cmdFacturen", "document-print", "Facturen", {.documentKind = "F"}, &forms::factuur}});
    return groups;
}

} // namespace

void showBeheerBar()
{
    QMainWindow* main = mainWindow();
    if (!main || main->findChild<QToolBar*>("BeheerBar"))
        return;
    auto* bar = new QToolBar(translated("Beheer"), main);
    bar->setObjectName("BeheerBar");
    bar->setFloatable(false);
    main->addToolBar(Qt::TopToolBarArea, bar);
    for (const auto& group : buttonGroups()) {
        bar->addSeparator();
        for (const BarButton& button : group) {
            // A form that this program does not hold gets no button.
            if (!isFormRegistered(*button.form))
                continue;
            QAction* action = bar->addAction(
                themeIcon(button.icon), translated(button.toolTip.trimmed()),
                [form = *button.form, target = button.target] { reportingErrors([&] { DoForm(form, target); }); });
            action->setObjectName(button.name);
            action->setToolTip(translated(button.toolTip.trimmed()));
        }
    }
    bar->addSeparator();
    QAction* exit = bar->addAction(themeIcon("application-exit"), translated("Afsluiten programma"), [main] {
        // Closing the program under a preview would take the preview with it.
        if (!ReportPreview::isAnyOpen())
            main->close();
    });
    exit->setObjectName("cmdAfsluiten");
    bar->show();
}

void registerBeheerBar()
{
    registerCommand("tmqbeheer", showBeheerBar);
}

} // namespace quendral
