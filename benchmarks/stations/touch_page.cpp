// A driver's list of customers at the kiosk, from a large customer file.

#include "devices/forms/touch_choice.h"
#include "figures.h"
#include "lib/text/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/klpx.h"
#include "stations/kiosk/kiosk_choices.h"
#include "support/lib/test_dossier.h"
#include "ui/forms.h"
#include "ui/register_ui.h"
#include "ui/style/style.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTimer>

namespace quendral {
namespace {

constexpr int customerCount = 50'000;
constexpr QSize customerButton(160, 80);
const QString letters = "KR";

/// Names that begin with every pair of letters, about as many for each.
void addCustomers()
{
    runTransaction([] {
        for (int n = 0; n < customerCount; ++n) {
            Klpx customer;
            customer.kl_cod = NullLead(n + 1, 6);
            customer.kl_nam =
                QString(QChar(u'A' + n % 26)) + QChar(u'A' + n / 26 % 26) + " TRANSPORT " + QString::number(n);
            customer.kl_str = "KERKSTRAAT " + QString::number(n % 200);
            customer.kl_touchdisplay = true;
            insert(customer);
        }
    });
}

void paint(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

void touchPage()
{
    auto page = std::make_unique<tmqtouchscreenipad>(customerButton.width(), customerButton.height());
    for (const KioskButton& customer : kioskCustomers(letters))
        page->addbutton(customer.caption, customer.code);
    page->makescreen("Selecteer een klant");
    // The page is modal: it is painted and closed from within its own wait.
    tmqform* shown = page.get();
    QTimer::singleShot(0, [shown] {
        paint(*shown->window());
        shown->nvexit();
    });
    showForm(std::move(page));
    QCoreApplication::processEvents();
}

void bareButtons()
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    int place = 0;
    for (const Klpx& customer : Cursor(Klpx::naam).prefix(letters).where(col(&Klpx::kl_touchdisplay) == true).all()) {
        auto* button = new QPushButton(customer.kl_nam.trimmed() + " - " + customer.kl_str.trimmed());
        button->setFixedSize(customerButton);
        grid->addWidget(button, place / 6, place % 6);
        if (++place == 42)
            break;
    }
    window.show();
    paint(window);
    window.hide();
    QCoreApplication::processEvents();
}

} // namespace

FIGURE(touch_page_vs_widgets)
{
    const TestDossier dossier;
    applyStyle();
    registerUi();
    addCustomers();
    bench::report("touch_page_vs_widgets", bench::ratio(touchPage, bareButtons, 15));
}

} // namespace quendral
