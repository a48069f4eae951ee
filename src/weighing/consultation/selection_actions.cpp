/*
 * Deletes, declares or mails the weighings that a filter text selects, all starting from the
 * cursor of weighingsOf(). Deleting and declaring go through forEachLocked(), which hands over one
 * locked and freshly read weighing at a time. Mailing only reads: it writes the rows to a dbf file
 * and sends that as an attachment. Cancelling stops between two weighings, and what was done to
 * earlier ones stays.
 */
#include "weighing/consultation/selection_actions.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/pacing.h"
#include "lib/interaction/progress.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/io/formats/dbf.h"
#include "schema/codes/weighing.h"
#include "weighing/rules/outside/vedizizu.h"

namespace quendral {
namespace {

/// Gives each weighing, locked and as it is stored now, to `act`. False when the user cancelled.
bool forEachLocked(Cursor<Weeg> rows, const QString& text, const std::function<void(Weeg&, Progress&)>& act)
{
    Progress progress(text);
    for (Weeg wg : rows) {
        if (!progress.step())
            return false;
        // The order matters: with the lock held nobody else can change the weighing, the reread
        // then brings its present values, and shows() checks that these still fall within the
        // selection. The lock lasts until `act` returns.
        if (const auto lock = Lock::tryTake(wg); lock && reread(wg) && rows.shows(wg))
            act(wg, progress);
    }
    return true;
}

/// The path of the file; nothing when the user cancelled.
std::optional<QString> writeMailTable(const QString& filter)
{
    const QString name = sysvar.mailrandomname ? today().toCompact() + ".dbf" : "expwg.dbf";
    // A relative `mailpath` is resolved against the program directory, and the file name against
    // the result.
    const QString path = resolvePath(name, resolvePath(sysvar.mailpath.trimmed(), appl.progdir));
    DbfWriter table(path, Weeg::staticTable().fields());
    Progress progress("Setting up mail ..");
    for (const Weeg& wg : weighingsOf(filter)) {
        if (!progress.step())
            return std::nullopt;
        table.addRow(wg);
    }
    table.finish();
    return path;
}

} // namespace

Cursor<Weeg> weighingsOf(const QString& filter)
{
    Cursor<Weeg> rows;
    applyPacedFilter(rows, filter);
    return rows;
}

void deleteWeighings(const QString& filter)
{
    forEachLocked(weighingsOf(filter), translated("Wegingen schrappen"), [](Weeg& wg, Progress&) { remove(wg); });
}

bool declareWeighings(const QString& filter)
{
    const QString text = translated("Weging -> Vedizizu :");
    // The empty number is a condition of the cursor itself, so forEachLocked() tests it again
    // after the reread. A weighing that got its number elsewhere in the meantime is passed over
    // and not declared twice.
    const auto due = weighingsOf(filter)
                         .where(col(&Weeg::wg_soort) == Soort::Aanvoer && col(&Weeg::wg_livcolbonnr) == "")
                         .where(paced(filterOf<Weeg>([](const Weeg& wg) { return isVediZizuWeeg(wg); })));
    return forEachLocked(due, text, [&](Weeg& wg, Progress& progress) {
        progress.setText(text + ' ' + wg.wg_nr);
        wg.wg_livcolbonnr = vediZizuExport(wg);
        // Stored right after its own export, before the next one starts, so a run cancelled
        // halfway keeps the numbers already received.
        update(wg, OnConflict::Overwrite);
    });
}

void mailWeighings(const QString& filter)
{
    // Without an address no file is written. That case and a cancelled one both end without a
    // notice.
    const std::optional<QString> table = isBlank(sysvar.mailto) ? std::nullopt : writeMailTable(filter);
    if (!table)
        return;
    const FileMail mail{.address = sysvar.mailto.trimmed(),
                        .subject = sysvar.mailsubject,
                        .body = sysvar.mailmapi ? sysvar.mailbody : sysvar.mailbodyfilter,
                        .attachment = *table,
                        .overSmtp = !sysvar.mailmapi};
    appl.lasterror = 0;
    // An error raised while sending is reported and makes this false, so the failure notice
    // follows and the caller carries on.
    const bool isSent = reportingErrors([&] { available(applServices.mailWeighingTable, "E-mail")(mail); });
    showNotice(isSent ? translated("Mail is sent !") : translated("Mail couldn't be sent !"), std::chrono::seconds(5));
}

} // namespace quendral
