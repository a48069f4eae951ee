// What `appl` does with weighings: taking them over from the buffer, and exporting them.

#include "lib/appl/appl.h"

#include "lib/appl/services.h"
#include "lib/editions/places.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"

namespace quendral {
namespace {

bool isBufferRow(const Weeg& weighing)
{
    return !weighing.isNew() && &weighing.table() == &Weeg2::staticTable();
}

/// A row of the buffer is found by its id: another workstation's transfer may have changed its code.
std::optional<Weeg2> bufferedNow(const Weeg& weighing)
{
    return isBufferRow(weighing) ? findById<Weeg2>(weighing.rowId()) : find(Weeg2::code, weighing.wg_code);
}

/// The new code must be free in the buffer too, where the weighing is stored under it.
void replaceTakenKeys(Weeg& weighing)
{
    const auto codeIsTaken = [](const QString& code) { return exists(Weeg::code, code) || exists(Weeg2::code, code); };
    const auto numberIsTaken = [](const QString& number) { return exists(Weeg::nr, number); };
    if (exists(Weeg::code, weighing.wg_code))
        weighing.wg_code = drawCode("WGN", 8, codeIsTaken);
    if (numberIsTaken(weighing.wg_nr))
        weighing.wg_nr = drawCode("WEG", 6, numberIsTaken);
}

template <typename Target>
void insertCopy(const Weeg& weighing)
{
    Target copy;
    copy.copyFrom(weighing);
    insert(copy);
}

/// False when it has been transferred before.
bool transfer(Weeg& weighing)
{
    // Nobody else now transfers a weighing, or hands out a code or number that is found free below.
    claimCounters();
    auto buffered = bufferedNow(weighing);
    if (weighing.wg_transfer || (buffered && buffered->wg_transfer))
        return false;

    replaceTakenKeys(weighing);
    insertCopy<Weeg>(weighing);
    if (const auto* ownRow = extension(places::takenOverWeighing))
        (*ownRow)(weighing);

    weighing.wg_transfer = true;
    if (isBufferRow(weighing)) {
        update(weighing);
    } else if (buffered) {
        buffered->wg_transfer = true;
        update(*buffered);
    }
    return true;
}

} // namespace

FileMail filterMail(const WeighingExport& request, const QString& file)
{
    const QString subject = request.subject.trimmed();
    return {
        .address = request.address,
        .subject = subject.isEmpty() ? request.title : subject + " (" + request.title + ")",
        .body = isBlank(request.body) ? request.title : request.body,
        .attachment = file,
        .overSmtp = sysvar.weegfilters_email_cdo,
    };
}

bool tmqApplicatieDos::insert_weeg(Weeg& weighing)
{
    try {
        Weeg transferred = weighing;
        if (transaction([&] { return transfer(transferred); })) {
            weighing = transferred;
            return true;
        }
        showNotice(translated("Weging reeds overgezet : %1").arg(weighing.wg_nr));
    } catch (const Error& error) {
        // Inside a completion, which may still be rolled back: then it is not in the buffer either.
        const QString code = weighing.wg_code;
        logError(QString("Weighing %1 could not be copied into the weighing file: %2").arg(code, error.message()));
        afterCommit([code] { logError(QString("Weighing %1 stays in the buffer").arg(code)); });
        showNotice(translated("Weging kan niet worden geimporteerd : %1").arg(weighing.wg_nr));
    }
    return false;
}

QString tmqApplicatieDos::weeg_exportfilter(const WeighingExport& request)
{
    // Asked first, so that no weighing is marked as exported for a mail that cannot go.
    const bool mails = !isBlank(request.address);
    if (mails)
        available(applServices.sendMail, "E-mail");

    // The weighings are marked once the mail has gone: a mail that fails leaves them for the next run.
    const auto file = available(applServices.exportfile, "Exporteren")({
        .table = "weeg",
        .definition = request.definition,
        .filter = request.filter,
        .quiet = request.quiet,
        .flagField = request.markExported ? "wg_transfer" : "",
        .deliver =
            [&](const QString& written, const std::function<void()>& mark) {
                if (mails && QFileInfo(written).isFile())
                    applServices.sendMail(filterMail(request, written));
                mark();
            },
    });
    DSP_Debug(request.filter);
    if (!file)
        return "Error";
    if (!QFileInfo(*file).isFile())
        return "No Result";
    return readTextFile(*file);
}

} // namespace quendral
