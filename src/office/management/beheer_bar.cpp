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
    /// The document buttons and the chart of accounts keep their Dutch tip in every language.
    bool translates = true;
};

/// The tip as the bar shows it: the Dutch text keeps its trailing blank.
QString toolTipOf(const BarButton& button)
{
    if (!button.translates)
        return button.toolTip;
    const QString text = translated(button.toolTip.trimmed());
    return text == button.toolTip.trimmed() ? button.toolTip : text;
}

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
        appl.boek ? BarButton{"cmdArtikels", "view-financial-list", "Rekeningplan", {}, &forms::impu, false}
                  : BarButton{"cmdArtikels", "package", "Beheer artikels", {}, &forms::artikels}};
    std::vector<std::vector<BarButton>> groups{masterData};
    if (!appl.boek)
        groups.push_back(
            {{"cmdOrders", "view-task", "orders", {}, &forms::order, false},
             {"cmdLeveringsbons", "document-send", "Leveringsbons", {}, &forms::levbon, false},
             {"cmdFacturen", "document-print", "Facturen", {.documentKind = "F"}, &forms::factuur, false}});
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
                themeIcon(button.icon), toolTipOf(button).trimmed(),
                [form = *button.form, target = button.target] { reportingErrors([&] { DoForm(form, target); }); });
            action->setObjectName(button.name);
            action->setToolTip(toolTipOf(button));
        }
    }
    bar->addSeparator();
    const BarButton exitButton{.name = "cmdAfsluiten", .toolTip = "Afsluiten programma "};
    QAction* exit = bar->addAction(themeIcon("application-exit"), toolTipOf(exitButton).trimmed(), [main] {
        // Closing the program under a preview would take the preview with it.
        if (!ReportPreview::isAnyOpen())
            main->close();
    });
    exit->setObjectName(exitButton.name);
    exit->setToolTip(toolTipOf(exitButton));
    bar->show();
}

void registerBeheerBar()
{
    registerCommand("tmqbeheer", showBeheerBar);
}

} // namespace quendral
