// The pickers of a customer's mail addresses and contact persons, for the mail data of a soil project.

#include "editions/soil/form_names.h"
#include "editions/soil/soil_forms.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// One line that can be ticked.
struct Pick {
    bool marked = false;
    // What ends up in the picker's result when ticked: a trimmed mail address or a trimmed contact
    // name.
    QString value;
    // Whose address it is. Stays empty for contact persons, where its column is not shown.
    QString who;
};

/// Ticks some of a customer's addresses (sel_email_adressen) or contact persons (sel_kontacten).
class CustomerPicker final : public tmqform {
public:
    enum class Kind { Addresses, Contacts };

    // One class serves two forms: the kind settles the title, the form name, the columns and which
    // rows initvar() loads.
    CustomerPicker(Kind kind, QString customer)
        : tmqform(kind == Kind::Addresses ? "E-mail adressen" : "Kontactpersonen", {.windowing = {.modal = true}}),
          m_kind(kind),
          m_customer(std::move(customer))
    {
        rename((kind == Kind::Addresses ? forms::tmqklant_email_select : forms::tmqklant_kontact_select).name());
    }
    // Lets the form be built without arguments, as its registration under the address picker's
    // name does.
    CustomerPicker() : CustomerPicker(Kind::Addresses, "000001") {}

    /// The ticked ones, joined by ";"; empty when the picker was cancelled or nothing was ticked.
    QString chosen;

private:
    Kind m_kind;
    QString m_customer;
    std::vector<Pick> m_picks;

    Layout layout() override
    {
        return Column{grid(m_picks, {column("", &Pick::marked),
                                     column(m_kind == Kind::Addresses ? "E-mail" : "Naam", &Pick::value).width(36),
                                     column("Kontakt", &Pick::who).width(26).onlyIf(m_kind == Kind::Addresses)})
                          .selectfield()
                          .named("lstKeuze"),
                      okCancel([this] { return confirmChoice(); })};
    }

    // Fills the list before the picker shows. An unknown customer gives a message and false, with
    // no rows loaded.
    bool initvar() override
    {
        const auto customer = find(Klpx::code, m_customer);
        if (!customer) {
            Dsp_Message(translated("Ongeldige klant"), MessageKind::Error);
            return false;
        }
        // The customer's own addresses come first, listed under the customer's name. One field can
        // hold several, parted by ";", and empty pieces between two separators are skipped.
        if (m_kind == Kind::Addresses) {
            for (const QString& address : customer->kl_email.split(';', Qt::SkipEmptyParts))
                m_picks.push_back({.value = address.trimmed(), .who = customer->kl_nam});
        }
        // Both kinds walk the same contact persons. For addresses, a contact without one is passed
        // over; for contacts, the name is listed whether or not there is an address. Nothing is
        // merged, so an address held by both the customer and a contact gets two lines.
        for (const F_kppx& kp : Cursor(F_kppx::klant).range(m_customer)) {
            if (m_kind == Kind::Contacts)
                m_picks.push_back({.value = kp.kp_nam.trimmed()});
            else if (!kp.kp_email.trimmed().isEmpty())
                m_picks.push_back({.value = kp.kp_email.trimmed(), .who = kp.kp_nam});
        }
        return true;
    }

    bool confirmChoice()
    {
        QStringList ticked;
        for (const Pick& pick : m_picks) {
            if (pick.marked)
                ticked << pick.value;
        }
        // The order is that of m_picks, not of the ticking: with the first and third ticked, the
        // result is "first;third". With nothing ticked it is empty, and the picker still closes as
        // confirmed.
        chosen = ticked.join(';');
        return true;
    }
};

} // namespace

// Runs the picker for one customer and returns the joined text. Cancelling and confirming without
// a tick both come back as nullopt, so a caller that gets a value can rely on it not being empty.
std::optional<QString> pickForCustomer(bool addresses, const QString& customer)
{
    CustomerPicker picker(addresses ? CustomerPicker::Kind::Addresses : CustomerPicker::Kind::Contacts, customer);
    if (!runModal(picker) || picker.chosen.isEmpty())
        return std::nullopt;
    return picker.chosen;
}

void registerPartyPickers()
{
    registerForm<CustomerPicker>(forms::tmqklant_email_select);
    // Needs a factory of its own, because the default constructor makes the address picker.
    registerForm(forms::tmqklant_kontact_select,
                 [] { return std::make_unique<CustomerPicker>(CustomerPicker::Kind::Contacts, "000001"); });
}

} // namespace quendral
