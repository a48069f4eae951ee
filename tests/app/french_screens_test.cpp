#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/editions/edition.h"
#include "lib/interaction/forms.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/cursor.h"
#include "platform/io/ports/pseudo_terminal.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "support/app/app_test.h"
#include "support/app/demo_programs.h"
#include "support/ui/shown_texts.h"
#include "ui/form/commands.h"
#include "ui/form/form_manager.h"
#include "ui/form/form_registry.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/form_names.h"

#include <QFile>
#include <QTest>

#include <array>
#include <functional>

namespace quendral {
namespace {

/// The commands of the menu that only open a screen; the others act on the dossier or end the program. The stations
/// are opened once, before the walk, and stay open beside it as in the program.
const QStringList screenCommands{"weeg_consultatie", "weeg_fiche", "tmqpql", "kalmurentanks"};

QString nameOf(const QString& action)
{
    return action.section(u'(', 0, 0).trimmed().toLower();
}

/// The French program on the demo's dossier, as its user finds it once logged in.
struct FrenchScreens : AppTest, ::testing::WithParamInterface<Program> {
    FrenchScreens() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.user = appl.username = "DEMO";
        appl.progname = "quendral";
        loadLanguages();
        LeesSysteem();
        appl.taal = "F";
        appl.initdos();
        addDemoWeighings(3);
    }

    /// Looks at every form that is open but for those of `before`.
    void lookAtOpenForms(const QString& where, const std::vector<tmqform*>& before = {})
    {
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) != before.end())
                continue;
            ++m_looked;
            for (const QString& text : shownInDutch(*form))
                m_found << where + " / " + form->name() + ": " + text;
        }
    }

    /// Opens what the entry and those under it open, looks at it and closes it again.
    void walk(const MenuEntry& entry, const QString& path)
    {
        const QString where = path.isEmpty() ? entry.caption : path + ", " + entry.caption;
        if (!entry.condition.holds())
            return;
        for (const MenuEntry& below : entry.entries)
            walk(below, where);
        const QString name = nameOf(entry.action);
        if (name.isEmpty() || (!isFormRegistered(FormRef::fromData(name)) && !screenCommands.contains(name)))
            return;
        lookAt(where, [&] { runAction(entry.action); });
    }

    /// Looks at what `open` opens, with the dialogs on its way, and closes it again.
    void lookAt(const QString& where, const std::function<void()>& open)
    {
        m_where = where;
        const std::vector<tmqform*> before = FormManager::instance().forms();
        try {
            open();
            QCoreApplication::processEvents();
        } catch (const std::exception&) {
            // What does not open on this dossier shows nothing.
        }
        lookAtOpenForms(where, before);
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) == before.end())
                FormDriver(*form).close();
        }
        for (const QString& text : inDutch(user.messages + user.captions + user.notices))
            m_found << where + " / a message: " + text;
        user.forget();
        takeUntranslated();
    }

    /// The operator's weighing screen as the first station opens it: for a first weighing, and for the second of a
    /// truck that the demo left on the site.
    void lookAtWeighingScreen()
    {
        FormRef screen = editionForm(FormRole::Screen);
        if (!screen || !isFormRegistered(screen))
            screen = forms::weeg;
        QString open;
        for (const Weeg& wg : Cursor(Weeg::nummer).prefix(Key(QString(WeegStatus::Open)))) {
            open = wg.wg_code;
            break;
        }
        ASSERT_FALSE(open.isEmpty()) << "The demo left no truck on the site";
        const int looked = m_looked;
        lookAt("The weighing screen, a first weighing", [&] { openForm(screen, {true, 1}); });
        lookAt("The weighing screen, a second weighing", [&] { openForm(screen, {false, 1, open}); });
        EXPECT_GE(m_looked, looked + 2) << "The weighing screen did not open";
    }

    QStringList m_found;
    QString m_where; ///< the menu entry being walked
    int m_looked = 0;
};

TEST_P(FrenchScreens, ShowNoDutchTextThatHasItsFrench)
{
    GetParam().choose();
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());

    std::optional<Workplace> workplace;
    MainWindow& window = workplace.emplace([] {}).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // At the smallest screen, where the toolbars show all they hold.
    window.resize(1366, 768);
    clock.advance(1s);
    // As the start shows its status lines once the window is there.
    appl.initdos();
    // A dialog is looked at and closed, whichever opens.
    setModalStandIn([this](tmqform& dialog) {
        QCoreApplication::processEvents();
        ++m_looked;
        for (const QString& text : shownInDutch(dialog))
            m_found << m_where + " / " + dialog.name() + ": " + text;
        dialog.nvexit();
    });
    if (GetParam().weighbridges) {
        runAction("weighbridges");
        QCoreApplication::processEvents();
    }
    for (const QString& text : shownInDutch(window))
        m_found << "The main window: " + text;
    lookAtOpenForms("The stations");
    if (GetParam().weighbridges)
        EXPECT_GT(m_looked, 3) << "The stations did not open";

    if (GetParam().weighbridges)
        lookAtWeighingScreen();

    const MenuDefinition menu = MenuDefinition::shipped();
    for (const MenuEntry& group : menu.groups())
        walk(group, {});
    EXPECT_GT(m_looked, 120) << "The walk missed most screens";
    EXPECT_EQ(m_found, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Programs, FrenchScreens, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quendral
