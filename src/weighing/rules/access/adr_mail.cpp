/*
 * Finds the tractors, trailers and drivers whose papers fail ControleAdr on a date some days
 * ahead, and mails one overview of them. adrExpiryMail builds the text and collects the keys of
 * each kind, autoevents_controle_adr sends it, and stampReported then writes the time into the
 * rows, which keeps them out of the mails of the next three days. Stamping has to wait for a
 * successful sending, since a row stamped too early would go unreported for those days.
 */
#include "weighing/rules/access/adr_mail.h"

#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/chauffeur.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "weighing/rules/access/adr.h"

namespace quendral {
namespace {

constexpr auto reportedAgain = std::chrono::hours(3 * 24);
constexpr auto crlf = "\r\n";

// A row without a stamp is always due. A stamp of Monday 06:00 still holds a row back on Thursday
// at 06:00 sharp, and lets it through after that.
bool isReportable(const DateTime& stamp, DateTime now)
{
    return stamp.isEmpty() || now - stamp > reportedAgain;
}

/// Appends a section of the rows whose check fails; the keys of those listed go into `listed`.
template <typename Row, typename Key, typename Stamp>
void addSection(QString& body, QStringList& listed, const QString& heading, Key key, Stamp stamp,
                const std::function<Transport(const QString&)>& transport, Date controlDate, DateTime now)
{
    // The lines are gathered apart from the body, so that a heading appears only with something
    // under it. The list of keys must come in empty, as it decides that.
    QString lines;
    for (const Row& row : Cursor<Row>()) {
        if (!isReportable(row.*stamp, now))
            continue;
        const QString code = (row.*key).trimmed();
        // The transport holds only this one key, so a failure belongs to this row.
        const QString failure = ControleAdr(transport(code), controlDate);
        if (failure.isEmpty())
            continue;
        lines += code + " - " + KiesTaal(failure) + crlf;
        listed << code;
    }
    if (!listed.isEmpty())
        body += crlf + heading + crlf + crlf + lines;
}

template <typename Row, typename Stamp>
void stamp(const QStringList& codes, IndexOf<Row> index, Stamp field, DateTime now)
{
    for (const QString& code : codes) {
        auto row = find(index, code);
        if (!row)
            continue;
        // The row is read again under the lock, so that the update does not write back values that
        // were changed since it was found. A row that is locked elsewhere keeps its old stamp and
        // can be listed again by the next run.
        if (const auto lock = Lock::tryTake(*row); lock && reread(*row)) {
            (*row).*field = now;
            update(*row);
        }
    }
}

} // namespace

AdrExpiryMail adrExpiryMail(DateTime now)
{
    // With a setting of 14, a run on 1 March checks against 15 March: a paper valid until 14 March
    // is reported, one valid until 15 March not yet.
    const Date controlDate = now.date() + sysvar.autoevents_adr_melding_dagen_vooraf;
    AdrExpiryMail mail;
    mail.subject = translated("Controle adr gegevens");
    mail.body =
        translated("Overzicht van gegevens die zullen vervallen zijn op :") + " " + controlDate.toString() + crlf;
    addSection<Tarra>(
        mail.body, mail.tractors, translated("Trekkers :"), &Tarra::tar_nrplaat, &Tarra::tar_gemeld_op,
        [](const QString& code) { return Transport{.tractor = code}; }, controlDate, now);
    addSection<Tarra_oplegger>(
        mail.body, mail.trailers, translated("Opleggers :") + " ", &Tarra_oplegger::to_code,
        &Tarra_oplegger::to_gemeld_op, [](const QString& code) { return Transport{.trailer = code}; }, controlDate,
        now);
    addSection<Chauffeur>(
        mail.body, mail.drivers, translated("Chauffeurs :") + " ", &Chauffeur::ch_code, &Chauffeur::ch_gemeld_op,
        [](const QString& code) { return Transport{.driver = code}; }, controlDate, now);
    return mail;
}

void stampReported(const AdrExpiryMail& mail, DateTime now)
{
    transaction([&] {
        stamp(mail.tractors, Tarra::code, &Tarra::tar_gemeld_op, now);
        stamp(mail.trailers, Tarra_oplegger::code, &Tarra_oplegger::to_gemeld_op, now);
        stamp(mail.drivers, Chauffeur::code, &Chauffeur::ch_gemeld_op, now);
    });
}

void autoevents_controle_adr(std::function<void()> done)
{
    // The early returns and the end of the sending all pass through here, so a caller that waits
    // for `done` also hears of an empty overview or a failed mail.
    const auto finish = [done] {
        if (done)
            done();
    };
    // One moment serves both the selection and the stamps, so the three days count from the making
    // of the overview, however long the sending takes.
    const DateTime moment = now();
    AdrExpiryMail mail = adrExpiryMail(moment);
    if (mail.isEmpty())
        return finish();
    std::vector<std::pair<SmtpServer, MailMessage>> messages;
    try {
        if (isBlank(sysvar.autoevents_adr_email))
            throw Error("Geen e-mailadres");
        messages = messagesOf({.address = sysvar.autoevents_adr_email.trimmed(),
                               .subject = mail.subject,
                               .body = mail.body,
                               .overSmtp = true});
    } catch (const Error& error) {
        logError(QString("The expiry mail was not sent: %1").arg(error.message()));
        return finish();
    }
    // The messages have to be built before this point, because the overview moves into the
    // callback, which needs its keys for the stamps.
    sendLater(std::move(messages), [mail = std::move(mail), moment, finish](std::exception_ptr failed) {
        if (failed) {
            logError(QString("The expiry mail was not sent: %1").arg(errorText(failed)));
        } else {
            guarded([&] { stampReported(mail, moment); });
        }
        finish();
    });
}

} // namespace quendral
