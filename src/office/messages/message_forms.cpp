/*
 * Lets users write messages, announces those that arrive and carries out system commands. The
 * hidden tmqmessageserver polls the message service on a timer; user messages go into its recent
 * list and are announced in the way set in sysvar, while system commands are answered, shown or
 * turned into a countdown to closing. Replies and new messages go through tmqberichtenstuur.
 * tmqberichtensysteem writes the commands that the servers of the running programs pick up, and
 * waits long enough for their next check. The forms are opened by name, so registerMessageForms()
 * has to run first.
 */
#include "office/messages/message_forms.h"
#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/messages/berichten.h"
#include "office/messages/message_tray.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/report/preview/preview.h"
#include "schema/berichten.h"
#include "schema/users.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"
#include "ui/style/style.h"

#include <QProgressBar>

namespace quendral {
namespace {

using namespace std::chrono_literals;

constexpr auto checkInterval = 30s;
constexpr auto systemMessageShown = 20s;
constexpr int closeSeconds = 30;
// Longer than checkInterval on purpose: a program that has just checked looks again after 30
// seconds, which leaves 15 for its answer to arrive.
constexpr auto answerWait = 45s;
// The width of a subject, used for typed subjects, for those passed as a parameter and for
// replies.
constexpr int subjectWidth = 40;

/// The ways of announcing a new message: `sysvar._messagetype`.
enum class Announcement { Animation = 1, Foreground = 2, Tray = 3 };

/// A message received since the program started (curBerichten).
struct RecentMessage {
    QString cur_van;
    QString cur_onderwerp;
    QString cur_bericht;
    bool cur_nieuw = true; ///< not yet acknowledged
};

/// A line of the lists of sent and received messages: who, when, and what.
struct ListedMessage {
    QString cur_wie;
    Date cur_datum;
    QString cur_uur;
    QString cur_onderwerp;
    QString cur_bericht;
    // The key handed to removeSent() or removeReceived() when the line is deleted.
    QString cur_id;
};

// The prefix takes five of the 40 characters, so a reply keeps at most the first 35 of the
// original subject.
QString reSubject(const QString& subject)
{
    return ("Re : " + subject.trimmed()).left(subjectWidth);
}

/// "Verstuur een bericht": a message to one user or to all. Arguments: the addressee and the subject.
class tmqberichtenstuur final : public tmqform {
public:
    tmqberichtenstuur()
        : tmqform("Verstuur een bericht", {.windowing = {.modal = true}, .rights = {.permissions = false}})
    {
    }

private:
    // Left empty, it reaches zendbericht() as a blank addressee, which stands for all users.
    QString m_user;
    QString m_onderwerp;
    QString m_bericht;
    Date m_levdat;
    QString m_levuur;
    int m_maand = 0;
    int m_dagen = 0;
    // Filled in by layout(); presented() uses it to place the cursor.
    tmqedit* m_text = nullptr;

    Layout layout() override
    {
        return Column{choice("Aan", m_user, rowsOf(&Users::us_naam, &Users::us_naam))
                          .toolTip("Laat dit veld leeg om een bericht te sturen naar alle gebruikers")
                          .named("cboAan"),
                      field("Onderwerp", m_onderwerp).maxLength(subjectWidth).named("txtOnderwerp"),
                      Pages{Page{"Bericht", memo("", m_bericht).named("edtBericht").as(m_text)},
                            Page{"Instellingen",
                                 Across{dateField("Aflevering", m_levdat).named("datLevering"),
                                        timeField("om", m_levuur).named("uurLevering")},
                                 Across{spinner("Herhalen iedere", m_maand, 0, 99).named("spnMaand").unit("maand   en"),
                                        spinner("", m_dagen, 0, 99).named("spnDagen").unit("dagen")}}},
                      Buttons{button("&Verzenden", [this] { send(); }).primary().named("btVerzenden"),
                              cancelButton().named("btAnnuleren")}};
    }

    bool initvar() override
    {
        m_user = parameter(1).text().trimmed();
        m_onderwerp = parameter(2).text().left(subjectWidth);
        return true;
    }

    void presented() override
    {
        // A subject passed in means a reply, whose addressee and subject are already filled in, so
        // typing can start in the text.
        if (!m_onderwerp.isEmpty())
            m_text->setFocus();
    }

    void send()
    {
        // A repeat needs a date to count from. A message every 7 days, sent on 10 June without a
        // date, is planned for 10 June at 00:00, thus due at once, and its copy for 17 June.
        if ((m_maand > 0 || m_dagen > 0) && m_levdat.isEmpty())
            m_levdat = today();
        if ((m_maand > 0 || m_dagen > 0) && isBlank(m_levuur))
            m_levuur = "00:00";
        // The text is cut to the width of its column, since the memo itself sets no limit.
        berichten().zendbericht({.from = appl.username,
                                 .to = m_user,
                                 .subject = m_onderwerp,
                                 .text = m_bericht.left(fieldOf(&Berichten::br_bericht).width),
                                 .deliveryDate = m_levdat,
                                 .deliveryTime = m_levuur,
                                 .months = m_maand,
                                 .days = m_dagen});
        accept();
    }
};

/// "Systeemberichten": finds the running programs, or sends them all an urgent text or the order to close.
class tmqberichtensysteem final : public tmqform {
public:
    // The window cannot be closed by its frame, so that leaving goes through finish(), which
    // withdraws the commands.
    tmqberichtensysteem()
        : tmqform("Systeemberichten", {.windowing = {.modal = true, .closable = false, .preferredSize = {520, 360}}})
    {
    }

private:
    struct Answer {
        QString cur_wie;
    };

    // The position in the list of options: 1 searches for users, 2 sends the text, 3 orders the
    // programs to close.
    int m_type = 1;
    QString m_text;
    std::vector<Answer> m_answers;
    tmqbrowse* m_grid = nullptr;
    // The identifier returned by askid(), kept until the wait is over because the answers are
    // looked up by it.
    QString m_request;
    int m_waited = -1; ///< seconds since "Starten"; -1 while nothing is under way
    Timer m_wait{[this] { tick(); }};
    QProgressBar* m_progress = [] {
        auto* bar = new QProgressBar;
        bar->setRange(0, int(answerWait.count()));
        bar->setValue(0);
        // QProgressBar fills in %v with the value and %m with the number of steps, as in "12 van
        // 45 sec".
        bar->setFormat(translated("%v van %m sec"));
        return bar;
    }();

    // The options and "Starten" are disabled during the wait: tick() reads m_type again at the
    // end, and a second start would replace the request whose answers are still coming in.
    Layout layout() override
    {
        return Column{
            options("Type bericht", m_type,
                    {"Gebruikers zoeken", "Systeembericht versturen", "Alle programma's afsluiten"})
                .named("optType")
                .enabledWhen([this] { return m_waited < 0; }),
            field("Systeembericht", m_text).maxLength(fieldOf(&Berichten::br_bericht).width).named("txtBericht"),
            grid(m_answers, {column("Gebruikers", &Answer::cur_wie).width(50)}).lines(6).norequery().as(m_grid),
            custom(m_progress).named("prgWachten"),
            Buttons{button("Starten", [this] { start(); }).primary().named("btStarten").enabledWhen([this] {
                        return m_waited < 0;
                    }),
                    button("Afsluiten", [this] { finish(); }).named("btAfsluiten")}};
    }

    bool initvar() override
    {
        // Clears what an earlier session left behind, for instance one that ended without
        // finish().
        berichten().removesystemmessages();
        return true;
    }

    void start()
    {
        // leesbericht() looks at the first system command in the table and no further, so an older
        // one left there could keep the new one from being seen.
        berichten().removesystemmessages();
        switch (m_type) {
        case 1:
            m_answers.clear();
            m_grid->resetRows(m_answers);
            m_request = berichten().askid();
            break;
        case 2: berichten().sendsystemmessage(m_text); break;
        default: berichten().sendclose(); break;
        }
        // Zero marks the wait as under way, which disables the options and "Starten" through their
        // enabledWhen conditions.
        m_waited = 0;
        m_progress->setValue(0);
        m_wait.start(1s);
    }

    void tick()
    {
        // Counts first and compares afterwards: ticks 1 to 44 just move the bar, and the 45th
        // fills it and ends the wait.
        m_progress->setValue(std::min(++m_waited, int(answerWait.count())));
        if (m_waited < answerWait.count()) {
            refreshform();
            return;
        }
        m_wait.stop();
        // Back to -1 before the refresh below, so that the options and the button become available
        // again.
        m_waited = -1;
        if (m_type == 1) {
            m_answers.clear();
            // The answers are read once, at the end of the wait, and not as they come in.
            for (const QString& identity : berichten().answers(m_request))
                m_answers.push_back({identity});
            m_grid->resetRows(m_answers);
        } else {
            inform(translated("bericht verstuurd"));
        }
        refreshform();
    }

    // Works during a wait as well. Closing early withdraws the command, so programs that have not
    // checked by then will not see it.
    void finish()
    {
        m_wait.stop();
        berichten().removesystemmessages();
        accept();
    }
};

/// "Berichten beheer": announces the messages of this program's user, acts on system commands, and lists what was
/// received and sent. It opens hidden and lives until the program ends.
class tmqmessageserver final : public tmqform {
public:
    tmqmessageserver() : tmqform("Berichten beheer", {.windowing = {.closable = false}}) {}

    void showmessages()
    {
        // Selects the page before the window appears, since the form may have been left on another
        // one.
        m_recentPage.show();
        showOnTop();
        activate();
    }

private:
    // Kept in memory for the whole run; lines are added by check() and merely lose their bold type
    // in hideWindow().
    std::vector<RecentMessage> m_recent;
    std::vector<ListedMessage> m_sent;
    std::vector<ListedMessage> m_received;
    // Set when the page is first shown. After that the list is not read again and changes through
    // removeFrom() alone; m_receivedRead does the same for the other list.
    bool m_sentRead = false;
    bool m_receivedRead = false;
    QString m_notice;
    int m_closesec = 0;
    // The number of unread messages in the last balloon, and 0 once the user has reacted to it. It
    // decides whether a context click opens a reply, and it is mentioned in the title of an urgent
    // message.
    int m_messagecount = 0;
    QString m_messagefrom;
    QString m_messagesubject;
    // Null unless the tray was the chosen announcement when the form opened and a tray could be
    // made; code that shows a balloon tests it first.
    std::unique_ptr<MessageTray> m_tray;

    tmqbrowse* m_recentGrid = nullptr;
    tmqbrowse* m_sentGrid = nullptr;
    tmqbrowse* m_receivedGrid = nullptr;
    PageRef m_recentPage;
    PageRef m_noticePage;

    Timer m_checkMessage{[this] { guarded([this] { check(); }); }};
    // Runs once per urgent text. While it is active it also holds back check().
    Timer m_messagetimer{[this] { endSystemMessage(); }};
    Timer m_messageclose{[this] { countDown(); }};

    // Gives an empty text while the grid is not built yet, has no row, or points past the end of a
    // list that has just become shorter.
    static QString textOf(const tmqbrowse* grid, const std::vector<ListedMessage>& list)
    {
        return grid && grid->hasRow() && grid->currentIndex() < int(list.size())
                   ? list[grid->currentIndex()].cur_bericht
                   : QString();
    }

    // Builds the page for both lists. The list and the grid pointer come in by reference and the
    // lambdas keep those references, so they must be members that live as long as the form. The
    // pointer is still null here and is filled in through as().
    Layout listPage(const QString& caption, const QString& who, std::vector<ListedMessage>& list, tmqbrowse*& grid,
                    const QString& name, bool (*remove)(const QString&))
    {
        return Page{
            caption,
            this->grid(list, {column(who, &ListedMessage::cur_wie).width(20),
                              column("Datum", &ListedMessage::cur_datum), column("Uur", &ListedMessage::cur_uur),
                              column("Bericht", &ListedMessage::cur_onderwerp).width(40)})
                .lines(8)
                .norequery()
                .named("grd" + name)
                .as(grid),
            memo("", Binding([&list, &grid] { return Value(textOf(grid, list)); })).readOnly().named("txt" + name),
            Buttons{button("Bericht schrappen", [this, &list, &grid, remove] { removeFrom(list, grid, remove); })
                        .named("btSchrappen" + name)
                        .enabledWhen([&list] { return !list.empty(); })}};
    }

    Layout layout() override
    {
        // The lists and settings are read when their page is shown, not when the form opens. The
        // page "Melding" is brought up from code, through m_noticePage.
        return Column{
            Pages{Page{"Recent",
                       grid(m_recent, {column("Van", &RecentMessage::cur_van).width(20),
                                       column("Bericht", &RecentMessage::cur_onderwerp).width(40)})
                           .lines(8)
                           .norequery()
                           .boldWhen([](const RecentMessage& message) { return message.cur_nieuw; })
                           .named("grdRecent")
                           .as(m_recentGrid),
                       memo("", Binding([this] { return Value(recentText()); })).readOnly().named("txtRecent"),
                       Buttons{button("Beantwoorden", [this] { reply(); }).named("btBeantwoorden").enabledWhen([this] {
                           return !m_recent.empty();
                       })}}
                      .as(m_recentPage),
                  listPage("Verzonden", "Voor", m_sent, m_sentGrid, "Verzonden", &tmqberichten::removeSent)
                      .onShown([this] { readSent(); }),
                  listPage("Ontvangen", "Van", m_received, m_receivedGrid, "Ontvangen", &tmqberichten::removeReceived)
                      .onShown([this] { readReceived(); }),
                  Page{"Instellingen",
                       choice("Melding bericht", sysvar._messagetype,
                              {"Animatie tonen", "Bericht op de voorgrond tonen", "In Windows systeembalk"})
                           .named("cboMelding"),
                       Buttons{button("Bewaren", [this] { storeSettings(); }).named("btBewaren"),
                               button("Systeem", [this] { systemPanel(); }).named("btSysteem")}}
                      .onShown([] { sysvar.load(); }),
                  Page{"Melding", label([this] { return m_notice; }).named("lblMelding")}.shownByProgram().as(
                      m_noticePage)}
                .named("pgfBerichten"),
            Buttons{button("Verbergen", [this] { hideWindow(); }).named("btVerbergen"),
                    button("Bericht sturen", [] { runForm(forms::tmqberichtenstuur); }).named("btSturen")}};
    }

    bool initvar() override
    {
        // The assignment inside the condition is intended: the handlers are attached only when
        // makeMessageTray() returned a tray.
        if (Announcement(sysvar._messagetype) == Announcement::Tray && (m_tray = makeMessageTray())) {
            // A click on the balloon counts as having seen the messages, so a later urgent title
            // no longer mentions them.
            m_tray->balloonClicked = [this] { m_messagecount = 0; };
            m_tray->clicked = [this](MessageTray::Click click) { trayClicked(click); };
        }
        m_checkMessage.start(checkInterval);
        return true;
    }

    // Hides the window and leaves the form open, because its timers do the polling and the opener
    // set in registerMessageForms() looks for an open form.
    void presented() override { outerWindow()->hide(); }

    QString recentText() const
    {
        if (!m_recentGrid || !m_recentGrid->hasRow() || m_recentGrid->currentIndex() >= int(m_recent.size()))
            return {};
        return m_recent[m_recentGrid->currentIndex()].cur_bericht;
    }

    void showOnTop()
    {
        QWidget* window = outerWindow();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Qt hides a window when its flags change, so it has to be shown again after the line
        // above; showNormal() also brings it back from being minimized.
        window->showNormal();
        window->raise();
    }

    void hideWindow()
    {
        // Hiding the window counts as reading everything in it: the bold type goes, and so does
        // the unread sign in the main window.
        for (RecentMessage& message : m_recent)
            message.cur_nieuw = false;
        m_recentGrid->resetRows(m_recent);
        if (tmqnavbar::isInMainWindow())
            tmqnavbar::showUnreadMessages(false);
        QWidget* window = outerWindow();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        window->hide();
    }

    /// The message check: hands every message that is due to the user and every new system command to this program.
    void check()
    {
        // A window coming to the front would hide the preview; its messages come in one check once it is closed.
        if (Announcement(sysvar._messagetype) == Announcement::Foreground && ReportPreview::isAnyOpen())
            return;
        // An urgent text is still on show. When its time is up, endSystemMessage() hides the
        // window and so marks the recent messages as read, including one fetched now.
        if (m_messagetimer.isActive())
            return;
        int added = 0;
        // Goes on until nothing is due. A system command does not come back in the next round,
        // since leesbericht() remembers its identifier.
        while (const auto message = berichten().leesbericht(appl.username)) {
            if (message->isSystem()) {
                systemmessage(*message);
            } else {
                m_recent.push_back({message->from, message->subject, message->text});
                ++added;
            }
        }
        // Announced once per check, so three messages arriving together give one signal.
        if (added > 0) {
            m_recentGrid->resetRows(m_recent);
            // Moves to the newest message, so that the memo shows its text.
            m_recentGrid->goLast();
            announce();
        }
        refreshform();
    }

    void announce()
    {
        switch (Announcement(sysvar._messagetype)) {
        case Announcement::Animation:
            if (tmqnavbar::isInMainWindow()) {
                xMessageBeep(Beep::Information);
                tmqnavbar::showUnreadMessages(true);
            }
            break;
        case Announcement::Foreground:
            m_recentPage.show();
            showOnTop();
            xMessageBeep(Beep::Information);
            restoreMainWindow();
            break;
        case Announcement::Tray: {
            // The tray is made when the form opens, so it is missing when this setting was chosen
            // later.
            if (!m_tray)
                break;
            // Points into m_recent, which must not change before the end of this case. It takes in
            // earlier messages not yet acknowledged, besides those of this check.
            std::vector<const RecentMessage*> unread;
            for (const RecentMessage& message : m_recent)
                if (message.cur_nieuw)
                    unread.push_back(&message);
            if (unread.empty())
                break;
            m_messagecount = int(unread.size());
            // Sender and subject are kept for a single message only, because a context click on
            // the tray answers just that one.
            m_messagefrom = unread.size() == 1 ? unread[0]->cur_van : QString();
            m_messagesubject = unread.size() == 1 ? unread[0]->cur_onderwerp : QString();
            const QString title = unread.size() == 1
                                      ? translated("Nieuw bericht van %1").arg(unread[0]->cur_van.trimmed())
                                      : translated("U heeft %1 nieuwe berichten").arg(unread.size());
            // With several unread messages the title gives their number and the text is that of
            // the oldest.
            m_tray->showBalloon(title, unread[0]->cur_bericht, false);
            break;
        }
        }
    }

    void systemmessage(const DeliveredMessage& message)
    {
        if (message.subject == SystemCommand::Identify) {
            // Answers under the identifier of the request, by which the asking panel collects the
            // identities.
            berichten().sendid(message.id, appl.username);
        } else if (message.subject == SystemCommand::Message) {
            if (m_tray) {
                m_messagefrom = "SYSTEEMBEHEERDER";
                QString title = translated("Dringend bericht");
                // With two unread messages the title ends in " (2 andere ongelezen berichten)"; a
                // single one has its own wording.
                if (m_messagecount > 0)
                    title += " (" +
                             (m_messagecount == 1 ? translated("1 ander ongelezen bericht")
                                                  : translated("%1 andere ongelezen berichten").arg(m_messagecount)) +
                             ")";
                m_tray->showBalloon(title, message.text, true);
            } else {
                m_notice = message.text.trimmed();
                m_noticePage.show();
                showOnTop();
                xMessageBeep(Beep::Exclamation);
                restoreMainWindow();
            }
            // Started for the balloon as well as for the page, so checks pause for 20 seconds in
            // both cases.
            m_messagetimer.startOnce(systemMessageShown);
        } else if (message.subject == SystemCommand::Close) {
            m_closesec = 0;
            m_notice = closeNotice();
            m_noticePage.show();
            showOnTop();
            restoreMainWindow();
            xMessageBeep(Beep::Exclamation);
            // An urgent text may still be on show; its timer would otherwise clear the notice and
            // hide the window during the countdown.
            m_messagetimer.stop();
            m_messageclose.start(1s);
        }
        refreshform();
    }

    QString closeNotice() const
    {
        // Counts down from the seconds passed: 30 at the start and 18 after 12 ticks.
        return translated("Programma zal automatisch worden afgesloten (%1 sec)").arg(closeSeconds - m_closesec);
    }

    void endSystemMessage()
    {
        m_notice.clear();
        hideWindow();
        refreshform();
    }

    void countDown()
    {
        ++m_closesec;
        m_notice = closeNotice();
        refreshform();
        // The 30th tick shows 0 seconds and goes on to close the program.
        if (m_closesec < closeSeconds)
            return;
        // Stopped before the closing begins, so that no further tick can start it a second time.
        m_messageclose.stop();
        guarded([] { tmqApplicatieDos::Destroy(); });
    }

    void reply()
    {
        if (m_recentGrid->hasRow() && m_recentGrid->currentIndex() < int(m_recent.size())) {
            const RecentMessage& message = m_recent[m_recentGrid->currentIndex()];
            // The sender becomes the addressee; these are parameters 1 and 2 that initvar() of the
            // form reads.
            runForm(forms::tmqberichtenstuur, {message.cur_van.trimmed(), reSubject(message.cur_onderwerp)});
        }
    }

    // The direction selects the other party and the matching moment: a sent row shows its
    // addressee and time of sending, a received one its sender and time of receipt.
    static ListedMessage listed(const Berichten& row, bool sent)
    {
        return {.cur_wie = (sent ? row.br_voor : row.br_van).trimmed(),
                .cur_datum = sent ? row.br_datzend : row.br_datontvang,
                .cur_uur = sent ? row.br_uurzend : row.br_uurontvang,
                .cur_onderwerp = row.br_onderwerp,
                .cur_bericht = row.br_bericht,
                .cur_id = row.br_id};
    }

    void readSent()
    {
        // exchange() sets the flag and returns its old value, so the first call reads the list and
        // later ones leave here.
        if (std::exchange(m_sentRead, true))
            return;
        for (const Berichten& row : tmqberichten::sent(appl.username))
            m_sent.push_back(listed(row, true));
        m_sentGrid->resetRows(m_sent);
    }

    void readReceived()
    {
        if (std::exchange(m_receivedRead, true))
            return;
        for (const Berichten& row : tmqberichten::received(appl.username))
            m_received.push_back(listed(row, false));
        m_receivedGrid->resetRows(m_received);
    }

    void removeFrom(std::vector<ListedMessage>& list, tmqbrowse* grid, bool (*remove)(const QString&))
    {
        if (!grid->hasRow() || grid->currentIndex() >= int(list.size()))
            return;
        if (Dsp_Message(translated("Wenst u zeker dit bericht te schrappen"), MessageKind::Question) != Answer::Yes)
            return;
        // Taken after the question has been answered, so it is the line that is current at that
        // moment.
        const int index = grid->currentIndex();
        // The line stays when the row could not be marked, for example because another program
        // holds its lock.
        if (remove(list[index].cur_id)) {
            list.erase(list.begin() + index);
            grid->resetRows(list);
        }
    }

    // announce() reads the new choice from sysvar at the next message, but the tray is made in
    // initvar(), so balloons have to wait until the form is opened again.
    void storeSettings()
    {
        sysvar.save();
        m_recentPage.show();
    }

    void systemPanel()
    {
        // No checks while the panel is open, or this program would act on its own commands and
        // could close itself. By the time they resume, finish() has removed those commands.
        m_checkMessage.stop();
        runForm(forms::tmqberichtensysteem);
        m_checkMessage.start(checkInterval);
    }

    void trayClicked(MessageTray::Click click)
    {
        // Bringing windows forward would cover an open preview, so clicks are ignored until it is
        // closed.
        if (ReportPreview::isAnyOpen())
            return;
        if (click == MessageTray::Click::Double) {
            m_messagecount = 0;
            showmessages();
            restoreMainWindow(true);
            m_recentGrid->resetRows(m_recent);
        } else if (click == MessageTray::Click::Context && m_messagecount == 1) {
            showmessages();
            restoreMainWindow(true);
            runForm(forms::tmqberichtenstuur, {m_messagefrom.trimmed(), reSubject(m_messagesubject)});
        }
    }
};

} // namespace

void registerMessageForms()
{
    registerForm<tmqmessageserver>(forms::messageserver);
    registerForm<tmqberichtenstuur>(forms::tmqberichtenstuur);
    registerForm<tmqberichtensysteem>(forms::tmqberichtensysteem);
    setMessageServerOpener([] {
        // When the form is not open the cast gives null and the request to show the messages has
        // no effect.
        if (auto* window = dynamic_cast<tmqmessageserver*>(findOpenForm(forms::messageserver)))
            window->showmessages();
    });
}

} // namespace quendral
