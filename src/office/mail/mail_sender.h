#pragma once

#include "printing/output/services.h"

#include <QString>

namespace quendral {

/// A mail to a customer or a supplier about a document (tmqemail): who it goes to, and its texts, which come from the
/// mail texts of the document's counter.
struct tmqemail {
    QString to; ///< addresses separated by ";"
    QString subject;
    QString body;
    QString emailnaam;              ///< whom it is addressed to, in the mail window's title
    QString klt;                    ///< the customer of the document; emptied when there is none by that code
    QString lev;                    ///< its supplier, when there is no customer
    QString contact;                ///< a contact person of that customer or supplier
    bool email_van_contact = false; ///< `to` came from the contact person
    QString bestandscode;           ///< the counter whose mail texts are used
    bool showdlg = false;           ///< the user sees the mail before it goes
    bool useoutlook = false;
    QString bijlage;    ///< more files, separated by ";"
    bool login = false; ///< log in with the mail profile's user
    QString user;
    QString pw;

    /// Empties the party, the addresses and the texts.
    void reset();
};

/// Completes the mail from the workstation's mail row, the counter's texts and the party's addresses, and shows it to
/// the user (the form `sendmail`) when it must be checked or is incomplete; a cancel there empties `to`.
void getemail(tmqemail& mail);

/// Sends the mail with `file` attached, over the mail server of the settings: one message to each address. Waits for
/// the file, as a PDF printer may still be writing it. Raises Error for a file that never came, and "Email kan niet
/// worden verstuurd : " with the reason when the sending failed; nothing is sent then.
void sendmail(const tmqemail& mail, const QString& file);

/// Mails a document or list from its print dialog to its customer or supplier, with the texts of its counter; false
/// when the user cancelled in the mail window.
bool mailReport(const ReportMail& report);

/// The mail window, on `mail`.
bool runSendMailDialog(tmqemail& mail);

void registerMailForms();
/// The pickers of a customer's addresses and contact persons.
void registerContactPickers();

} // namespace quendral
