#pragma once

#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The page with what a customer's next invoice takes besides weighings: rented containers and fixed lines.
class LinesToInvoice : ControlFactory {
public:
    /// The older form has no soil projects.
    LinesToInvoice(tmqform& form, QString& customer, bool isOlder);

    Layout page();

private:
    Layout containers();
    Layout fixedLines();

    bool m_isOlder;
    Lines<Klant_containers> m_containers;
    Lines<Klant_factuur_lijnen> m_fixed;
};

} // namespace quendral
