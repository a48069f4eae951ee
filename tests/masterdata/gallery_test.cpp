#include "masterdata/products/product_places.h"
#include "support/lib/test_edition.h"
#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/data_form_keys.h"

#include <QApplication>
#include <QTabWidget>

namespace quendral {
namespace {

struct MasterdataGallery : MasterdataTest {
    MasterdataGallery() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(MasterdataGallery, ShowsEveryForm)
{
    // With the pages that editions add.
    const ScopedEdition grain{"Olvaq",
                              [](Extensions& places) { ScopedEdition::put(places, places::productStockPage, true); }};
    sysvar.weeg_versie = "olvaq";
    sysvar.klantprijzen = true;
    sysvar.newinstprt = true;
    showGallery(frameworkForms);
}

/// On the smallest screen that the program serves, the customer searches show their list and the row below it
/// without scrolling sideways, in either language: the list scrolls inside, and the customer's note narrows.
TEST_F(MasterdataGallery, TheCustomerSearchesFitTheSmallestScreen)
{
    showGalleryOn("1024x768", "serklt,tmqzoekklant", frameworkForms);
}

TEST_F(MasterdataGallery, PrintsEveryList)
{
    EXPECT_EQ(showListsInGallery(frameworkForms), QStringList());
}

/// Where each visible widget of the current page stands, by its path, in the window.
QMap<QString, QRect> placesOf(QWidget* window)
{
    QMap<QString, QRect> places;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty())
            continue;
        QString path;
        for (QWidget* at = widget; at && at != window; at = at->parentWidget())
            path.prepend('/' + at->objectName());
        places.insert(path, QRect(widget->mapTo(window, QPoint()), widget->size()));
    }
    return places;
}

/// The places on every page.
QMap<QString, QRect> placesOnAllPages(QWidget* window)
{
    QMap<QString, QRect> places = placesOf(window);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            const QMap<QString, QRect> more = placesOf(window);
            for (auto place = more.begin(); place != more.end(); ++place)
                places.insert(place.key(), place.value());
        }
        pages->setCurrentIndex(0);
    }
    return places;
}

TEST_F(MasterdataGallery, CustomerFormsStayPutBetweenBrowseAndEdit)
{
    for (const char* name : {"klweeg", "klanten"}) {
        const FormDriver form = open(name, {"000001"});
        QApplication::processEvents();
        const QSize browsingSize = form.form().window()->size();
        const QMap<QString, QRect> browsing = placesOnAllPages(form.form().window());
        form.press(keys::edit);
        QApplication::processEvents();
        const QMap<QString, QRect> editing = placesOnAllPages(form.form().window());
        EXPECT_EQ(form.form().window()->size(), browsingSize) << name;
        for (auto place = browsing.begin(); place != browsing.end(); ++place) {
            if (editing.contains(place.key()))
                EXPECT_EQ(editing[place.key()], place.value()) << name << ' ' << qPrintable(place.key());
        }
        form.press(keys::undo);

        // A new customer: first its number alone, then all its pages.
        const QMap<QString, QRect> before = placesOf(form.form().window());
        form.press(keys::create);
        QApplication::processEvents();
        EXPECT_EQ(form.form().window()->size(), browsingSize) << name << " new";
        const QMap<QString, QRect> keyEntry = placesOf(form.form().window());
        for (auto place = keyEntry.begin(); place != keyEntry.end(); ++place) {
            if (before.contains(place.key()))
                EXPECT_EQ(before[place.key()], place.value()) << name << " new " << qPrintable(place.key());
        }
        user.answers = {Answer::Yes};
        form.press(keys::undo);
    }
}

} // namespace
} // namespace quendral
