#pragma once

#include "platform/base/decimal.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The amounts of a document line in the document's currency (vm: vreemde munt, foreign currency).
struct ForeignAmounts {
    Decimal& tijdomrc; ///< a figure shown beside the amounts, outside the balance
    Decimal& inbedvm;  ///< the amount the balance starts from
    Decimal& tijdfkvm; ///< the deductions from it
    Decimal& tijdbvvm;
    Decimal& tijdbkvm;
    Decimal& tijdbtwvm;
    Decimal& tijdkvvm;
    Decimal& klinbedvm;
};

/// What is left of the starting amount after the deductions.
Decimal foreignBalance(const ForeignAmounts& amounts);

/// The amounts of a line in the document's currency, with their balance, which is worked out again whenever a
/// deduction is left. The starting amount and the balance can be changed only while the form edits a record.
class tmqcheck : private ControlFactory {
public:
    tmqcheck(tmqform& form, ForeignAmounts amounts, std::function<QString()> currency);

    Layout layout();
    /// herbereken: works the balance out again.
    void herbereken();

private:
    ForeignAmounts m_amounts;
    std::function<QString()> m_currency;
    Decimal m_saldo;
    Control* m_saldoControl = nullptr;
};

} // namespace quendral
