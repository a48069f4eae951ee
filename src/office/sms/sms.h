#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

namespace quendral {

struct Sms_out;

/// An SMS to send to a customer's mobile phone.
struct SmsRequest {
    QString customer;
    QString customerName;
    QString gsm; ///< as typed
    QString text;
    QString plate; ///< put in front of the text when `withPlate`
    bool withPlate = false;
    QString messageCode;
    QString messageTitle;
};

/// The mobile number as the gateway wants it: without blanks, points and slashes.
QString cleanedGsm(const QString& gsm);

/// Why the SMS cannot go, in the order of the form's checks; empty when it can.
QString smsRefusal(const SmsRequest& sms);

/// Writes the message file into `sysvar.sms_uit`, named after its number so that a second message to the same
/// customer does not replace the first, and logs it in `sms_out`; the row. Raises Error.
Sms_out send_sms(const SmsRequest& sms);

/// The text of a gateway status number (own_getstatus).
QString smsStatusText(int status);

/// The new name of a status file once it is read: its name, "." and the moment.
QString processedName(const QString& path, DateTime moment);

/// Reads the gateway's status files in `sysvar.sms_in` into `sms_out` and renames each one that it matched; a file of
/// a number that is not known waits for the next time. Gives the notices to show, one per file read.
QStringList readSmsStatuses(DateTime moment);

/// Reads the status files every `sysvar.sms_interval` milliseconds (tmqtimersms); nothing when that is 0.
void startSmsStatusTimer();

} // namespace quendral
