/*
 * Sends SMS messages and follows their fate through two folders shared with a gateway. `send_sms`
 * writes an XML file into the outgoing folder and logs a row under the same number.
 * `readSmsStatuses` later finds that row again by the number in the gateway's answer, stores the
 * status and renames the file so that it is not read twice. The timer repeats that reading at the
 * interval from the settings. `smsRefusal` is meant to run before `send_sms`, which does not check
 * its input itself.
 */
#include "office/sms/sms.h"

#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/sms_out.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace quendral {
namespace {

constexpr int numberWidth = 8;

/// Text for an XML element of a single-byte file: the markup characters escaped, and what Latin-1 lacks as a
/// character reference.
QByteArray xmlText(const QString& text)
{
    // Control characters other than line feed and tab become a blank, because XML 1.0 does not
    // allow most of them. A euro sign (U+20AC) is above 0xff and becomes `&#8364;`, while an e
    // with an acute accent (U+00E9) goes out as the single byte E9, in line with the ISO-8859-1
    // header that `send_sms` writes.
    QByteArray out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c.unicode() < 0x20 && c != '\n' && c != '\t')
                out += ' ';
            else if (c.unicode() > 0xff)
                out += "&#" + QByteArray::number(c.unicode()) + ';';
            else
                out += char(c.unicode());
        }
    }
    return out;
}

QString folderOf(const QString& setting)
{
    // A blank setting stays an empty path and is not resolved; `isFolder` turns it down before it
    // looks at the disk.
    return isBlank(setting) ? QString() : resolvePath(setting.trimmed());
}

bool isFolder(const QString& setting)
{
    return !isBlank(setting) && QFileInfo(folderOf(setting)).isDir();
}

/// The text between the first opening and closing tag, in any letter case; empty when they are not there.
QString element(const QString& xml, const QString& tag)
{
    // The lazy `.*?` stops at the first closing tag, and the dot also matches line breaks, so a
    // value may span lines. The tag goes into the pattern unescaped, so it must be a plain name.
    const QRegularExpression pattern("<" + tag + ">(.*?)</" + tag + ">",
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(xml);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString cleanedGsm(const QString& gsm)
{
    QString number = gsm.trimmed();
    // For example, "+32 470/00.00.00" becomes "+32470000000"; the leading plus sign stays.
    number.remove(QRegularExpression(R"([ ./\\])"));
    return number;
}

QString smsRefusal(const SmsRequest& sms)
{
    // The first check that fails decides the text. `tmqformsms::send` tests the customer, the text
    // and the number in this same order to place the focus, so keep the two in step.
    if (isBlank(sms.customer))
        return translated("Geleive een klant te selecteren !");
    if (isBlank(sms.text))
        return translated("Gelieve een bericht in te vullen !");
    if (!isFolder(sysvar.sms_in))
        return translated("Gelieve een sms-in directory te selecteren (systeem/instellingen) !");
    if (!isFolder(sysvar.sms_uit))
        return translated("Gelieve een sms-uit directory te selecteren (systeem/instellingen) !");
    if (!sms.gsm.trimmed().startsWith('+'))
        return translated("Het gsmnummer heeft het verkeerde formaat +99999999999");
    if (isBlank(sysvar.sms_sender))
        return translated("Gelieve een verzender in te vullen in systeem/instellingen");
    return {};
}

Sms_out send_sms(const SmsRequest& sms)
{
    Sms_out row;
    row.smsexternalid = NullLead(QString::number(NieuwNummer("SMS")), numberWidth);
    row.content = sms.text.trimmed();
    row.recipient = sms.customer.trimmed();
    row.sender = sysvar.sms_sender.trimmed();
    row.clientname = sms.customerName;
    // The row keeps the number as typed; the cleaned form goes into the file alone.
    row.clientgsm = sms.gsm;
    row.sms_message_code = sms.messageCode;
    row.sms_message_title = sms.messageTitle;

    // The prefix goes into the file but not into the logged content. With plate "1-ABC-123" and
    // text "Klaar" the gateway gets "Nrplt : 1-ABC-123, Klaar" and the row holds "Klaar".
    const QString prefix = sms.withPlate && !isBlank(sms.plate) ? "Nrplt : " + sms.plate.trimmed() + ", " : QString();
    QByteArray file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<SMS>\n";
    file += "<ID>" + xmlText(row.smsexternalid) + "</ID>\n";
    file += "<CONTENT>" + xmlText(prefix + row.content) + "</CONTENT>\n";
    file += "<RECIPIENT>" + xmlText(cleanedGsm(sms.gsm)) + "</RECIPIENT>\n";
    file += "<SENDER>" + xmlText(row.sender) + "</SENDER>\n";
    file += "<SMSPORT />\n<SMSID />\n<STATUS />\n<SCSTAMP />\n<STAMP />\n</SMS>\n";
    // The file comes before the row: when writing it raises, no row is logged for a message that
    // was not handed over.
    replaceFile(QDir(folderOf(sysvar.sms_uit)).filePath("sms" + row.smsexternalid + ".xml"), file);
    insert(row);
    return row;
}

QString smsStatusText(int status)
{
    // The text itself is stored in the row, not the number, so a changed wording here leaves rows
    // stored earlier with the old one. Numbers outside the list, such as 8 or 9, get the default
    // text.
    switch (status) {
    case 0: return "Pending";
    case 1: return "Sent";
    case 2: return "Sent + waiting ack";
    case 3: return "Incoming";
    case 4: return "Ack ok";
    case 5: return "Gateway status not ok";
    case 6: return "Wait during retry";
    case 7: return "Too many attemps";
    case 10: return "License not valid";
    case 11: return "License expired";
    case 12: return "Xml not correctly formatted";
    case 13: return "Unknow user";
    case 14: return "User may not send alert";
    case 15: return "Alert may not be received by this way";
    case 16: return "Out of credit";
    case 98: return "Blocked by gateway shutdown - https link failure";
    case 99: return "Internal Error";
    default: return "Unknow status";
    }
}

QString processedName(const QString& path, DateTime moment)
{
    // This is the second of the whole day, not of the minute, and no part is padded. At 14:05:09
    // the date is followed by "14", "5" and "50709".
    const int seconds = moment.secondOfDay();
    return path + '.' + moment.date().toCompact() + QString::number(moment.hour()) + QString::number(moment.minute()) +
           QString::number(seconds);
}

QStringList readSmsStatuses(DateTime moment)
{
    QStringList notices;
    if (!isFolder(sysvar.sms_in))
        return notices;
    const QDir folder(folderOf(sysvar.sms_in));
    // A processed file ends in its moment instead of ".xml", so this filter passes it over in
    // later rounds.
    for (const QString& name : folder.entryList({"sms*.xml"}, QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(name);
        // The file may have gone since the folder was listed, for instance when another
        // workstation has just renamed it.
        if (!QFileInfo(path).isFile()) {
            notices << path + " : Sms File werd niet gevonden !";
            continue;
        }
        const QString xml = QString::fromLatin1(readFile(path));
        auto row = find(Sms_out::code, element(xml, "SYNSMSID").trimmed());
        if (!row)
            continue;
        bool isNumber = false;
        // A missing or unreadable number is stored with the text of status 0, "Pending", and
        // `isNumber` keeps it from being announced as sent.
        const int status = element(xml, "STATUS").trimmed().toInt(&isNumber);
        row->status = smsStatusText(isNumber ? status : 0);
        row->scstamp = element(xml, "SCSTAMP").trimmed();
        row->stamp = element(xml, "STAMP").trimmed();
        update(*row, OnConflict::Overwrite);
        // Renamed after the update, so that a file whose update raises keeps its name and is read
        // again. When the renaming itself fails, the next round reads the file once more and
        // stores the same values.
        if (!QFile::rename(path, processedName(path, moment)))
            notices << translated("Probleem tijdens het hernoemen van de sms-xml");
        // What the gateway made of it, so that "Out of credit" is not taken for a message that went.
        const bool isSent = isNumber && (status == 1 || status == 2 || status == 4);
        notices << (isSent ? QString("SMS Verzonden ") : "SMS " + row->status + ' ') +
                       "Gsmnr : " + row->clientgsm.trimmed() + "Bericht : " + row->content.trimmed();
    }
    return notices;
}

void startSmsStatusTimer()
{
    static std::optional<Timer> timer;
    // Dropping the old timer first lets a second call take over a changed interval, or end the
    // reading when the interval is now 0.
    timer.reset();
    if (sysvar.sms_interval <= 0)
        return;
    timer.emplace([] {
        // Stopped during the reading, so that a slow round or a notice on screen does not let the
        // next tick start a second round. The interval is taken from the settings again at the
        // restart.
        timer->stop();
        guarded([] {
            for (const QString& notice : readSmsStatuses(now()))
                showNotice(notice);
        });
        timer->start(std::chrono::milliseconds(sysvar.sms_interval));
    });
    timer->start(std::chrono::milliseconds(sysvar.sms_interval));
}

} // namespace quendral
