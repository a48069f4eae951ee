/*
 * Registers a modal form that switches chosen interests on or off in the records of all customers,
 * by changing places in a text of "0" and "1".
 */
#include "masterdata/customers/interest_update.h"

#include "masterdata/form_names.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "ui/dialogs/selection_dialogs.h"

namespace quendral {
namespace {

/// Gives `flags` the value at each place where `chosen` has a "1".
void setFlags(QString& flags, const QString& chosen, QChar value)
{
    for (qsizetype place = chosen.indexOf(u'1'); place >= 0; place = chosen.indexOf(u'1', place + 1)) {
        // Padding comes first, as the text may be shorter than the place to set. With flags "01"
        // and a "1" at place 3 of chosen, it becomes "0100" and then, for the value "1", "0101". A
        // text that is long enough stays as long as it is.
        flags = flags.leftJustified(place + 1, u'0');
        flags[place] = value;
    }
}

class tmqintressesupd final : public tmqform {
public:
    tmqintressesupd() : tmqform("Aanpassen interessecodes") { windowing.modal = true; }

private:
    Layout layout() override
    {
        return Column{label("Hiermee kan je interessecodes aanpassen voor het VOLLEDIGE klantenbestand").bold(),
                      Across{label("Selecteer de interesses die je wenst aan te zetten").stretch(),
                             make<tmqintressesbutton>(intresseson).named("intresseson")},
                      Across{label("Selecteer de interesses die je wenst af te zetten").stretch(),
                             make<tmqintressesbutton>(intressesoff).named("intressesoff")},
                      okCancel([this] { updateCustomers(); })};
    }

    void updateCustomers() const
    {
        transaction([this] {
            // One transaction covers the whole file, so a failure halfway does not leave part of
            // the customers changed.
            for (Klpx& kl : Cursor<Klpx>()) {
                setFlags(kl.kl_intresses, intresseson, u'1');
                // Switching off comes last, so an interest chosen in both lists ends up off.
                setFlags(kl.kl_intresses, intressesoff, u'0');
                update(kl);
            }
        });
    }

    QString intresseson;
    QString intressesoff;
};

} // namespace

void registerInterestUpdate()
{
    registerForm<tmqintressesupd>(forms::tmqintressesupd);
}

} // namespace quendral
