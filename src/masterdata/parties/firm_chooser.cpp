/*
 * Asks for a firm in a modal window and answers its number, then turns such an answer into the
 * code of one of that firm's counters.
 */
#include "masterdata/parties/firm_chooser.h"

#include "lib/appl/appl.h"
#include "ui/forms.h"

namespace quendral {
namespace {

class FirmChooser final : public tmqform {
public:
    FirmChooser() : tmqform("Kies firma", {.windowing = {.modal = true, .closable = false}}) {}

private:
    Layout layout() override
    {
        const auto choose = [this] { accept(appl.firm(m_firm).number); };
        return Column{listBox({}, m_firm, firmChoices).named("lstFirma").onChosen(choose),
                      Buttons{button("&OK", choose).named("btOk").primary()}};
    }

    int m_firm = 0;
};

} // namespace

void registerFirmChooser(const FormRef& name)
{
    registerForm(name, [] { return std::make_unique<FirmChooser>(); });
}

std::function<QString(const Value& answer)> firmCounter(QString Firm::*counter)
{
    // A null answer gives an empty code without a firm being looked up; otherwise the member
    // pointer picks which counter is read.
    return
        [counter](const Value& answer) { return answer.isNull() ? QString() : appl.firm(answer.integer()).*counter; };
}

} // namespace quendral
