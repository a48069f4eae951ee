#include "editions/routines/register_routines.h"
#include "editions/sardok/register_sardok.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/editions/places.h"
#include "lib/settings/sysvar.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "ui/form/commands.h"
#include "weighing/register_weighing.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace quendral {
namespace {

struct ToolbarTest : FormTest {
    ToolbarTest()
    {
        clearEditions();
        registerWeighing();
        registerStations();
        registerRoutines();
        registerSardok();
        window.show();
    }
    ~ToolbarTest() override
    {
        clearEditions();
        appl.progname.clear();
    }

    QStringList actions(const QString& bar) const
    {
        QStringList texts;
        if (const auto* found = window.findChild<QToolBar*>(bar)) {
            for (const QAction* action : found->actions())
                texts << (action->isSeparator() ? "|" : action->text());
        }
        return texts;
    }

    void startUp() const
    {
        for (const auto* toolbar : extensions(places::toolbars))
            (*toolbar)();
    }

    QMainWindow window;
};

TEST_F(ToolbarTest, TheProgramsNameBringsTheExportAndImportBarUnlessTheExchangeBarTakesItsPlace)
{
    appl.progname = "sardok";
    startUp();
    EXPECT_EQ(actions("weightbar"), QStringList({"T", "|", "C"}));

    delete window.findChild<QToolBar*>("weightbar");
    sysvar.expimpbar = true;
    startUp();
    EXPECT_EQ(actions("weightbar"), QStringList());
}

TEST_F(ToolbarTest, TheWeighingDataBarOpensTheCardsAndTheConsultation)
{
    runAction("tmqpql");
    EXPECT_EQ(actions("tmqpql"), QStringList({"weging", "|", "weegfiches", "|", "consultatie"}));
    for (QAction* action : window.findChild<QToolBar*>("tmqpql")->actions()) {
        if (action->objectName() == "Command2")
            action->trigger();
    }
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_TRUE(opened("weeg_weeg_fiche").isOpen());
}

} // namespace
} // namespace quendral
