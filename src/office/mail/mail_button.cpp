#include "office/mail/mail_button.h"

#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "platform/base/error.h"
#include "platform/db/record.h"
#include "platform/expr/expression.h"
#include "platform/io/transfers/smtp.h"
#include "ui/form/tmqform.h"

#include <QScopeGuard>
#include <QUrl>

namespace quendral {

QStringList mailRecipients(const QString& list)
{
    QStringList recipients;
    for (const QString& part : list.split(';'))
        if (!part.trimmed().isEmpty())
            recipients << part.trimmed();
    return recipients;
}

QString mailtoAddress(const QStringList& recipients)
{
    QStringList encoded;
    for (const QString& recipient : recipients) {
        if (!isMailAddress(recipient))
            throw Error("Dit is geen e-mailadres\n" + recipient);
        // Only letters, digits and "-._~" stand as they are, so that no "?", "&" or "," of an address can be read
        // as the start of a header or of the next address.
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    }
    return "mailto:" + encoded.join(',');
}

tmqzendmail::tmqzendmail(QString to) : FluentControl({}, [this] { mail(); }), to(std::move(to))
{
    named("cmdMail");
    icon("mail-message-new");
    toolTip("E-mail versturen");
    always();
}

std::vector<StoredProperty> tmqzendmail::properties()
{
    std::vector<StoredProperty> all = tmqbutton::properties();
    all.push_back({"TO", to});
    return all;
}

void tmqzendmail::mail()
{
    // What fails here reaches the user through the click, which shows the error's text.
    logsession = true;
    const auto signOff = qScopeGuard([this] { logsession = false; });
    Scope scope;
    for (const Record* record : form().records())
        scope.addRecord(record->table().name(), *record);
    const QString list = to.trimmed().isEmpty() ? QString() : Expression::parse(to).evaluate(scope).text();
    if (!desktopOpener(mailtoAddress(mailRecipients(list))))
        inform("Fout bij verzenden e-mail", MessageKind::Warning);
}

} // namespace quendral
