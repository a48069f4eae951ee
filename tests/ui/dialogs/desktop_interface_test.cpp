/*
 * Checks the interface that talks to the user on the desktop: message and input boxes, corner
 * notices, the status bar and progress. DesktopTest puts a DesktopInterface in place of the
 * current interface and restores the old one at the end. A box holds up the call that opens it, so
 * its answer has to be arranged before that call. The tests on notices give a main window's
 * central area to setFormHost() and take it back before the window goes out of scope.
 */
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/interaction/prompts.h"
#include "lib/interaction/user_interface.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/dialogs/desktop_interface.h"
#include "ui/style/style.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace quendral {
namespace {

/// The notices in the desk's corners that are in sight, over the main window or in windows of their own.
std::vector<const QLabel*> cornerNotices()
{
    // Searches every widget of the application, since a notice may be a window of its own and not
    // a child of the main window. The order found means nothing.
    std::vector<const QLabel*> shown;
    for (const QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "notice" && widget->isVisible())
            shown.push_back(qobject_cast<const QLabel*>(widget));
    return shown;
}

QRect onScreen(const QWidget& widget)
{
    // Screen positions make widgets in different windows comparable.
    return QRect(widget.mapToGlobal(QPoint()), widget.size());
}

struct DesktopTest : FormTest {
    // Runs before the members are destroyed, so the global interface never points to a desktop
    // that is gone.
    ~DesktopTest() override { setUserInterface(previous); }

    /// Presses a key in the next message box, noting its title and buttons.
    void answerWith(Qt::Key key)
    {
        // The box blocks its caller, so the key has to come from a timer that fires in the box's
        // own event loop. Call this just before the code that opens the box.
        QTimer::singleShot(0, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Starts the list anew, so it holds the title and buttons of the latest box only.
            seen = {box->windowTitle()};
            for (const QAbstractButton* button : box->buttons())
                seen << button->text();
            QTest::keyClick(box, key);
        });
    }

    DesktopInterface desktop;
    // Declared after the desktop, which has to exist before it is installed. It keeps the
    // interface that was there.
    UserInterface* previous = setUserInterface(&desktop);
    QStringList seen;
};

TEST_F(DesktopTest, EnterGivesTheDefaultAnswerAndEscapeDeclines)
{
    // Enter on a plain question gives No; the question that proposes Yes gives Yes, though Escape
    // still declines it. With a cancel button Escape means Cancel, and an error has nothing to
    // decline.
    const std::tuple<MessageKind, Qt::Key, Answer> cases[] = {
        {MessageKind::Question, Qt::Key_Return, Answer::No},
        {MessageKind::QuestionYes, Qt::Key_Return, Answer::Yes},
        {MessageKind::QuestionYes, Qt::Key_Escape, Answer::No},
        {MessageKind::QuestionOrCancel, Qt::Key_Escape, Answer::Cancel},
        {MessageKind::Error, Qt::Key_Escape, Answer::Ok},
    };
    for (const auto& [kind, key, answer] : cases) {
        answerWith(key);
        EXPECT_EQ(Dsp_Message("<b>Zeker ?", kind), answer);
    }
    // The language is set after the cases above, so the buttons seen last are in French.
    appl.taal = "F";
    appl.newmessagebox = true;
    answerWith(Qt::Key_Escape);
    confirm("Sûr ?");
    EXPECT_EQ(seen, (QStringList{"Question ..", "&Oui", "&Non"}));
}

TEST_F(DesktopTest, AnInputBoxTellsACancelFromAnEmptyAnswer)
{
    // Text comes back without the spaces around it, an emptied field gives an empty text, and a
    // cancel gives no value at all, so a caller can tell the last two apart.
    const struct {
        std::function<void(const FormDriver&)> answer;
        std::optional<QString> given;
    } cases[] = {
        {[](const FormDriver& box) { box.enter("txtInput", " nieuw ").click("btOk"); }, "nieuw"},
        {[](const FormDriver& box) { box.enter("txtInput", "").click("btOk"); }, ""},
        {[](const FormDriver& box) { box.click("btCancel"); }, std::nullopt},
    };
    for (const auto& [answer, given] : cases) {
        onDialog("tmqinputbox", answer);
        EXPECT_EQ(askText("Opmerking", "Opmerking", "oud"), given);
    }
}

TEST_F(DesktopTest, AQuestionOnLeavingByMouseDoesNotPressTheButtonBelow)
{
    QString code;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        // The question is asked when the field is left with a changed code, which here happens
        // through the click on the OK button.
        return Column{f.field("Code", code).changed([] { return confirm("Zeker ?", MessageKind::QuestionYes); }),
                      f.okCancel()};
    }));
    form.type("A");
    QWidget* ok = form.control("btOk").widget();
    // Has to be ready before the press: the question opens and is answered while mousePress() is
    // still running.
    answerWith(Qt::Key_Return);
    // Sent to the native window and not to the button, so that it takes the path of a real click
    // and moves the focus first.
    QTest::mousePress(form.form().window()->windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
    // The press that raised the question is used up by it. The button gets the focus, but is not
    // held down and would not be clicked on release.
    EXPECT_FALSE(static_cast<QPushButton*>(ok)->isDown());
    QTest::mouseRelease(form.form().window()->windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
    EXPECT_EQ(code, "A");
    EXPECT_EQ(form.focus(), "btOk");
}

TEST_F(DesktopTest, NoticesStatusAndLabelsShowOnTheMainWindowWithoutWaiting)
{
    QMainWindow window;
    auto* host = new QMdiArea;
    window.setCentralWidget(host);
    window.show();
    setFormHost(host);
    const auto notices = [] {
        QStringList texts;
        for (const QLabel* notice : cornerNotices())
            texts << notice->text();
        return texts;
    };

    showStatus("Bezig");
    const QString label = Screen_AddLabel({.caption = "Brug 1"});
    showNotice("Eerste", 1h);
    // Replaces the first notice, although that one still had an hour to go.
    showNotice("Tweede", 20ms);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Bezig");
    EXPECT_TRUE(host->findChild<QLabel*>(label)->isVisible());
    EXPECT_EQ(notices(), QStringList{"Tweede"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices().isEmpty(); }));
    // The next comes up anew, also just after the last one's time is up.
    showNotice("Weer", 1h);
    EXPECT_EQ(notices(), QStringList{"Weer"});
    showNotice({}, 0ms);
    // Gives the timer of 0 ms a chance to run, so that the next notice comes just after the end of
    // this one.
    QTest::qWait(1);
    showNotice("Nog eens", 1h);
    EXPECT_EQ(notices(), QStringList{"Nog eens"});

    // The text told twice is shown once, at the place of its last telling: "Schijf vol" comes
    // first, then "Poort weg". Failures have a label apart from the notice, which stays.
    for (const char* text : {"Poort weg", "Schijf vol", "Poort weg"})
        desktop.failure(text);
    EXPECT_THAT(notices(), testing::UnorderedElementsAre("Schijf vol\n\nPoort weg", "Nog eens"));
    // The host is a local window's child, so it is let go before that window is destroyed.
    setFormHost(nullptr);
}

// The lines that open at the start tell their failures together: each is in the log at once, and they all show as
// the work ends, as they would have one by one, or before a message box that comes meanwhile.
TEST_F(DesktopTest, ReportsToldTogetherShowOnceAsTheyEnd)
{
    QMainWindow window;
    auto* host = new QMdiArea;
    window.setCentralWidget(host);
    window.resize(900, 400);
    // Asking for the status bar creates it, so that the line of troubles has a place from the
    // start.
    window.statusBar();
    window.show();
    setFormHost(host);
    const auto failures = [] {
        QStringList texts;
        for (const QLabel* notice : cornerNotices())
            texts << notice->text();
        return texts;
    };
    const auto troubles = [&] {
        // An absent or hidden line counts as no troubles.
        const auto* line = window.statusBar()->findChild<QLabel*>("troubles");
        return line && line->isVisible() ? line->text() : QString();
    };

    {
        const ReportsTogether outer;
        {
            // The end of the inner scope shows nothing; the reports wait for the outermost one, as
            // the empty checks below confirm.
            const ReportsTogether inner;
            desktop.failure("COM1: poort weg");
            userInterface().trouble("COM1", "Weegbrug 1: poort weg");
        }
        desktop.failure("COM2: poort weg");
        desktop.failure("COM1: poort weg");
        userInterface().trouble("COM2", "Badgelezer 1: poort weg");
        EXPECT_EQ(failures(), QStringList());
        EXPECT_EQ(troubles(), "");
    }
    // COM1 failed again after COM2, so it stands last and just once.
    EXPECT_EQ(failures(), QStringList{"COM2: poort weg\n\nCOM1: poort weg"});
    EXPECT_EQ(troubles(), "Weegbrug 1: poort weg   Badgelezer 1: poort weg");

    {
        const ReportsTogether told;
        desktop.failure("COM4: poort weg");
        answerWith(Qt::Key_Escape);
        // The box brings out what was gathered so far, though the scope is still open. COM5 comes
        // after it and waits for the end of the scope.
        Dsp_Message("Geen rechten");
        EXPECT_TRUE(failures().join('|').endsWith("COM4: poort weg")) << failures().join('|').toStdString();
        desktop.failure("COM5: poort weg");
    }
    // Only the end is compared, because the text may begin with failures from before.
    EXPECT_TRUE(failures().join('|').endsWith("COM4: poort weg\n\nCOM5: poort weg"))
        << failures().join('|').toStdString();
    setFormHost(nullptr);
}

// A failure in the server's own words is one long line: it wraps within the desk, where all of it can be read.
TEST_F(DesktopTest, ANoticeTooLongForTheDeskWrapsWithinIt)
{
    QMainWindow window;
    auto* host = new QMdiArea;
    window.setCentralWidget(host);
    // Narrow enough that the server's message cannot fit on one line.
    window.resize(500, 300);
    window.show();
    setFormHost(host);
    desktop.failure(
        "Tickets die nog af te drukken zijn\nGeen verbinding met de databankserver\nconnection to server at "
        "\"127.0.0.1\", port 25436 failed: Connection refused Is the server running on that host?");
    const QLabel* notice = nullptr;
    for (const QLabel* shown : cornerNotices())
        if (shown->text().startsWith("Tickets"))
            notice = shown;
    ASSERT_TRUE(notice);
    const QRect desk(host->mapToGlobal(QPoint()), host->size());
    EXPECT_TRUE(desk.contains(onScreen(*notice))) << notice->width() << " in " << desk.width();
    // The label must be at least as high as its text needs when wrapped to this width, or the last
    // lines would be cut off.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    setFormHost(nullptr);
}

// The start's failures come before the main window is laid out and placed, and before the stations' dock takes its
// side: they keep to the desk's bottom left as it moves, and the notice to its top right with room for its text.
TEST_F(DesktopTest, CornerNoticesKeepToTheDeskAsItIsLaidOutAndMoved)
{
    QMainWindow window;
    auto* host = new QMdiArea;
    window.setCentralWidget(host);
    setFormHost(host);
    // Looks the notice up again at each check, by the start of its text, and gives null while it
    // is not in sight.
    const auto shown = [](const QString& start) -> const QLabel* {
        for (const QLabel* notice : cornerNotices())
            if (notice->text().startsWith(start))
                return notice;
        return nullptr;
    };
    // The room is the desk less its margin. The failure has to touch the bottom left corner of it
    // exactly and the notice the top right one, with the notice wide enough for its text.
    const auto inPlace = [&] {
        const QRect room =
            QRect(host->mapToGlobal(QPoint()), host->size()).marginsRemoved(QMargins() + spacing::margin);
        const QLabel* failure = shown("COM1");
        const QLabel* notice = shown("Verbonden");
        return failure && notice && room.contains(onScreen(*failure)) && room.contains(onScreen(*notice)) &&
               onScreen(*failure).bottomLeft() - room.bottomLeft() == QPoint() &&
               onScreen(*notice).topRight() - room.topRight() == QPoint() &&
               notice->width() >= notice->sizeHint().width();
    };

    desktop.failure("COM1 (/dev/pts/0): poort is in gebruik");
    desktop.notice("start", 1h);
    // Replaces a much shorter text before the window is shown, so the label has to grow from the
    // width of "start".
    desktop.notice("Verbonden met weegbrug 1 en de badgelezer aan de ingang", 1h);
    window.setGeometry(300, 200, 900, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor(inPlace, 1000));
    auto* dock = new QDockWidget("Weegbruggen");
    dock->setWidget(new QWidget);
    dock->widget()->setMinimumWidth(300);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    // The window starts at 300 and the dock is at least 300 wide, so the desk must begin beyond
    // 600. Without that condition the check could pass before the dock has taken its side.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->mapToGlobal(QPoint()).x() > 300 + 300 && inPlace(); }, 1000));
    // A notice in a window of its own does not move along by itself, so it has to follow the desk.
    window.move(100, 50);
    EXPECT_TRUE(QTest::qWaitFor(inPlace, 1000));
    setFormHost(nullptr);
}

TEST_F(DesktopTest, LongWorkLetsTimersRunAndCanBeCancelled)
{
    // The key is pressed from a timer, so it can only arrive if the work lets events through
    // between its steps.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    Progress progress("Boeken", 1'000'000'000);
    // Ends the test when the cancel never arrives, instead of going through a billion steps.
    const QDeadlineTimer deadline(10s);
    while (progress.step())
        ASSERT_FALSE(deadline.hasExpired());
}

} // namespace
} // namespace quendral
