#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quendral {

struct FileMail;

/// The time of the weighing mail on `day`, from that weekday's `sysvar.mailmon`, `sysvar.mailmontime` and the like;
/// nothing when the day has no mail or no valid time.
std::optional<DateTime> weighingMailTime(Date day);

/// Whether the mail of `now`'s day is due: its time has passed and no mail went since (`lastSent`). A day whose time
/// has gone by unseen is still sent that day; an earlier day's is not made up for.
bool isWeighingMailDue(DateTime now, DateTime lastSent);

/// The table file of the weighing mail: the complete weighings that are not yet transferred.
struct WeighingMailTable {
    QStringList files; ///< the table and, when it has memos, its memo file
    std::vector<QString> codes;
};

/// Writes that file into `sysvar.mailpath`, as "expwg.dbf" or after today's date, over one of the same name.
WeighingMailTable writeWeighingMailTable();

/// The mail of that file to `sysvar.mailto`, as the mail system sends it.
FileMail weighingMail(const WeighingMailTable& table);

/// Marks the weighings of the file as transferred, in one transaction; those already marked stay as they are.
void markTransferred(const std::vector<QString>& codes);

/// The weighing mail at once, waiting for it: the centre's "e-mail" button. Nothing without `sysvar.mailto`. The
/// weighings are marked only once it has gone; raises what the server said.
void sendWeighingMailNow();

/// Sends the weighing mail when its time has come, once a day for the dossier: the workstation that takes the mail's
/// lock sends it and stores when it did, and the others leave it. The mail goes in the background; a failed one marks
/// nothing, so its weighings go with the next.
class WeighingMailSchedule {
public:
    WeighingMailSchedule();
    ~WeighingMailSchedule();

    void sendDue();
    bool isRunning() const;
    /// Called when a mail that was started has gone or failed.
    std::function<void()> finished;

private:
    struct Run;
    std::shared_ptr<Run> m_run;
};

/// The schedule of this workstation's communication centre.
WeighingMailSchedule& weighingMailSchedule();

} // namespace quendral
