#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

/// The workings of a desk calculator: operations apply in the order in which they are keyed.
class DeskCalculator {
public:
    explicit DeskCalculator(Decimal start = {}) : m_display(start.toString()) {}

    /// A digit, the point, one of + - * / =, C to clear, or < to take a digit back. False for any other key.
    bool press(QChar key);
    const QString& display() const { return m_display; }
    /// What pressing = would show.
    Decimal value() const;

private:
    void enter(QChar digit);
    void operate(QChar operation);

    QString m_display;
    Decimal m_total;
    QChar m_operation = u'=';
    bool m_entering = false;
};

/// The calculator of the F9 key.
class CalculatorForm final : public tmqform {
public:
    explicit CalculatorForm(Decimal start = {});

    Decimal value() const { return m_calculator.value(); }

private:
    Layout layout() override;
    bool keyPressed(const QKeyEvent& key) override;
    QWidget* keypad();

    DeskCalculator m_calculator;
};

} // namespace quendral
