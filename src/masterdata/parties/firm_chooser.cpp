#include "masterdata/parties/firm_chooser.h"

#include "lib/appl/appl.h"
#include "ui/forms.h"

namespace quendral {
namespace {

int lastChoice = 0;

class FirmChooser final : public tmqform {
public:
    explicit FirmChooser(QString Firm::*counter)
        : tmqform("Kies firma", {.windowing = {.modal = true, .closable = false}}), m_counter(counter)
    {
        lastChoice = 0;
    }

private:
    Layout layout() override
    {
        const auto choose = [this] {
            lastChoice = appl.firm(m_firm).number;
            accept(appl.firm(m_firm).*m_counter);
        };
        return Column{listBox({}, m_firm, firmChoices).named("lstFirma").onChosen(choose),
                      Buttons{button("&OK", choose).named("btOk").primary()}};
    }

    QString Firm::*m_counter;
    int m_firm = 0;
};

} // namespace

int chosenFirm()
{
    return lastChoice;
}

void registerFirmChooser(const FormRef& name, QString Firm::*counter)
{
    registerForm(name, [counter] { return std::make_unique<FirmChooser>(counter); });
}

} // namespace quendral
