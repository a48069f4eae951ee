// The SMS gateway's status files: a file for a known message gives that message its status and is set aside, once;
// any other file changes nothing and stays for the next time.

#include "fuzz/support/fuzz_dossier.h"
#include "lib/settings/sysvar.h"
#include "office/sms/sms.h"
#include "platform/base/files.h"
#include "schema/sms_out.h"

#include <QDir>

using namespace quendral;
using fuzz::require;

namespace {

// Built once at start-up, with the texts for codes 0 to 100, so that a stored status can be
// checked by looking it up.
const QStringList statuses = [] {
    QStringList texts;
    for (int status = 0; status <= 100; ++status)
        texts << smsStatusText(status);
    return texts;
}();

/// Three messages that wait for their status.
void sendThree()
{
    fuzz::emptyTables({"sms_out"});
    transaction([] {
        for (const char* number : {"00000001", "00000002", "00000003"}) {
            Sms_out row;
            row.smsexternalid = number;
            row.content = "Uw lading is klaar";
            row.clientgsm = "+32 470 12 34 56";
            insert(row);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Site& site = fuzz::Site::get();
    const QString folder = site.dossier.homePath("sms_in");
    // A file set aside for the previous input would otherwise still be in the folder and spoil the
    // listing below.
    QDir(folder).removeRecursively();
    makeFolder(folder);
    sysvar.sms_in = folder;
    sendThree();
    const QStringList before = fuzz::rowsOf({"sms_out"});

    const QString file = QDir(folder).filePath("sms1.xml");
    replaceFile(file, QByteArrayView(data, qsizetype(size)));
    // A fixed moment makes the new file name predictable: 20260310, then 9 and 5, then 32703,
    // which is 9 * 3600 + 5 * 60 + 3.
    const QStringList notices = readSmsStatuses(DateTime(Date(2026, 3, 10), 9, 5, 3));

    const QStringList after = fuzz::rowsOf({"sms_out"});
    const QStringList left = QDir(folder).entryList(QDir::Files);
    // The name tells the two outcomes apart: a file still called sms1.xml was not taken.
    if (left == QStringList{"sms1.xml"}) {
        require(after == before, "a file that matched no message changes no message");
        require(notices.isEmpty(), "a file that matched no message is not remarked on");
        return 0;
    }
    require(left == QStringList{"sms1.xml.202603109532703"}, "a file that was read is set aside under its moment");
    require(notices.size() == 1, "one notice for the file read");
    for (const Sms_out& row : Cursor(Sms_out::code))
        require(row.status.isEmpty() || statuses.contains(row.status), "a status is one of the gateway's texts");
    // rowsOf lists rows in the order of their ids, so the same index is the same message. value()
    // gives an empty text past the end, and the size check below catches a changed number of rows.
    int differing = 0;
    for (qsizetype at = 0; at < after.size(); ++at)
        differing += after[at] != before.value(at);
    // No difference at all is also accepted.
    require(after.size() == before.size() && differing <= 1, "a file changes the one message that it names");
    return 0;
}
