/*
 * Shows a customer's addresses or contact persons in a grid with tick boxes and hands the ticked
 * ones back as one text. CustomerPicker does the shared work: initvar() finds the customer and
 * calls the subclass's fill(), which adds the rows, and choose() gathers the ticked ones. The two
 * subclasses differ in the rows they add and in the flag they pass to the constructor.
 */
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/mail/mail_sender.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Picks addresses or contact persons of a customer; returns those ticked, joined by ";", and nothing on cancel.
/// Argument: the customer's code.
class CustomerPicker : public tmqform {
protected:
    // The subclasses fill this by position, so the order of the fields matters.
    struct Row {
        bool cur_geselecteerd = false;
        QString cur_naam;
        QString cur_email;
    };

    CustomerPicker(const QString& caption, bool addresses)
        : tmqform(caption, {.windowing = {.modal = true, .closable = false, .preferredSize = {560, 360}}}),
          m_addresses(addresses)
    {
    }

    // Called from initvar() once the customer is found; adds to m_rows, and may leave it empty.
    virtual void fill(const Klpx& customer) = 0;

    std::vector<Row> m_rows;

private:
    // Decides both whether the Email column shows and whether choose() returns addresses or names.
    bool m_addresses;

    Layout layout() override
    {
        std::vector<GridColumn> columns{column("Geselecteerd", &Row::cur_geselecteerd),
                                        column("Naam", &Row::cur_naam).width(30)};
        if (m_addresses)
            columns.push_back(column("Email", &Row::cur_email).width(40));
        // Cancel accepts an empty text, the same result as OK with nothing ticked.
        return Column{grid(m_rows, std::move(columns)).selectfield(0).lines(10).norequery().named("grdKeuze"),
                      okCancel([this] { choose(); }, [this] { accept(Value(QString())); })};
    }

    bool initvar() override
    {
        const auto customer = find(Klpx::code, parameter(1).text().trimmed());
        if (!customer) {
            inform(translated("Ongeldige klant"), MessageKind::Warning);
            return false;
        }
        setTitle(oldcaption() + ' ' + FirstUpper(customer->kl_nam.trimmed()));
        fill(*customer);
        return true;
    }

    void choose()
    {
        QStringList chosen;
        for (const Row& row : m_rows)
            if (row.cur_geselecteerd)
                chosen << (m_addresses ? row.cur_email : row.cur_naam).trimmed();
        accept(Value(chosen.join(';')));
    }
};

/// "Email adressen": the addresses of a customer and of its contact persons (tmqklant_email_select).
class tmqklant_email_select final : public CustomerPicker {
public:
    tmqklant_email_select() : CustomerPicker("Email adressen", true) {}

private:
    void fill(const Klpx& customer) override
    {
        for (const QString& address : customer.kl_email.split(';'))
            if (const QString bare = Remove_Mailto(address).trimmed(); !bare.isEmpty())
                m_rows.push_back({false, FirstUpper(customer.kl_nam.trimmed()), bare});
        // A contact's field is taken whole, as one row; contacts without an address are left out.
        for (const F_kppx& contact : Cursor(F_kppx::klant).prefix({customer.kl_cod}))
            if (const QString bare = Remove_Mailto(contact.kp_email).trimmed(); !bare.isEmpty())
                m_rows.push_back({false, FirstUpper(contact.kp_nam.trimmed()), bare});
    }
};

/// "Kontact personen": the contact persons of a customer (tmqklant_kontact_select).
class tmqklant_kontact_select final : public CustomerPicker {
public:
    tmqklant_kontact_select() : CustomerPicker("Kontact personen", false) {}

private:
    void fill(const Klpx& customer) override
    {
        // The address stays empty, as this picker neither shows nor returns it.
        for (const F_kppx& contact : Cursor(F_kppx::klant).prefix({customer.kl_cod}))
            m_rows.push_back({false, FirstUpper(contact.kp_nam.trimmed()), {}});
    }
};

} // namespace

void registerContactPickers()
{
    registerForm<tmqklant_email_select>(forms::tmqklant_email_select, {"000001"});
    registerForm<tmqklant_kontact_select>(forms::tmqklant_kontact_select, {"000001"});
}

} // namespace quendral
