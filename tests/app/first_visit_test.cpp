// The first visit that README.md describes, by keys, in the program's main window on the demo's dossier.

#include "app/window/workplace.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/weeg.h"
#include "support/app/app_test.h"
#include "ui/form/commands.h"
#include "ui/form/form_manager.h"
#include "weighing/demo/demo_weighings.h"

#include <QApplication>
#include <QTest>

namespace quendral {
namespace {

// Logs in without permissions and reads the languages and the system settings before the weighings
// are added, so that there are three for the list to show.
struct FirstVisit : AppTest {
    FirstVisit() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.user = appl.username = "DEMO";
        appl.progname = "quendral";
        loadLanguages();
        LeesSysteem();
        appl.initdos();
        addDemoWeighings(3);
    }
};

TEST_F(FirstVisit, TheConsultationOpensOnTheListAndEnterOpensTheNewestWeighing)
{
    std::optional<Workplace> workplace;
    MainWindow& window = workplace.emplace([] {}).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    runAction("weeg_consultatie");
    const FormDriver list = opened("weeg_consultatie");
    ASSERT_TRUE(list.isOpen());
    // Return below goes to whichever widget has the focus, so the list has to have it for the key
    // to open a weighing.
    EXPECT_EQ(list.focus(), "browseWegingen");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Cursor<Weeg> newest;
    // The newest weighing is the one with the highest wg_nr, so in descending order it comes
    // first.
    newest.orderBy({descending(&Weeg::wg_nr)});
    ASSERT_TRUE(newest.first());
    const std::vector<tmqform*> shown = FormManager::instance().forms();
    // The list stays open under the weighing, and the form opened last stands at the back.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FormDriver(*shown.back()).text("wg_nr"), (*newest).wg_nr);
}

} // namespace
} // namespace quendral
