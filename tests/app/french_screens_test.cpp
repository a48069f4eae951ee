#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/io/ports/pseudo_terminal.h"
#include "support/app/app_test.h"
#include "support/ui/shown_texts.h"
#include "ui/form/commands.h"
#include "ui/form/form_manager.h"
#include "ui/form/form_registry.h"
#include "weighing/demo/demo_weighings.h"

#include <QFile>
#include <QTest>

#include <array>

namespace quendral {
namespace {

/// The commands of the menu that only open a screen; the others act on the dossier or end the program. The stations
/// are opened once, before the walk, and stay open beside it as in the program.
const QStringList screenCommands{"weeg_consultatie"};

QString nameOf(const QString& action)
{
    return action.section(u'(', 0, 0).trimmed().toLower();
}

/// The French program on the demo's dossier, as its user finds it once logged in.
struct FrenchScreens : AppTest {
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
        m_where = where;
        const std::vector<tmqform*> before = FormManager::instance().forms();
        try {
            runAction(entry.action);
            QCoreApplication::processEvents();
        } catch (const std::exception&) {
            // What does not open on this dossier shows nothing.
        }
        lookAtOpenForms(where, before);
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) == before.end())
                FormDriver(*form).close();
        }
        user.messages.clear();
        takeUntranslated();
    }

    QStringList m_found;
    QString m_where; ///< the menu entry being walked
    int m_looked = 0;
};

TEST_F(FrenchScreens, ShowNoDutchTextThatHasItsFrench)
{
    // The demo's devices on lines that nobody answers, and at addresses where nobody listens: its stations off-line.
    std::array<PseudoTerminal, 4> lines;
    QByteArray ports;
    for (size_t n = 0; n < lines.size(); ++n) {
        lines[n].open();
        ports += QString("COM%1=%2\n").arg(n + 1).arg(lines[n].device()).toUtf8();
    }
    ports += "INDICATOR2=127.0.0.1:1\nTAGREADER1=127.0.0.1:1\nBADGETCP4=127.0.0.1:1\n";
    QFile file(resolvePath("ports.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ports) == ports.size());
    file.close();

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
    runAction("weighbridges");
    QCoreApplication::processEvents();
    for (const QString& text : shownInDutch(window))
        m_found << "The main window: " + text;
    lookAtOpenForms("The stations");
    EXPECT_GT(m_looked, 3) << "The stations did not open";

    const MenuDefinition menu = MenuDefinition::shipped();
    for (const MenuEntry& group : menu.groups())
        walk(group, {});
    EXPECT_GT(m_looked, 120) << "The walk missed most screens";
    EXPECT_EQ(m_found, QStringList());
}

} // namespace
} // namespace quendral
