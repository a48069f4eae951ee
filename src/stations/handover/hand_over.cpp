/*
 * Runs the steps around the storing of a weighing: the log of passages and the copy of the record
 * are made at once, while export files and the word to the outside database go to afterCommit with
 * their own copy of the record, so later changes to the caller's do not reach them.
 */
#include "stations/handover/hand_over.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/settings/sysvar.h"
#include "platform/db/transaction.h"
#include "schema/codes/badges.h"
#include "schema/weeg.h"
#include "stations/handover/outside_badges.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/passage/completion.h"

namespace quendral {
namespace {

void exportAfterCommit(const Weeg& wg, const QString& definition)
{
    afterCommit([wg, definition] {
        if (!available(applServices.exportRecord, "Exporteren")(wg, definition))
            throw Error(translated("De export %1 is mislukt").arg(definition));
    });
}

} // namespace

void cyclus_save_export(Weeg& wg, const QString& identification)
{
    if (sysvar.autoimportdirect && isComplete(wg))
        appl.insert_weeg(wg);
    afterCommit([wg, identification] { tellOutsideDatabase(wg, identification); });
}

void cyclus_save_after(const Weeg& wg, const HandOver& how)
{
    const int weighing = isComplete(wg) ? 2 : 1;
    if (!how.noExport && isComplete(wg) && sysvar.autocyclus_exportrecord)
        exportAfterCommit(wg, "WEEG2");
    // Unlike the export above, this one also serves first weighings: 1 gives "TOUCH1", 2 gives
    // "TOUCH2", and a complete weighing from a kiosk can get both "WEEG2" and "TOUCH2".
    if (!how.noExport && how.fromKiosk && sysvar.autocyclus_exportrecord_touchscreenN[weighing])
        exportAfterCommit(wg, "TOUCH" + QString::number(weighing));
    BadgeReg2(0, how.badge, isComplete(wg) ? Richting::SecondWeighing : Richting::FirstWeighing);
}

} // namespace quendral
