/*
 * Provides the form that sends an SMS to a customer and the form that maintains the standard texts
 * it offers. In the send form the fields are bound to the `sel_` members; choosing a customer or a
 * standard text fills other members from the database, and the user may still change them. On OK
 * the members are gathered into one `SmsRequest`, which is first checked and then sent by the
 * functions of `sms.h`. The standard texts use an ordinary data form with its own search.
 */
#include "office/sms/sms_forms.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/sms/sms.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/sms_message.h"
#include "schema/sms_out.h"
#include "ui/data_forms.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Versturen Sms-bericht": a text to a customer's mobile phone, by the SMS gateway's folders. Arguments: the vehicle
/// plate, the customer's name and code.
class tmqformsms final : public tmqform {
public:
    tmqformsms() : tmqform("Versturen Sms-bericht", {.windowing = {.modal = true, .preferredSize = {560, 0}}}) {}

private:
    // These members hold what is on the form: the layout binds its fields to them, the change
    // handlers fill them, and `request` reads them.
    QString sel_klant;
    QString sel_klantnaam;
    QString sel_gsm;
    QString sel_sms;
    QString sel_omschrijving;
    QString sel_bericht;
    bool sel_versturen_nummerplaat = false;
    QString m_plate;
    // Filled by the `.as(...)` calls in `layout`, so they are null until the layout is built.
    // `initvar` already uses the customer field and therefore has to run after it.
    tmqkeyinput* m_customer = nullptr;
    tmqkeyinput* m_message = nullptr;
    tmqtextbox* m_gsm = nullptr;
    tmqedit* m_text = nullptr;

    Layout layout() override
    {
        return Column{key("Klant", sel_klant, Klpx::lookup)
                          .named("keyKlant")
                          .changed([this] { customerChosen(); })
                          .as(m_customer),
                      Across{field("GSM", sel_gsm).named("txtKlantGsm").as(m_gsm),
                             button("Wijzigen", [this] { storeGsm(); }).named("btWijzigen")},
                      // The standard message's description is the user's to change, like its text.
                      Across{key("Sms", sel_sms, Sms_message::lookup)
                                 .withoutDescription()
                                 .named("keySms")
                                 .changed([this] { messageChosen(); })
                                 .as(m_message),
                             field("", sel_omschrijving).maxLength(40).named("txtOmschrijving").stretch()},
                      memo("Bericht", sel_bericht).named("edtBericht").as(m_text),
                      shown("Verzender", [] { return Value(sysvar.sms_sender); }).named("txtSmsSender"),
                      check("Versturen nummerplaat", sel_versturen_nummerplaat).named("chkNummerplaat"),
                      Buttons{okButton([this] { return send(); }).named("btOk"), cancelButton().named("btAnnuleren")}};
    }

    bool initvar() override
    {
        // The plate is not a field on the form; it is kept for the title and for the text in front
        // of the message. With name "Garage Noord" and plate "1-ABC-123" the title gets " : Garage
        // Noord - 1-ABC-123" added.
        m_plate = parameter(1).text();
        sel_klantnaam = parameter(2).text();
        setTitle(oldcaption() + " : " + sel_klantnaam.trimmed() + " - " + m_plate.trimmed());
        // Without a code the customer stays open for the user to choose.
        if (const QString code = parameter(3).text().trimmed(); !code.isEmpty())
            m_customer->setvalue(code);
        return true;
    }

    void presented() override
    {
        // With the customer already given, the next thing to choose is the standard text.
        if (!isBlank(sel_klant))
            m_message->setFocus();
    }

    void customerChosen()
    {
        // An unknown code empties the name and the number, so that those of the customer chosen
        // before do not go along with the new code.
        const auto customer = find(Klpx::code, sel_klant);
        sel_klantnaam = customer ? customer->kl_nam : QString();
        sel_gsm = customer ? customer->kl_gsm : QString();
    }

    void messageChosen()
    {
        // An unknown or empty code leaves the description and the text alone, so a message typed
        // by hand is not lost.
        if (const auto message = find(Sms_message::code, sel_sms)) {
            sel_omschrijving = message->sms_omschrijving;
            sel_bericht = message->sms_message;
        }
    }

    SmsRequest request() const
    {
        // Built anew from the members at each call, so the check and the sending both see the
        // current input.
        return {.customer = sel_klant,
                .customerName = sel_klantnaam,
                .gsm = sel_gsm,
                .text = sel_bericht,
                .plate = m_plate,
                .withPlate = sel_versturen_nummerplaat,
                .messageCode = sel_sms,
                .messageTitle = sel_omschrijving};
    }

    bool send()
    {
        const QString refusal = smsRefusal(request());
        if (!refusal.isEmpty()) {
            inform(refusal, MessageKind::Warning);
            // Puts the user at the field to correct, with the same tests as `smsRefusal`. When
            // these three fields are in order, the refusal concerns the settings and the focus
            // stays where it is.
            if (isBlank(sel_klant))
                m_customer->setFocus();
            else if (isBlank(sel_bericht))
                m_text->setFocus();
            else if (!sel_gsm.trimmed().startsWith('+'))
                m_gsm->setFocus();
            return false;
        }
        // Reached only without a refusal; when this raises, the form does not report success.
        send_sms(request());
        return true;
    }

    void storeGsm()
    {
        // Only the plus sign in front is tested, so blanks and points pass and are stored with the
        // customer; `cleanedGsm` takes them out when a message is written.
        if (!sel_gsm.trimmed().startsWith('+')) {
            inform(translated("Het gsmnummer heeft het verkeerde formaat +99999999999"), MessageKind::Warning);
            m_gsm->setFocus();
            return;
        }
        // The customer is read again, so that the number is put into the record as it is stored
        // now and not into an older copy.
        auto customer = find(Klpx::code, sel_klant);
        if (!customer) {
            inform(translated("Geen klant met dit nummer : %1").arg(sel_klant.trimmed()), MessageKind::Warning);
            return;
        }
        customer->kl_gsm = sel_gsm.trimmed();
        update(*customer);
        inform(translated("Klantnummer aangepast !"));
    }
};

/// The standard texts that the SMS form offers.
class SmsMessageForm final : public tmqdataform {
public:
    SmsMessageForm()
        : tmqdataform("Sms standaardboodschappen", Sms_message::code,
                      {.searching = {.opzform = forms::sms_standaardboodschappen_search}})
    {
    }

private:
    // The record being edited; `layout` binds its fields straight to it.
    Sms_message& r = bind<Sms_message>();

    Layout layout() override { return Column{masterKey(r.sms_code), field(r.sms_omschrijving), memo(r.sms_message)}; }
};

} // namespace

void registerSmsForms()
{
    registerForm<tmqformsms>(forms::tmqformsms);
    registerForm<SmsMessageForm>(forms::sms_standaardboodschappen);
    // The search is registered under the name that `SmsMessageForm` passes as `opzform`; change
    // both together.
    registerSearch(forms::sms_standaardboodschappen_search, [] {
        return ColumnSearch{.index = Sms_message::code,
                            .columns = {column(&Sms_message::sms_code).createindex(),
                                        column(&Sms_message::sms_omschrijving).createindex()}};
    });
}

} // namespace quendral
