/*
 * Checks how forms are registered by name, opened, moved between and closed, first without a main
 * window and then inside a QMdiArea that the test sets as host. The fixture registers one class,
 * Screen, under two names, and the argument given at opening decides whether it opens, refuses or
 * throws. Tests that bring their own host close the forms before that host goes out of scope.
 */
#include "platform/base/error.h"
#include "support/ui/form_test.h"
#include "ui/form/dock.h"
#include "ui/form/dock_host.h"
#include "ui/form_names.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace quendral {
namespace {

/// Refuses to open on "nee", and fails to on "fout".
class Screen final : public tmqform {
public:
    Screen() { windowing.closetoexit = windowing.borderstyle_sizeable = true; }

    // Public, as the tests read it to see what was typed or passed as a code.
    QString text;

private:
    Layout layout() override
    {
        // The form closes first and then waits for the dialog, after which its own member is
        // written. The form therefore has to stay alive until this action returns.
        const auto closeThenAsk = [this] {
            nvexit();
            text = runForm(forms::tmqinputbox).text();
        };
        return Column{field("Tekst", text), button("Sluit en vraag", closeThenAsk)};
    }
    // Three outcomes for the first argument: "fout" throws, "nee" returns false and anything else
    // opens the form, including no argument at all.
    bool initvar() override
    {
        if (parameter(1) == Value("fout"))
            throw Error("Geen tabel");
        return parameter(1) != Value("nee");
    }
    // Receives the code given to DoForm, which makes the move visible in the field.
    void goTo(const QString& code, bool) override { text = code; }
};

struct RegistryTest : FormTest {
    RegistryTest()
    {
        registerForm<Screen>(FormRef{u"Een"});
        registerForm<Screen>(FormRef{u"twee"});
    }
};

TEST_F(RegistryTest, DoFormOpensAFormOnceAndThenMovesIt)
{
    DoForm(FormRef{u"EEN"});
    DoForm(FormRef{u"twee"});
    DoForm(FormRef{u"een"}, {.code = "000012"});
    // Three calls but two forms: "EEN" and "een" are the same name, so the third call brings the
    // first form forward and hands it the code.
    EXPECT_EQ(openForms().size(), 2u);
    EXPECT_EQ(activeForm()->name(), "een");
    EXPECT_EQ(opened("een").text("Tekst"), "000012");
    opened("een").close();
    EXPECT_EQ(activeForm()->name(), "twee");
    EXPECT_THROW(DoForm(FormRef{u"drie"}), Error);
}

TEST_F(RegistryTest, AFormIsKnownByItsNameInAnyCaseFromTheMomentItIsRegisteredUntilTheRegistryIsCleared)
{
    for (const char* name : {"Een", "EEN", " een "})
        EXPECT_TRUE(isFormRegistered(FormRef::fromData(name))) << name;
    // Both spellings are asked before the name exists, so that an earlier no cannot stand in the
    // way of the yes after registration.
    EXPECT_FALSE(isFormRegistered(FormRef{u"drie"}));
    EXPECT_FALSE(isFormRegistered(FormRef{u"Drie"}));
    registerForm<Screen>(FormRef{u"DRIE"});
    EXPECT_TRUE(isFormRegistered(FormRef{u"drie"}));
    EXPECT_TRUE(isFormRegistered(FormRef{u"Drie"}));
    clearFormRegistry();
    EXPECT_FALSE(isFormRegistered(FormRef{u"drie"}));
    EXPECT_FALSE(isFormRegistered(FormRef{u"Een"}));
}

/// An edition's own form in the place of the core's.
class EditionScreen final : public tmqform {
    Layout layout() override { return Column{heading("Editie")}; }
};

struct TestEdition : EditionForms {
    static void registerForms() { replaceForm<EditionScreen>(FormRef{u"een"}); }
    static void registerUnknown() { replaceForm<EditionScreen>(FormRef{u"drie"}); }
};

TEST_F(RegistryTest, ANameIsTakenOnceAndOnlyAnEditionReplacesItsForm)
{
    // Case and the trailing blank do not count, so this is the name that the fixture already took
    // as "Een".
    EXPECT_THROW(registerForm<Screen>(FormRef{u"EEN "}), std::logic_error);
    EXPECT_THROW(registerForm<Screen>(FormRef{}), std::logic_error);
    // Replacing needs a form that is already registered, and the failed attempt must not leave the
    // name behind.
    EXPECT_THROW(TestEdition::registerUnknown(), std::logic_error);
    EXPECT_FALSE(isFormRegistered(FormRef{u"drie"}));

    TestEdition::registerForms();
    // The created form lives until the end of the statement, so its pointer is only compared with
    // null and not kept.
    EXPECT_NE(dynamic_cast<EditionScreen*>(createForm(FormRef{u"Een"}).get()), nullptr);
    EXPECT_NE(dynamic_cast<Screen*>(createForm(FormRef{u"twee"}).get()), nullptr);
}

TEST_F(RegistryTest, OnlyFormsThatOpenedCountAsOpenScreens)
{
    // "nee" is turned away silently, "fout" gives the one error message without an exception
    // reaching the test, and "ja" is the one screen that counts.
    for (const char* argument : {"nee", "fout", "ja"})
        openForm(FormRef{u"een"}, {argument});
    EXPECT_EQ(appl.openscreens, 1);
    EXPECT_EQ(user.kinds, QList{MessageKind::Error});
    closeAllForms();
    EXPECT_EQ(appl.openscreens, 0);
}

TEST_F(RegistryTest, AFormOutlivesTheActionThatClosesIt)
{
    openForm(FormRef{u"een"});
    // A QPointer turns null when its widget is deleted, which makes it a witness of how long the
    // window lives.
    const QPointer<QWidget> window = opened("een").form().window();
    onDialog("tmqinputbox", [&](const FormDriver& box) {
        box.type("x\n");
        EXPECT_TRUE(window);
    });
    opened("een").click("Sluit en vraag");
    // The action has returned by now; once pending events are handled the window must be gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window);
}

TEST_F(RegistryTest, TheSizeIsRememberedPerWorkstation)
{
    const FormDriver first = open("een");
    const QSize designed = first.form().window()->size();
    first.form().window()->resize(600, 400);
    first.close();
    EXPECT_EQ(open("een").form().window()->size(), QSize(600, 400));
    // The same class under another name still opens at its designed size, so the size is kept by
    // form name.
    EXPECT_EQ(open("twee").form().window()->size(), designed);
}

TEST_F(RegistryTest, AModalFormWaitsInAnEventLoopInWhichTimersRun)
{
    setModalStandIn({});
    // Set before runForm(), which does not return until the dialog is answered; the timer can fire
    // only if that wait runs an event loop.
    QTimer::singleShot(0, [this] {
        EXPECT_EQ(QApplication::activeModalWidget(), activeForm()->window());
        opened("tmqinputbox").type("zand\n");
    });
    EXPECT_EQ(runForm(forms::tmqinputbox), Value("zand"));
    EXPECT_EQ(activeForm(), nullptr);
}

TEST_F(RegistryTest, AFormOpensWhollyInsideTheMainWindow)
{
    QMdiArea host;
    host.setFixedSize(500, 300);
    host.show();
    setFormHost(&host);
    Screen small, large;
    // Higher than the host's 300 pixels, so the preferred size has to give way.
    large.windowing.preferredSize = {480, 400};
    for (Screen* form : {&small, &large}) {
        showWithoutWaiting(*form);
        EXPECT_TRUE(host.rect().contains(form->outerWindow()->geometry()));
    }
    // The forms and their host are local objects, so the forms are taken off the host before
    // either is destroyed.
    closeAllForms();
}

TEST_F(RegistryTest, FormsOpenBesideAStandingWindowAndBelowEachOthersTitle)
{
    QMdiArea host;
    host.setFixedSize(1200, 600);
    host.show();
    setFormHost(&host);
    Screen station, first, second;
    // Not being closable is what makes this one the standing window beside which the others open.
    station.windowing.closable = false;
    for (Screen* form : {&station, &first, &second})
        showWithoutWaiting(*form);
    EXPECT_EQ(first.outerWindow()->pos(), QPoint(station.outerWindow()->width(), 0));
    // The first form starts at the top of the host, so the y of its inner window is the height of
    // its frame and title. The second opens at just that height and leaves the title in sight.
    EXPECT_EQ(second.outerWindow()->y(), first.window()->y());
    closeAllForms();
}

TEST_F(RegistryTest, FormsWorkInsideTheMainWindow)
{
    QMainWindow main;
    auto* host = new QMdiArea;
    main.setCentralWidget(host);
    main.resize(900, 500);
    main.show();
    setFormHost(host);
    QStringList active;
    watchActiveForm(&main, [&] { active << (activeForm() ? activeForm()->name() : "none"); });

    DoForm(FormRef{u"een"});
    const FormDriver een = opened("een");
    // Left without Enter: the unfinished text must survive the visit to the other form, so that
    // "weg" completes it to "halfweg".
    een.type("half");
    DoForm(FormRef{u"twee"});
    const FormDriver twee = opened("twee");
    EXPECT_EQ(twee.form().window()->window(), &main);
    EXPECT_EQ(twee.type("ander\n").as<Screen>().text, "ander");
    twee.form().outerWindow()->close();
    EXPECT_EQ(active.last(), "een");
    EXPECT_EQ(een.type("weg\n").as<Screen>().text, "halfweg");
    EXPECT_EQ(host->subWindowList().size(), 1);

    een.form().windowing.closable = false;
    // A request to close is refused now, while closeAllForms() below still closes the form.
    een.form().outerWindow()->close();
    EXPECT_TRUE(een.isOpen());
    closeAllForms();
    EXPECT_EQ(active.last(), "none");
    EXPECT_THAT(host->subWindowList(), testing::IsEmpty());
}

/// Each workspace still takes the keys that go from window to window, and the program's activation, from wherever
/// they come, while it looks at no other event of the program.
TEST_F(RegistryTest, CtrlTabGoesBackToTheFormBeforeAndTheDeskFollowsTheProgramsActivation)
{
    QMainWindow main;
    auto* host = new QMdiArea;
    main.setCentralWidget(host);
    auto* dock = new DockHost;
    dock->setParent(&main);
    main.resize(900, 500);
    main.show();
    main.activateWindow();
    setFormHost(host);
    setDockHost(dock);
    DoForm(FormRef{u"een"});
    DoForm(FormRef{u"twee"});
    const FormDriver twee = opened("twee");
    ASSERT_EQ(host->activeSubWindow(), twee.form().outerWindow());
    QWidget* typing = twee.form().window()->focusWidget() ? twee.form().window()->focusWidget() : twee.form().window();
    // Control goes down before Tab and comes up after it, as from a real keyboard; the outcome is
    // judged after the release.
    QTest::keyPress(typing, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(typing, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(typing, Qt::Key_Control);
    EXPECT_EQ(activeForm()->name(), "een");
    EXPECT_EQ(host->activeSubWindow(), opened("een").form().outerWindow());

    // Sent to the application object by hand, so the test does not depend on the desktop moving
    // the focus.
    QEvent away(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &away);
    EXPECT_EQ(host->activeSubWindow(), nullptr);
    QEvent back(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &back);
    EXPECT_EQ(host->activeSubWindow(), opened("een").form().outerWindow());
    closeAllForms();
    // The dock is destroyed with the main window, so it is unset as host first.
    setDockHost(nullptr);
}

} // namespace
} // namespace quendral
