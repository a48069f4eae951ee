#pragma once

#include "ui/controls/button.h"

#include <QStringList>

namespace quendral {

/// The recipients in a list separated by ";", each trimmed, in their order; blank parts are left out.
QStringList mailRecipients(const QString& list);

/// The address by which the desktop's mail program opens a new message to the recipients, as "mailto:a@x.be,b@y.be":
/// "mailto:" alone for none. Raises Error, naming it, for a recipient that is no mail address.
QString mailtoAddress(const QStringList& recipients);

/// The mail button (tmqzendmail: "send mail"): a button without caption that shows a mail picture. A click opens a new
/// message in the desktop's mail program, to the recipients that the expression `to` gives for the form's records.
/// The user completes and sends it there.
class tmqzendmail : public FluentControl<tmqzendmail, tmqbutton> {
public:
    explicit tmqzendmail(QString to = {});

    /// An expression whose value is the recipients, separated by ";"; a site may store its own.
    QString to;
    /// The mail program is being handed a message (logsession: mail log-on).
    bool logsession = false;

    std::vector<StoredProperty> properties() override;

private:
    void mail();
};

} // namespace quendral
