#include "masterdata/parties/firm_chooser.h"

#include "lib/appl/appl.h"
#include "ui/forms.h"

namespace quendral {
namespace {

class FirmChooser final : public tmqform {
public:
    explicit FirmChooser(QString Firm::*counter)
        : tmqform("Kies firma", {.windowing = {.modal = true, .closable = false}}), m_counter(counter)
    {
    }

private:
    Layout layout() override
    {
        const auto choose = [this] { accept(appl.firm(m_firm).*m_counter); };
        return Column{listBox({}, m_firm, firmChoices).named("lstFirma").onChosen(choose),
                      Buttons{button("&OK", choose).named("btOk").primary()}};
    }

    QString Firm::*m_counter;
    int m_firm = 0;
};

} // namespace

void registerFirmChooser(const FormRef& name, QString Firm::*counter)
{
    registerForm(name, [counter] { return std::make_unique<FirmChooser>(counter); });
}

} // namespace quendral
