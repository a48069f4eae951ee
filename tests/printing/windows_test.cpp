/*
 * Drives print dialogs with the real preview and designer windows and checks what comes out:
 * printer jobs, a PDF, messages and window positions. A test first arms onWindow with what to do
 * in the coming window, then clicks in the form. A timer looks for the window while the click is
 * running, acts in it and rejects it, so that the click can return and the expectations can
 * follow. Arming after the click would leave a modal preview waiting.
 */
#include "printing/printing_test.h"

#include "platform/report/designer/designer.h"
#include "platform/report/preview/preview.h"
#include "support/ui/small_screen.h"

#include <QTimer>
#include <QToolBar>

namespace quendral {
namespace {

using testing::ElementsAre;

/// With the real preview and designer.
struct PrintWindows : PrintingTest {
    PrintWindows()
    {
        printDesktop.preview = PrintDesktop().preview;
        printDesktop.design = PrintDesktop().design;
    }

    template <class Window>
    static Window* shownWindow()
    {
        // Hidden windows may still be among the top-level widgets, so visibility is checked too.
        // Null means "not there yet" to the timer in onWindow.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
                return window;
        }
        return nullptr;
    }

    /// Acts in the next such window, and closes it.
    template <class Window>
    void onWindow(std::function<void(Window&)> act)
    {
        QObject::connect(&watch, &QTimer::timeout, [this, act] {
            if (Window* window = shownWindow<Window>()) {
                // Stopped before acting, so no further tick looks for the window while act
                // processes events of its own.
                watch.stop();
                act(*window);
                window->reject();
            }
        });
        watch.start(1);
    }

    QTimer watch;
};

TEST_F(PrintWindows, ThePreviewPrintsAndSavesWhatItShows)
{
    // The chosen name has a capital and no extension, yet the result is read from voorbeeld.pdf.
    user.files = {appl.path("Voorbeeld")};
    onWindow<ReportPreview>([](ReportPreview& preview) {
        for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == "Afdrukken op Laser" || action->text() == "Bewaren als PDF")
                action->trigger();
        }
    });
    open("cards").choose("TmqOptionGroup1", "Scherm").click("btOk");
    EXPECT_THAT(jobs(), ElementsAre("Laser/0 x1: AAA #1"));
    EXPECT_EQ(textOfPdf(appl.path("voorbeeld.pdf")).simplified(), "AAA #1");
}

/// Also on the smallest screen, where the preview has the desk's width: every command stays in its toolbar, none
/// behind the toolbar's extension, in either language.
TEST_F(PrintWindows, ThePreviewOpensOverTheDeskBesideTheDockAndNotOverTheBridges)
{
    for (const QSize size : {SmallScreen::screen, QSize(1024, 768)}) {
        for (const char* taal : {"N", "F"}) {
            SCOPED_TRACE(qPrintable(QString("%1x%2 in %3").arg(size.width()).arg(size.height()).arg(taal)));
            appl.taal = taal;
            const SmallScreen screen(size);
            // Both are filled while the preview is open, because it is closed by the time the
            // click returns. If no preview came, place stays empty and the assertion below ends
            // the test.
            QRect place;
            QStringList hidden;
            onWindow<ReportPreview>([&](ReportPreview& preview) {
                place = preview.frameGeometry();
                const auto& tools = *preview.findChild<QToolBar*>();
                for (QAction* action : tools.actions()) {
                    // QToolBar hides the widget of an action that does not fit and offers it
                    // behind the extension, so an invisible widget is a command out of sight.
                    if (!action->isSeparator() && !tools.widgetForAction(action)->isVisible())
                        hidden << action->text();
                }
            });
            // The conversion to std::string compares the text; two char pointers would compare
            // addresses.
            open("cards").choose("TmqOptionGroup1", taal == std::string("N") ? "Scherm" : "Écran").click("btOk");
            ASSERT_FALSE(place.isEmpty());
            EXPECT_FALSE(place.intersects(screen.dock())) << place.x() << ',' << place.y();
            EXPECT_TRUE(screen.desk().contains(place))
                << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height();
            EXPECT_EQ(hidden, QStringList()) << "behind the extension of the toolbar, in " << place.width();
            closeAllForms();
        }
    }
}

TEST_F(PrintWindows, APrintFromThePreviewThatFailsIsAMessage)
{
    // The message must contain this same name, Weg.
    storePrinterChoice("FAK", {"Weg"});
    onWindow<ReportPreview>([](ReportPreview& preview) { preview.findChild<QAction*>("document-print")->trigger(); });
    open("cards").choose("TmqOptionGroup1", "Scherm").click("btOk");
    EXPECT_THAT(user.messages.join(' ').toStdString(), testing::HasSubstr("Weg"));
}

TEST_F(PrintWindows, AListsPreviewCanOutliveItsDialog)
{
    // Not modal, so the click returns with the preview still open and no onWindow is needed.
    sysvar.__print_preview_xfx_modal = false;
    const FormDriver form = open("vehicles");
    form.choose("TmqOptionGroup1", "Scherm").click("btOk");
    EXPECT_FALSE(form.isOpen());
    ASSERT_TRUE(shownWindow<ReportPreview>());
    // Top-level widgets are shared by the whole process: left open, this preview could be found by
    // a later test.
    delete shownWindow<ReportPreview>();
}

TEST_F(PrintWindows, ANewReportIsListedAtOnce)
{
    // Nothing to do in the designer, but the handler is still needed to close it.
    onWindow<ReportDesigner>([](ReportDesigner&) {});
    const FormDriver form = open("editrap");
    form.enter("selrapnew", "bon").click("Aanmaken");
    EXPECT_THAT(form.choices("selrapuser"), testing::Contains("bon.report"));
    EXPECT_THAT(user.messages, ElementsAre());
}

} // namespace
} // namespace quendral
