/*
 * Implements the special kinds of the single-line input: quantities and prices, web and mail
 * addresses, and numbers with arrows. They build on TextInput and mostly add to its steps, calling
 * the base for the ordinary work. Masks are set as patterns or as functions that are asked later.
 * The spinner sends both its arrow buttons and the Up and Down keys through spin.
 */
#include "ui/controls/text_box.h"

#include "lib/interaction/messages.h"
#include "lib/money/currency.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/style/style.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>

namespace quendral {
namespace {

/// The web or mail address that a text stands for; empty for anything else, such as a file or a program.
QUrl linkIn(const QString& text)
{
    static const QRegularExpression link(R"(^(?:(https?://|mailto:)|(www\.)|[^\s@:/]+@)\S+$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = link.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QUrl((match.capturedLength(1) ? "" : match.capturedLength(2) ? "https://" : "mailto:") + text.trimmed());
}

} // namespace

tmqtextbox& tmqtextbox::quantity()
{
    static const QStringList masks{"99999999", "9999999.9", "999999.99", "99999.999"};
    // The setting is an index: 2 gives "999999.99". Outside 0 to 3 the mask stays as it was.
    return mask(masks.value(sysvar.decimalen_aantal, m_mask));
}

tmqtextbox& tmqtextbox::currency(std::function<QString()> currencyCode)
{
    return maskFrom([currencyCode] { return PrMask(currencyCode()); });
}

QWidget* tmqhyperlink::createWidget()
{
    QWidget* box = TextInput::createWidget();
    box->installEventFilter(this);
    return box;
}

void tmqhyperlink::display()
{
    TextInput::display();
    const bool isLink = !linkIn(text()).isEmpty();
    QFont font = lineEdit()->font();
    font.setUnderline(isLink);
    lineEdit()->setFont(font);
    lineEdit()->setToolTip(isLink ? translated("Ctrl+klik om te openen") : QString());
}

bool tmqhyperlink::keyPressed(const QKeyEvent& key)
{
    const QString prefix = "mailto:";
    const bool atEnd = lineEdit()->cursorPosition() == text().size() && !lineEdit()->hasSelectedText();
    // Typing "@" after "info" first makes it "mailto:info"; the key itself is then handled as
    // usual. If the longer text does not fit the mask, the text stays as it is.
    if (key.text() == "@" && atEnd && !text().startsWith(prefix, Qt::CaseInsensitive))
        setText(fit(prefix + text()).value_or(text()));
    return TextInput::keyPressed(key);
}

bool tmqhyperlink::eventFilter(QObject* watched, QEvent* event)
{
    TextInput::eventFilter(watched, event);
    // The type is tested first, since the cast holds only for mouse events. Ctrl must be the only
    // modifier.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->modifiers() != Qt::ControlModifier)
        return false;
    if (const QUrl link = linkIn(text()); !link.isEmpty() && !QDesktopServices::openUrl(link))
        showNotice(translated("%1 kan niet worden geopend.").arg(link.toString()));
    return false;
}

tmqspinner::tmqspinner(QString caption, Binding source, Decimal lowest, Decimal highest)
    : FluentText(std::move(caption), std::move(source)), m_range(lowest, highest), m_arrows(m_range)
{
    // The longer bound sets the number of positions, its minus sign included: -10 to 5 gives
    // "999". The box is still at least 3 characters wide.
    mask(QString(std::max(lowest.toString().size(), highest.toString().size()), '9'));
    width(std::max(3, static_cast<int>(m_mask.size())));
}

QWidget* tmqspinner::createWidget()
{
    m_arrowButtons = new QWidget;
    auto* arrows = new QVBoxLayout(m_arrowButtons);
    arrows->setContentsMargins({});
    arrows->setSpacing(0);
    for (const int direction : {1, -1}) {
        auto* arrow = new QToolButton;
        arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRaise(true);
        // A click on an arrow leaves the focus in the box.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(16, inputHeight() / 2);
        connect(arrow, &QToolButton::clicked, this, [this, direction] { form().perform([&] { spin(direction); }); });
        arrows->addWidget(arrow);
    }
    return sideBySide({TextInput::createWidget(), m_arrowButtons}, 0);
}

void tmqspinner::showEditable(bool editable)
{
    TextInput::showEditable(editable);
    m_arrowButtons->setEnabled(editable);
}

bool tmqspinner::validate(LeftBy)
{
    const auto [lowest, highest] = m_range;
    // Both bounds are allowed. A value that was not changed passes even outside them, so an old
    // record can be left as it is.
    if (value() == oldvalue() || (value().number() >= lowest && value().number() <= highest))
        return true;
    return passes(translated("Geef een waarde van %1 tot %2.").arg(lowest.toString(), highest.toString()));
}

bool tmqspinner::keyPressed(const QKeyEvent& key)
{
    if (!isUpOrDown(key))
        return key.key() != Qt::Key_F9 && TextInput::keyPressed(key);
    spin(key.key() == Qt::Key_Up ? 1 : -1);
    return true;
}

void tmqspinner::spin(int direction)
{
    // Starts from the number in the box, even if not yet stored, and stops at the limits of the
    // arrows, not of the range: 7 with step 5 and a limit of 10 gives 10.
    choose(std::clamp(typedNumber() + Decimal(direction) * m_step, m_arrows.first, m_arrows.second));
}

} // namespace quendral
