/*
 * Joins the grain edition to the program. registerOlvaq() hands over an Edition object and
 * registers the forms and searches, while the object's fill() puts the weighing screen, a toolbar,
 * the stock page and a handler for taken-over weighings into the program's extension places. The
 * toolbar opens that same weighing screen, so the form must be registered by the time its button
 * is pressed.
 */
#include "editions/olvaq/register_olvaq.h"

#include "editions/olvaq/form_names.h"
#include "lib/editions/places.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "masterdata/products/product_places.h"
#include "platform/db/data.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/weeg.h"
#include "ui/form/commands.h"
#include "ui/style/style.h"
#include "weighing/screen/tmqweeg.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

/// The edition's toolbar. Its button makes a delivery note (leveringsbon) without a weighing.
void showOlvaqToolbar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Other top-level widgets have no toolbar area. A main window made after this call gets no
        // bar from it.
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
            QToolBar* olvaqtoolbar = mainWindow->addToolBar("Toolbar1");
            olvaqtoolbar->setObjectName("olvaqtoolbar");
            olvaqtoolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            olvaqtoolbar->addAction(themeIcon("document-new"), translated("Leveringsbon"), [] {
                // Qt does not support exceptions that leave a slot, so errors are dealt with
                // inside the handler.
                reportingErrors([] { openForm(forms::olvaq_weeg_uitvoeren, {true, pickUpIndicator}); });
            });
        }
    }
}

class Olvaq final : public Edition {
public:
    QString name() const override { return "Olvaq"; }
    QString offeredAs() const override { return "Olvaq"; }

private:
    void fill(Extensions& places) override
    {
        places.form(FormRole::Screen, forms::olvaq_weeg_uitvoeren);
        places.fill(places::toolbars, std::function<void()>(showOlvaqToolbar));
        places.fill(places::productStockPage, true);
        // A weighing of the buffer gets its row of grain values, blank, as it comes into the weighings.
        places.fill(places::takenOverWeighing, std::function<void(const Weeg&)>([](const Weeg& wg) {
                        // The export later looks this row up by the weighing's code.
                        Olvaq_weeg_orders row;
                        row.copyFrom(wg);
                        insert(row);
                    }));
    }
};

} // namespace

void registerOlvaq()
{
    registerEdition(std::make_unique<Olvaq>());
    registerOlvaqForms();
    registerOlvaqScreen();
}

} // namespace quendral
