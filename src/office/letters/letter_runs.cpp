/*
 * Makes the letters that are due, from events or from reminders, after letting the user choose
 * among them. The event run pairs events with matching definitions, drops what was not chosen and
 * hands the rest to opendoc() within one batch of m_merge. The reminder run opens its letters one
 * by one, because each result decides whether that reminder is completed. Both dialogs work
 * directly on the vector of the calling run, so the marks set there are what the run reads
 * afterwards. Members such as dossier are set before each opendoc() call and describe the letter
 * being made.
 */
#include "office/letters/letter_form.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "office/form_names.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"

#include <QDir>

namespace quendral {

// The event and reminder runs: the letters due are merged and printed, each logged once it is done.

bool tmqbrievenword::doevents()
{
    // False means that the form was not opened for an event run; true means that the run was
    // handled, even if no letter was made.
    if (!events)
        return false;
    if (events->logWordDocs) {
        const QString folder = word_path + "LogInformex";
        // The folder is emptied first, so that it holds the documents of this run only.
        QDir(folder).removeRecursively();
        makeFolder(folder);
        word_logpath = folder;
    } else {
        word_logpath.clear();
    }
    std::vector<EventLetter> letters;
    for (size_t at = 0; at < events->events.size(); ++at) {
        const LetterEvent& event = events->events[at];
        // The projection searches the second part of each pair, the event's code; the first part
        // is the text shown in the dialog. Events that this form does not list are skipped.
        const auto known = std::ranges::find(prtEvents, event.event, &std::pair<QString, QString>::second);
        if (known == prtEvents.end())
            continue;
        const QString language = recordLanguage(event.dossier);
        for (const Autodocs& definition : Cursor(Autodocs::code)) {
            if (definition.ad_event != event.event || !definition.ad_eventauto || definition.ad_form != formname)
                continue;
            // A language left empty on either side matches anything. For a dossier in "F",
            // definitions in "F" and those without a language qualify, and one in "N" does not.
            if (!language.isEmpty() && !definition.ad_taal.isEmpty() && definition.ad_taal != language)
                continue;
            if (std::ranges::find(m_sources, definition.ad_listnaam) == m_sources.end())
                continue;
            // eventIndex keeps the position in events->events, because positions in letters shift
            // once the unchosen ones are erased.
            letters.push_back({.cur_event = known->first,
                               .cur_info = event.info.left(30),
                               .cur_doc = definition.ad_file.left(30),
                               .cur_dossier = event.dossier,
                               .dataSource = definition.ad_listnaam,
                               .cur_oms = definition.ad_oms,
                               .eventIndex = int(at),
                               .code = definition.ad_code});
        }
    }
    if (!letters.empty()) {
        tmqautoeventselect choice(letters, keyCaption);
        runModal(choice);
    }
    // Cancel in the dialog clears every mark, so this empties the list and the loop below does
    // nothing.
    std::erase_if(letters, [](const EventLetter& letter) { return !letter.cur_print; });
    // The letters are made together, with one start of the word processor for each step of all of them; each is
    // printed and logged in its turn, and each dossier's lists after its letters.
    m_merge.beginBatch();
    // The inner loop advances the same counter through neighbouring letters of one dossier. For
    // dossiers 12, 12, 15 the first group covers positions 0 and 1, and the outer loop goes on at
    // 2. A dossier that comes back later forms a new group.
    for (size_t at = 0; at < letters.size();) {
        const QString group = letters[at].cur_dossier;
        for (; at < letters.size() && letters[at].cur_dossier == group; ++at) {
            const EventLetter& letter = letters[at];
            // Points into the vector itself, so events->events must not grow or shrink during the
            // loop.
            Event = &events->events[size_t(letter.eventIndex)];
            // The definitions of the letter's own data source have to be loaded before opendoc()
            // is given its code.
            loaddocs(letter.dataSource);
            dossier = letter.cur_dossier;
            const QString copy = sysvar.word_save_event_docs ? letter.cur_doc.trimmed() + '_' + copyStamp() : QString();
            opendoc(LetterMode::Print, letter.code, copy, true, true);
        }
        if (!lists)
            continue;
        // Queued behind the group's letters, so it can run after the loop has moved on. That is
        // why lists and group are captured by value.
        m_merge.then([lists = lists, group] {
            bool added = false;
            // The number goes up only when a list is passed over. After removeList(1) the former
            // list 2 is number 1, so the same number is looked at again; counting on would skip
            // it.
            for (int number = 1; number <= lists->listCount();) {
                if (lists->listDossier(number) != group) {
                    ++number;
                    continue;
                }
                lists->addListToPrint(number);
                lists->removeList(number);
                added = true;
            }
            if (added)
                lists->printCollectedLists();
        });
    }
    Event = nullptr;
    m_merge.finishBatch();
    return true;
}

bool tmqbrievenword::printherinnering()
{
    if (!reminderRun)
        return false;
    herinnering = true;
    bool stopped = false;
    // Looks back 100 days, so a reminder left undone stays on offer for that long.
    std::vector<DueReminder> reminders = dueReminders(today() - 100, today(), stopped);
    if (stopped)
        return true;
    if (reminders.empty()) {
        Dsp_Message(translated("Er zijn geen herinneringsbrieven te versturen."), MessageKind::Information,
                    translated("Herinneringsbrieven"));
    } else {
        ReminderChoice choice(reminders, keyCaption, reminderCaptions());
        runModal(choice);
    }
    for (const DueReminder& reminder : reminders) {
        // A line without any mark keeps its date and turns up again in a later run.
        if (!reminder.print && !reminder.mail && !reminder.drop)
            continue;
        // The line is held while its letter is made, and loses its date only when that succeeded.
        auto held = holdReminder(reminder);
        if (!held)
            continue;
        // Starts as true so that a line marked only to be dropped is completed without making a
        // letter.
        bool done = true;
        if (reminder.print || reminder.mail) {
            dossier = reminder.dossier;
            // Mailing keeps a named copy regardless of the setting; printing does so only when the
            // setting asks for it.
            const bool keepCopy = reminder.mail || sysvar.word_save_event_docs;
            const QString copy = keepCopy ? reminder.brief.trimmed() + '_' + copyStamp() : QString();
            // With both marks set the letter is opened for printing, and the mail mark then only
            // causes the copy to be kept.
            opendoc(reminder.print ? LetterMode::Print : LetterMode::Send, reminder.reminderDocument, copy, true);
            done = m_merged;
        }
        if (done)
            held();
    }
    herinnering = false;
    return true;
}

// Keeps a reference to the caller's vector, which must outlive the dialog. The window cannot be
// closed from its frame, so the user leaves through Ok or Annuleren.
tmqautoeventselect::tmqautoeventselect(std::vector<EventLetter>& letters, QString keyCaption)
    : tmqform("Uit te voeren events", {.windowing = {.modal = true, .closable = false, .preferredSize = {760, 360}}}),
      m_letters(letters),
      m_keyCaption(std::move(keyCaption))
{
    rename(forms::tmqautoeventselect);
}

Layout tmqautoeventselect::layout()
{
    return Column{grid(m_letters, {column(m_keyCaption, [](const EventLetter& row) { return row.cur_dossier; }),
                                   column("Print", [](const EventLetter& row) { return row.cur_print; }),
                                   column("Gebeurtenis", [](const EventLetter& row) { return row.cur_event; }),
                                   column("Omschrijving", [](const EventLetter& row) { return row.cur_oms; }),
                                   column("Document", [](const EventLetter& row) { return row.cur_doc; })})
                      .named("lstEvents")
                      .lines(8),
                  Buttons{button("Ok", [this] { accept(); }).named("btOk"), button("Annuleren", [this] {
                                                                                // The caller does not ask how the dialog ended; it
                                                                                // looks at the marks alone, so cancelling has to
                                                                                // clear them all.
                                                                                for (EventLetter& letter : m_letters)
                                                                                    letter.cur_print = false;
                                                                                nvexit();
                                                                            }).named("btCancel")}};
}

ReminderChoice::ReminderChoice(std::vector<DueReminder>& reminders, QString keyCaption, QStringList captions)
    : tmqform("Herinneringsbrieven", {.windowing = {.modal = true, .preferredSize = {760, 420}}}),
      m_reminders(reminders),
      m_keyCaption(std::move(keyCaption)),
      m_captions(std::move(captions))
{
    rename(forms::tmqherinneringen);
}

Layout ReminderChoice::layout()
{
    std::vector<GridColumn> columns{
        column("Afdrukken", [](const DueReminder& row) { return row.print; }),
        column("Mailen", [](const DueReminder& row) { return row.mail; }),
        column("Schrappen", [](const DueReminder& row) { return row.drop; }),
        column(m_keyCaption, [](const DueReminder& row) { return row.dossier; }),
        column("Brief", [](const DueReminder& row) { return row.brief; }),
    };
    // Each column captures its own index by value, as the loop variable is gone when the grid
    // draws. value(at) gives an empty text for a row with fewer columns.
    for (int at = 0; at < m_captions.size(); ++at)
        columns.push_back(column(m_captions[at], [at](const DueReminder& row) { return row.columns.value(at); }));
    // Passes on to the method of the same name, hence the explicit this.
    const auto store = [this] {
        this->store();
        return true;
    };
    return Column{
        grid(m_reminders, std::move(columns)).named("lstHerinneringen").as(m_list).lines(10).onRowChanged([this] {
            showCurrent();
        }),
        Across{check("Afdrukken", m_print).named("chkAfdrukken").changed(store),
               check("Mailen", m_mail).named("chkMailen").changed(store),
               check("Schrappen", m_drop).named("chkSchrappen").changed(store)},
        Buttons{button("Ok", [this] { accept(); }).named("btOk")}};
}

// Copies the marks of the current row into the members behind the check boxes; store() goes the
// other way. Without this step on a row change, the next tick would write the previous row's marks
// into the new row.
void ReminderChoice::showCurrent()
{
    const int row = m_list ? m_list->currentIndex() : -1;
    if (row < 0 || row >= int(m_reminders.size()))
        return;
    m_print = m_reminders[size_t(row)].print;
    m_mail = m_reminders[size_t(row)].mail;
    m_drop = m_reminders[size_t(row)].drop;
}

void ReminderChoice::store()
{
    const int row = m_list ? m_list->currentIndex() : -1;
    if (row < 0 || row >= int(m_reminders.size()))
        return;
    m_reminders[size_t(row)].print = m_print;
    m_reminders[size_t(row)].mail = m_mail;
    m_reminders[size_t(row)].drop = m_drop;
    // The grid shows the same marks as the check boxes, so it is redrawn after they change.
    m_list->refreshgrid();
}

} // namespace quendral
