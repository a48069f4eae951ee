/*
 * Runs a desk calculator on a display text, a running total and a pending operation; the form's
 * buttons and the keyboard both feed it single characters through `press`. An operator first
 * settles the pending one, so 2 + 3 * 4 = gives 20.
 */
#include "ui/dialogs/calculator.h"

#include "ui/form/keys.h"
#include "ui/form_names.h"
#include "ui/forms.h"
#include "ui/style/style.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace quendral {

bool DeskCalculator::press(QChar key)
{
    if (key.isDigit() || key == u'.' || key == u',')
        enter(key == u',' ? QChar(u'.') : key);
    else if (QStringView(u"+-*/=").contains(key))
        operate(key);
    else if (key.toUpper() == u'C')
        *this = DeskCalculator();
    else if (key == u'<')
        m_display = m_entering && m_display.size() > 1 ? m_display.chopped(1) : "0";
    else
        return false;
    return true;
}

void DeskCalculator::enter(QChar digit)
{
    constexpr int longest = 15;
    // The first key after an operator, or after the start value, replaces the display instead of
    // extending it.
    if (!std::exchange(m_entering, true))
        m_display = "0";
    // A lone zero gives way to a digit, so 0 then 7 shows 7, but stays before a point, as in 0.5.
    if (m_display == "0" && digit != u'.')
        m_display.clear();
    if (m_display.size() < longest && (digit != u'.' || !m_display.contains('.')))
        m_display += digit;
}

void DeskCalculator::operate(QChar operation)
{
    // Must come before `m_operation` and `m_entering` change, as `value` reads both.
    m_total = value();
    m_display = m_total.rounded(8).toString();
    m_operation = operation;
    m_entering = false;
}

Decimal DeskCalculator::value() const
{
    const Decimal shown = Decimal::leading(m_display);
    // With nothing typed since the last operator, the display itself is the value, so in 5 + * 2 =
    // the second operator just replaces the first and the result is 10.
    switch (m_entering ? m_operation.unicode() : u'=') {
    case '+': return m_total + shown;
    case '-': return m_total - shown;
    case '*': return m_total * shown;
    case '/': return m_total / shown;
    default: return shown;
    }
}

CalculatorForm::CalculatorForm(Decimal start)
    : tmqform("Rekenmachine", {.rights = {.permissions = false}}), m_calculator(start)
{
    rename(forms::calculator);
}

Layout CalculatorForm::layout()
{
    return Column{label([this] { return m_calculator.display(); }).named("display").large().align(Qt::AlignRight),
                  custom(keypad()).filling(), Buttons{button("Sluiten", [this] { nvexit(); }).cancels()}};
}

QWidget* CalculatorForm::keypad()
{
    constexpr int columns = 4;
    auto* pad = new QWidget;
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins({});
    grid->setSpacing(spacing::betweenLines);
    int place = 0;
    for (const QChar key : QString("789/456*123-0.C+=")) {
        auto* keyButton = new QPushButton(key);
        keyButton->setFocusPolicy(Qt::NoFocus);
        keyButton->setMinimumSize(52, 38);
        paintAsPrimary(keyButton, key == u'=');
        QObject::connect(keyButton, &QPushButton::clicked, [this, key] { perform([&] { m_calculator.press(key); }); });
        // The = key comes last, at place 16: row 4, column 0, across all four columns.
        grid->addWidget(keyButton, place / columns, place % columns, 1, key == u'=' ? columns : 1);
        ++place;
    }
    return pad;
}

bool CalculatorForm::keyPressed(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F9) {
        nvexit();
        return true;
    }
    // Keys without text, such as Shift, give an empty string, which the size check keeps from
    // `text[0]`.
    const QString text = isEnter(key) ? "=" : key.key() == Qt::Key_Backspace ? "<" : key.text();
    return text.size() == 1 && m_calculator.press(text[0]);
}

} // namespace quendral
