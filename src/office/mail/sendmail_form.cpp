// The mail window (sendmail): the user checks and completes a mail before it goes.

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/mail/mail_sender.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "ui/forms.h"
#include "ui/style/style.h"

#include <QCoreApplication>

namespace quendral {
namespace {

/// A contact person with an address, as the window lists it.
struct ContactAddress {
    // Goes into the mail's contact when a customer's contact is chosen, so that storeAddresses()
    // can find the record.
    QString code;
    QString shown;
    QString address;
};

/// Stores the address on its record, when that record can be had; otherwise the mail still goes.
template <class Row>
void storeAddress(std::optional<Row> row, QString Row::*field, const QString& address)
{
    if (!row)
        return;
    // The row was read before the lock was held, so it is read again under it; otherwise update()
    // could write back old values of the other fields. When the lock or the reread fails, the
    // address is left unstored without a message.
    const auto lock = Lock::tryTake(*row);
    if (!lock || !reread(*row))
        return;
    (*row).*field = address;
    update(*row);
}

// Edits copies of the address, subject and body, and writes them to the caller's mail only in
// send().
class tmqsendmail final : public tmqform {
public:
    explicit tmqsendmail(tmqemail& mail)
        : tmqform("e-mail versturen", {.windowing = {.modal = true,
                                                     .closable = false,
                                                     .borderstyle_sizeable = true,
                                                     .preferredSize = {620, 360}}}),
          m_mail(mail)
    {
        rename(forms::sendmail);
    }
    // Opens on the sample mail when no caller's mail is given. The parameter is bound to m_sample
    // before that member is constructed, so the base class initialiser must not read from it.
    tmqsendmail() : tmqsendmail(m_sample) {}

private:
    tmqemail m_sample{.to = "jan@example.be", .subject = "Factuur 000123", .body = "In bijlage onze factuur."};
    // The caller's own object, not a copy, so it must outlive the form.
    tmqemail& m_mail;
    QString to, subject, body;
    bool saveemail = false;
    bool m_showContacts = false;
    QString m_chosen;
    std::vector<ContactAddress> m_contacts;
    tmqlist* m_list = nullptr;

    bool toonkontakten() const { return !m_contacts.empty(); }

    Layout layout() override
    {
        // A lambda, so that the list box can take the contacts that initvar() collects. The
        // address is the value that lands in m_chosen; the second part is what the user sees.
        const auto contacts = [this] {
            Choices all;
            for (const ContactAddress& each : m_contacts)
                all.emplace_back(each.address, each.shown);
            return all;
        };
        return Columns{Column{field("Aan", to).named("txtAan").stretch(),
                              field("Onderwerp", subject).named("txtOnderwerp").stretch(),
                              memo("", body).named("edtText").lines(0),
                              Buttons{check("Bewaren", saveemail)
                                          .named("chkBewaren")
                                          .toolTip("e-mail adres bewaren in het klanten of leveranciersbestand"),
                                      button(">>", [this] { toggleContacts(); })
                                          .captionFrom([this] { return m_showContacts ? "<<" : ">>"; })
                                          .named("btKontakten")
                                          .visibleWhen([this] { return toonkontakten(); }),
                                      button("Verzenden", [this] { send(); })
                                          .icon("mail-send")
                                          .named("btVerzenden")
                                          .toolTip("Bericht verzenden")
                                          .primary(),
                                      button("Annuleren", [this] { cancel(); })
                                          .icon("dialog-cancel")
                                          .named("btAnnuleren")
                                          .toolTip("Bericht annuleren")}},
                       listBox("", m_chosen, contacts)
                           .as(m_list)
                           .named("lstKontakten")
                           .onChosen([this] { addChosen(); })
                           .visibleWhen([this] { return m_showContacts && toonkontakten(); })};
    }

    bool initvar() override
    {
        // A mail that names no party (a merged letter's) has no name to show between the brackets.
        const QString party = m_mail.emailnaam.trimmed();
        setTitle(translated("e-mail versturen") + (party.isEmpty() ? QString() : " (" + party + ")"));
        to = m_mail.to;
        subject = m_mail.subject;
        body = m_mail.body;
        // The customer goes before the supplier, as in getemail(): with both codes filled, only
        // the customer's contacts are listed. Contacts without an address are left out.
        if (!m_mail.klt.isEmpty()) {
            for (const F_kppx& kp : Cursor(F_kppx::klant).range(m_mail.klt))
                if (!kp.kp_email.trimmed().isEmpty())
                    m_contacts.push_back(
                        {kp.kp_cod, kp.kp_nam.trimmed() + " (" + kp.kp_email.trimmed() + ")", kp.kp_email.trimmed()});
        } else if (!m_mail.lev.isEmpty()) {
            for (const F_kplvpx& kp : Cursor(F_kplvpx::lev).range(m_mail.lev))
                if (!kp.kp_email.trimmed().isEmpty())
                    m_contacts.push_back({kp.kp_cod, kp.kp_nam.leftJustified(50) + " (" + kp.kp_email.trimmed() + ")",
                                          kp.kp_email.trimmed()});
        }
        return true;
    }

    /// The list of contacts comes beside the mail, which keeps its width; the window widens by the list's.
    void toggleContacts()
    {
        m_showContacts = !m_showContacts;
        refreshform();
        // Pending layout requests are handled now, so that the size hint read next belongs to the
        // refreshed form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int room = m_list->widget()->sizeHint().width() + spacing::betweenColumns;
        // With a room of 210, a window 620 wide grows to 830 on opening and returns to 620 on
        // closing.
        window()->resize(window()->width() + (m_showContacts ? room : -room), window()->height());
    }

    void addChosen()
    {
        QString text = to.trimmed();
        if (!text.isEmpty() && !text.endsWith(';'))
            text += ';';
        to = text + m_chosen;
        // The address is now the contact's, which "Bewaren" then keeps.
        for (const ContactAddress& each : m_contacts)
            if (each.address == m_chosen && !m_mail.klt.isEmpty()) {
                // These two go into the caller's mail at once, while the texts wait for send().
                m_mail.contact = each.code;
                m_mail.email_van_contact = true;
            }
    }

    void send()
    {
        // A blank field keeps the window open for the user to complete; nothing has been stored or
        // copied yet.
        if (to.trimmed().isEmpty() || subject.trimmed().isEmpty() || body.trimmed().isEmpty()) {
            inform(translated("De velden 'Aan', 'Onderwerp' en 'Tekst' dienen verplicht ingevuld te worden."),
                   MessageKind::Warning);
            return;
        }
        if (saveemail)
            storeAddresses();
        m_mail.to = to;
        m_mail.subject = subject;
        m_mail.body = body;
        accept(true);
    }

    void storeAddresses() const
    {
        // The whole text of "Aan" is stored: for a customer, on the contact's record when
        // email_van_contact is set and otherwise on the customer's own.
        const QString address = to.trimmed();
        if (!m_mail.klt.isEmpty()) {
            if (m_mail.email_van_contact)
                storeAddress(find(F_kppx::klant, m_mail.klt, m_mail.contact), &F_kppx::kp_email, address);
            else
                storeAddress(find(Klpx::code, m_mail.klt), &Klpx::kl_email, address);
        } else if (!m_mail.lev.isEmpty()) {
            storeAddress(find(Lvpx::code, m_mail.lev), &Lvpx::lv_email, address);
        }
    }

    void cancel()
    {
        // getemail() ignores the dialog's return value, so the empty `to` is what tells
        // mailReport() to stop.
        m_mail.to.clear();
        accept(false);
    }
};

} // namespace

bool runSendMailDialog(tmqemail& mail)
{
    tmqsendmail dialog(mail);
    // Both buttons close the form through accept(), so the logical result is needed to tell them
    // apart. True means that the user confirmed; the sending itself is left to sendmail().
    const bool sent = runModal(dialog) && dialog.result().logical();
    // Covers a form that ended without cancel() as well, so `to` is empty whenever false is
    // returned.
    if (!sent)
        mail.to.clear();
    return sent;
}

void registerMailForms()
{
    registerForm<tmqsendmail>(forms::sendmail);
}

} // namespace quendral
