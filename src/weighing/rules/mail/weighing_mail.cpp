/*
 * Writes the complete, untransferred weighings to a table file, mails it and then marks them as
 * transferred. The button takes sendWeighingMailNow(), which waits for the mail; the schedule
 * takes sendDue(), which tests the time, takes a lock and leaves the rest to a callback. Both mark
 * the codes collected while writing, so a weighing completed during sending stays for a later
 * mail. The moment of the last scheduled mail is stored in sysvar.maillaatst, which the
 * workstations share.
 */
#include "weighing/rules/mail/weighing_mail.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "platform/io/formats/dbf.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// Held by the workstation that sends the day's weighing mail.
constexpr auto mailLock = "weighing mail";

// Points into sysvar itself, so a changed setting counts at the next question.
struct Weekday {
    bool* on;
    QString* time;
};

Weekday weekday(Date day)
{
    switch (day.dayOfWeek()) {
    case 1: return {&sysvar.mailmon, &sysvar.mailmontime};
    case 2: return {&sysvar.mailtue, &sysvar.mailtuetime};
    case 3: return {&sysvar.mailwen, &sysvar.mailwentime};
    case 4: return {&sysvar.mailthu, &sysvar.mailthutime};
    case 5: return {&sysvar.mailfri, &sysvar.mailfritime};
    case 6: return {&sysvar.mailsat, &sysvar.mailsattime};
    default: return {&sysvar.mailsun, &sysvar.mailsuntime};
    }
}

DateTime lastSent()
{
    // Read again from the store, since another workstation may have sent the mail after this one
    // loaded its settings. An empty value gives an empty moment, which means not sent yet.
    sysvar.reload(*settingAt(&sysvar.maillaatst));
    return isBlank(sysvar.maillaatst) ? DateTime() : DateTime::fromIso(sysvar.maillaatst.trimmed());
}

void stampSent(DateTime moment)
{
    sysvar.maillaatst = moment.toIso();
    sysvar.store(*settingAt(&sysvar.maillaatst));
}

} // namespace

std::optional<DateTime> weighingMailTime(Date day)
{
    const Weekday setting = weekday(day);
    if (!*setting.on)
        return std::nullopt;
    const QStringList parts = setting.time->trimmed().split(':');
    bool isHour = false;
    bool isMinute = false;
    const int hour = parts.value(0).trimmed().toInt(&isHour);
    // Hour and minute are both required: 8:30 gives 08:30, while 8 or 8:30:00 leaves isMinute
    // false and 24:00 fails the range, so that such a day has no mail.
    const int minute = parts.size() == 2 ? parts[1].trimmed().toInt(&isMinute) : 0;
    if (!isHour || !isMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return DateTime(day, hour, minute);
}

bool isWeighingMailDue(DateTime now, DateTime lastSent)
{
    const auto time = weighingMailTime(now.date());
    // With the time at 17:00 and the last mail yesterday, 17:05 is due. Once 17:05 is stored it is
    // no longer before 17:00's mark, and the rest of the day is not due.
    return time && now >= *time && (lastSent.isEmpty() || lastSent < *time);
}

WeighingMailTable writeWeighingMailTable()
{
    const QString name = sysvar.mailrandomname ? today().toCompact() + ".dbf" : "expwg.dbf";
    const QString path = resolvePath(name, resolvePath(sysvar.mailpath.trimmed(), appl.progdir));
    WeighingMailTable table;
    DbfWriter file(path, Weeg::staticTable().fields());
    for (const Weeg& wg : Cursor(Weeg::tomail).prefix({false, QString(WeegStatus::Complete)})) {
        file.addRow(wg);
        // Collected along with the rows, so that exactly the weighings in the file are marked
        // later.
        table.codes.push_back(wg.wg_code);
    }
    // The file has to be complete before it is attached and before the memo file is looked for.
    file.finish();
    table.files << path;
    const QFileInfo info(path);
    // The memo file has the same name with another extension: expwg.dbf leads to expwg.dbt.
    const QString memos = info.dir().filePath(info.completeBaseName() + ".dbt");
    if (QFileInfo(memos).isFile())
        table.files << memos;
    return table;
}

FileMail weighingMail(const WeighingMailTable& table)
{
    return {.address = sysvar.mailto.trimmed(),
            .subject = sysvar.mailsubject,
            .body = sysvar.mailbody,
            .attachment = table.files.value(0),
            .moreAttachments = table.files.mid(1),
            .overSmtp = false};
}

void markTransferred(const std::vector<QString>& codes)
{
    transaction([&] {
        // Reads each weighing afresh, so other changes made since the export are kept; one that
        // has disappeared is passed over.
        for (const QString& code : codes)
            if (auto wg = find(Weeg::code, code); wg && !wg->wg_transfer) {
                wg->wg_transfer = true;
                update(*wg, OnConflict::Overwrite);
            }
    });
}

// Leaves sysvar.maillaatst as it is, so the day's scheduled mail still goes at its time.
void sendWeighingMailNow()
{
    if (isBlank(sysvar.mailto))
        return;
    const auto& send = available(applServices.mailWeighingTable, "E-mail");
    const WeighingMailTable table = writeWeighingMailTable();
    showStatus("Setting up mail ..");
    appl.lasterror = 0;
    try {
        send(weighingMail(table));
    } catch (...) {
        // Clears the status line before passing the failure on; the marking below is then not
        // reached.
        showStatus({});
        throw;
    }
    showStatus({});
    markTransferred(table.codes);
}

struct WeighingMailSchedule::Run {
    bool running = false;
};

WeighingMailSchedule::WeighingMailSchedule() : m_run(std::make_shared<Run>()) {}

WeighingMailSchedule::~WeighingMailSchedule() = default;

bool WeighingMailSchedule::isRunning() const
{
    return m_run->running;
}

void WeighingMailSchedule::sendDue()
{
    if (m_run->running || isBlank(sysvar.mailto))
        return;
    const DateTime moment = now();
    // Asked without the lock first, so that an ordinary minute touches nothing that others share.
    if (!isWeighingMailDue(moment, DateTime()))
        return;
    auto lock = Lock::tryTake(QString(mailLock));
    // The stored moment is read under the lock. A workstation that sent just before has stored its
    // moment before releasing, so the mail does not go twice.
    if (!lock || !isWeighingMailDue(moment, lastSent()))
        return;

    WeighingMailTable table;
    std::vector<std::pair<SmtpServer, MailMessage>> messages;
    try {
        // Table and messages are made before running is set: a failure here returns, lets go of
        // the lock and leaves the next tick free to try again.
        table = writeWeighingMailTable();
        messages = weighingTableMessages(weighingMail(table));
    } catch (const Error& error) {
        logError(QString("The weighing mail was not sent: %1").arg(error.message()));
        showNotice(translated("E-mail niet verzonden: %1").arg(errorText(error)));
        return;
    }

    showStatus("Setting up mail ..");
    m_run->running = true;
    // Shared with the callback, so the lock outlasts this function and is held until the outcome
    // is known.
    auto held = std::make_shared<Lock>(std::move(*lock));
    // The callback captures the shared run and copies, not the schedule. It stores the moment of
    // the tick and not that of arrival, so a mail that ends after midnight still counts for the
    // day it was due.
    sendLater(std::move(messages),
              [run = m_run, held, codes = table.codes, moment, finished = finished](std::exception_ptr failed) {
                  showStatus({});
                  if (failed) {
                      const QString why = errorText(failed);
                      logError(QString("The weighing mail was not sent: %1").arg(why));
                      showNotice(translated("E-mail niet verzonden: %1").arg(why));
                  } else {
                      // Only a mail that went counts as the day's: after a failure the next tick tries again.
                      guarded([&] { stampSent(moment); });
                      guarded([&] { markTransferred(codes); });
                  }
                  // Released after the stamp is stored, as the next holder relies on it.
                  held->release();
                  // Cleared before finished is called, so that it may start another mail.
                  run->running = false;
                  if (finished)
                      finished();
              });
}

WeighingMailSchedule& weighingMailSchedule()
{
    static WeighingMailSchedule schedule;
    return schedule;
}

} // namespace quendral
