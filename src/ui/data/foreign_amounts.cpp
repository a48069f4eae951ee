/*
 * Shows the foreign currency amounts of a line and keeps their balance up to date: the controls
 * write into the caller's amounts, and leaving a deduction recomputes the balance and refreshes
 * its control.
 */
#include "ui/data/foreign_amounts.h"

#include "ui/controls/text_box.h"

namespace quendral {

Decimal foreignBalance(const ForeignAmounts& amounts)
{
    // With a start of 100 and deductions of 10 and 2, 88 is left.
    return amounts.inbedvm - amounts.tijdfkvm - amounts.tijdbvvm - amounts.tijdbkvm - amounts.tijdbtwvm -
           amounts.tijdkvvm - amounts.klinbedvm;
}

// The struct holds references, so its copy still points at the caller's amounts, which must
// outlive this object.
tmqcheck::tmqcheck(tmqform& form, ForeignAmounts amounts, std::function<QString()> currency)
    : ControlFactory(form), m_amounts(amounts), m_currency(std::move(currency)), m_saldo(foreignBalance(m_amounts))
{
}

Layout tmqcheck::layout()
{
    // The validation hook is used for its timing: it recomputes and returns an empty text, so it
    // refuses nothing.
    const auto deduction = [this](Decimal& amount, const QString& name) -> tmqtextbox& {
        return field("", amount).named(name).always().valid([this] {
            herbereken();
            return QString();
        });
    };
    tmqtextbox* saldo = nullptr;
    Layout panel = Column{
        shown("", [this] { return Value(m_currency()); }).named("muntdoc").readOnly().width(4),
        field("", m_amounts.tijdomrc).named("omr").always(),
        field("", m_amounts.inbedvm).named("inbedvm").editableIn(FormStatus::Edit),
        deduction(m_amounts.tijdfkvm, "tijdfkvm"),
        deduction(m_amounts.tijdbvvm, "tijdbvvm"),
        deduction(m_amounts.tijdbkvm, "tijdbkvm"),
        deduction(m_amounts.tijdbtwvm, "tijdbtwvm"),
        deduction(m_amounts.tijdkvvm, "tijdkvvm"),
        deduction(m_amounts.klinbedvm, "klinbedvm"),
        field("", m_saldo).named("saldovm").editableIn(FormStatus::Edit).as(saldo),
    };
    m_saldoControl = saldo;
    return panel;
}

void tmqcheck::herbereken()
{
    m_saldo = foreignBalance(m_amounts);
    // Before layout() has run there is no control to refresh.
    if (m_saldoControl)
        m_saldoControl->refresh();
}

} // namespace quendral
