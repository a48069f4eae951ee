#pragma once

#include "lib/translation/translation.h"
#include "platform/base/error.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace quendral {

class Record;

/// A run of an export definition over a table.
struct ExportRequest {
    QString table;
    QString definition;
    QString filter;
    bool quiet = false;
    QString flagField; ///< a logical field to switch on in each exported row; empty for none
    /// When set, is handed the written file and the marking of the exported rows (the flag and the after-export
    /// command), which it runs once the file has gone. Left unrun, nothing is marked.
    std::function<void(const QString& file, std::function<void()> mark)> deliver;
};

/// A mail with a file attached.
struct FileMail {
    QString address;
    QString subject;
    QString body;
    QString attachment;
    QStringList moreAttachments; ///< such as the memo file of a table
    bool overSmtp = false;       ///< else as the mail system sends it: one to each address
    /// The mail system's log-in; when empty, that of the settings' mail profile.
    QString profileUser;
    QString profilePassword;
};

/// What `appl` needs of the modules further down; `app` fills it in. Asking for an export, a mail or a shutdown that
/// is not filled in raises Error.
struct ApplServices {
    /// Returns the path of the file, an empty text when there was nothing to export, and nothing when it failed.
    std::function<std::optional<QString>(const ExportRequest&)> exportfile;
    /// Appends one row to the file of an export definition; false when that failed.
    std::function<bool(const Record&, const QString& definition)> exportRecord;
    /// The weather line for a completed weighing; empty when there is none. Weighings get none while this is not
    /// filled in.
    std::function<QString()> weather;
    std::function<void(const FileMail&)> sendMail;
    /// Sends a table of weighings by the route of `sysvar.mailmapi`, `mailsmtp`, `mailfrom` and `mailuser`; raises when
    /// that fails.
    std::function<void(const FileMail&)> mailWeighingTable;
    std::function<void()> shutDown;
    /// Called every `sysvar.autoevents_interval` minutes, if it is filled in before appl.initdos().
    std::function<void()> autoevents_timer_event;
    /// Makes a key such as "Ctrl+W" work throughout the program.
    std::function<void(const QString& key, std::function<void()> action)> bindHotKey;
    /// Called when `appl.lblautomessage` or `appl.lbltaginfo` has changed.
    std::function<void()> showScreenLines;
};

extern ApplServices applServices;

/// The service, if it is filled in; else raises an Error that names `what`.
template <typename Service>
const Service& available(const Service& service, const QString& what)
{
    if (!service)
        throw Error(translated("%1 is niet beschikbaar").arg(translated(what)));
    return service;
}

} // namespace quendral
