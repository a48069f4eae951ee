// A driver's list of customers at the kiosk, from a large customer file.

#include "devices/forms/touch_choice.h"
#include "figures.h"
#include "lib/text/text.h"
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

#include <sqlite3.h>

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

/// The captions of the keys that a painted page shows, in their order.
QStringList shownKeys(const QWidget& window)
{
    QStringList captions;
    for (int place = 1;; ++place) {
        const auto* frame = window.findChild<QWidget*>("btKey" + QString::number(place));
        const auto* key = frame ? frame->findChild<QPushButton*>() : nullptr;
        if (!key || !key->isVisible())
            return captions;
        captions << key->accessibleName().trimmed();
    }
}

/// The page of customers, painted: `shown` gets the captions of its keys.
void touchPage(QStringList& shown)
{
    auto page = std::make_unique<tmqtouchscreenipad>(customerButton.width(), customerButton.height());
    for (const KioskButton& customer : kioskCustomers(letters))
        page->addbutton(customer.caption, customer.code);
    page->makescreen("Selecteer een klant");
    // The page is modal: it is painted and closed from within its own wait.
    tmqform* form = page.get();
    QTimer::singleShot(0, [form, &shown] {
        paint(*form->window());
        shown = shownKeys(*form->window());
        form->nvexit();
    });
    showForm(std::move(page));
    QCoreApplication::processEvents();
}

/// The customers of the page as the twin reads them, on a connection of its own: the marked ones whose name begins
/// with the letters, by the index on the name, each caption its name and street, in the order of the captions.
QStringList bareCustomers(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection,
                           "select kl_nam, kl_str from klpx where kl_nam >= ?1 and kl_nam < ?2 and kl_touchdisplay "
                           "and not row_deleted order by kl_nam",
                           -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    const QByteArray from = letters.toUtf8(), to = from.left(from.size() - 1) + char(from.back() + 1);
    sqlite3_bind_text(statement, 1, from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, to.constData(), -1, SQLITE_STATIC);
    QStringList captions;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto text = [&](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))).trimmed();
        };
        captions << text(0) + " - " + text(1);
    }
    if (result != SQLITE_DONE)
        qFatal("%s", sqlite3_errmsg(connection));
    sqlite3_finalize(statement);
    std::ranges::stable_sort(captions);
    return captions;
}

/// The same page by hand: its customers read by bare SQL, and a grid of plain buttons for the first page of them.
void bareButtons(sqlite3* connection)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    int place = 0;
    for (const QString& caption : bareCustomers(connection)) {
        auto* button = new QPushButton(caption);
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
    TestDossier dossier;
    applyStyle();
    registerUi();
    addCustomers();
    sqlite3* connection = nullptr;
    if (sqlite3_open(qPrintable(dossier.database().location().address), &connection) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(connection));
    // Every round of the page painted the keys of the first customers.
    QStringList keys;
    bool everyRoundShowed = true;
    const double ratio = bench::ratio(bench::Side{.work =
                                                      [&] {
                                                          keys.clear();
                                                          touchPage(keys);
                                                          everyRoundShowed = everyRoundShowed && !keys.isEmpty();
                                                      }},
                                      bench::Side{.work = [&] { bareButtons(connection); }}, bench::steady);
    // Both sides show the same customers.
    QStringList shown;
    for (const KioskButton& customer : kioskCustomers(letters))
        shown << customer.caption;
    const QStringList byHand = bareCustomers(connection);
    if (shown.size() < 42 || shown != byHand)
        qFatal("The page and the buttons by hand have not the same customers");
    bool keysOfFirst = everyRoundShowed && keys.size() <= byHand.size();
    for (qsizetype place = 0; keysOfFirst && place < keys.size(); ++place)
        keysOfFirst = keys[place] == LowerHL(byHand[place]);
    if (!keysOfFirst)
        qFatal("The page did not show the keys of its first customers: %s", qPrintable(keys.join(", ")));
    sqlite3_close(connection);
    bench::report("touch_page_vs_widgets", ratio);
}

} // namespace quendral
