#include "ui/controls/text_box.h"

#include "lib/money/vat.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "ui/dialogs/calculator.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/form/keys.h"
#include "ui/style/style.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace quendral {
namespace {

constexpr int iconWidth = 22;
/// A box for more characters than this shares the width of the form.
constexpr int widestFixedBox = 40;
/// What a box of a longer text keeps where its window has not that room, such as beside the stations' dock on a small
/// screen.
constexpr int leastOfLongText = 20;

/// A line of input that asks for a width of its own, beyond the least that it can make do with.
class SizedLineEdit final : public QLineEdit {
public:
    QSize sizeHint() const override
    {
        const QSize usual = QLineEdit::sizeHint();
        return preferredWidth > 0 ? QSize(preferredWidth, usual.height()) : usual;
    }

    int preferredWidth = 0;

    /// Qt's line edit has its text ask for a repaint of the cursor's place whenever read-only changes, a place that it
    /// works out through the style, and then repaints the whole of itself: the first is left out.
    void switchReadOnly(bool readOnly)
    {
        const QSignalBlocker quiet(textControl());
        setReadOnly(readOnly);
    }

    /// Losing the focus, Qt's line edit deselects its text and stops the cursor, and tells each to its own repaint of
    /// the cursor's place, the input method and an assistive tool; then it repaints the whole of itself. While no tool
    /// listens only that last repaint shows, and the focus has left the input method already.
    void loseFocusTo(QWidget* next)
    {
        if (QAccessible::isActive())
            return next->setFocus();
        const QSignalBlocker quiet(textControl());
        next->setFocus();
    }

private:
    /// The part that holds the text, its cursor and its selection, and tells the line edit what changed in them.
    QObject* textControl()
    {
        if (!m_text) {
            const QObjectList& parts = children();
            const auto text = std::ranges::find_if(parts, [](const QObject* part) {
                return qstrcmp(part->metaObject()->className(), "QWidgetLineControl") == 0;
            });
            m_text = text != parts.end() ? *text : nullptr;
        }
        return *m_text;
    }

    std::optional<QObject*> m_text;
};

/// With the year in two digits, unless those would be read back as another century.
QString shortDate(Date date)
{
    const QString brief = date.toQDate().toString("dd/MM/yy");
    return Date::parse(brief) == date ? brief : date.toString();
}

Decimal withoutVat(Decimal price, const QString& vatCode)
{
    const Decimal rate = vatRate(vatCode.trimmed());
    return rate > 0 ? (price / (1 + rate / 100)).rounded(ms_prtdec) : price;
}

} // namespace

QString TextInput::text() const
{
    return m_edit ? m_edit->text() : format(value());
}

void TextInput::setText(const QString& text)
{
    m_edit->setText(m_accepted = text);
    setHasInput();
}

QWidget* TextInput::focusWidget() const
{
    return m_edit;
}

std::vector<StoredProperty> TextInput::properties()
{
    auto all = Control::properties();
    all.insert(all.end(), {{"INPUTMASK", m_mask}, {"ALLOWZOOM", m_allowZoom}});
    return all;
}

bool TextInput::isNumber() const
{
    return value().type() == ValueType::Number;
}

Mask TextInput::textMask() const
{
    const Binding::Declared& declared = source().declared();
    if (m_maskFrom)
        return Mask(m_maskFrom());
    if (!m_mask.isEmpty())
        return Mask(m_mask);
    return Mask(declared.mask.isEmpty() ? QString(declared.width, 'X') : declared.mask);
}

NumberMask TextInput::numberMask() const
{
    constexpr int undeclaredDecimals = 4;
    const Binding::Declared& declared = source().declared();
    if (const QString pattern = textMask().pattern(); pattern.contains('9'))
        return NumberMask::of(pattern);
    if (declared.width > 0)
        return NumberMask::ofWidth(declared.width, declared.decimals);
    return {.decimals = declared.whole ? 0 : undeclaredDecimals};
}

int TextInput::widthInCharacters() const
{
    constexpr int undeclaredText = 30;
    constexpr int undeclaredNumber = 9;
    const auto declared = static_cast<int>(textMask().pattern().size());
    switch (value().type()) {
    case ValueType::Number: return declared > 0 ? numberMask().width() : undeclaredNumber;
    case ValueType::Date: return 9;
    case ValueType::DateTime: return 17;
    default: return declared > 0 ? declared : undeclaredText;
    }
}

QWidget* TextInput::createWidget()
{
    m_edit = new SizedLineEdit;
    m_edit->setTextMargins(2, 0, 2, 0);
    if (m_pointSize > 0)
        setBold(m_edit, m_pointSize);
    if (m_password || source().declared().secret)
        m_edit->setEchoMode(QLineEdit::Password);
    if (isNumber())
        m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { form().attempt([this] { typed(); }); });
    m_edit->installEventFilter(this);
    applyWidth();
    return m_edit;
}

void TextInput::applyWidth()
{
    const int characters = m_characters > 0 ? m_characters : widthInCharacters();
    const int digit = m_edit->fontMetrics().horizontalAdvance('0');
    const int margins = 16 + iconWidth * static_cast<int>(m_edit->actions().size());
    const auto widthFor = [&](int count) {
        // Capitals are wider than digits; in a long text that evens out.
        const int extra = value().type() == ValueType::Text ? std::min(count, 10) * digit / 3 : 0;
        return count * digit + extra + margins;
    };
    const bool shares = m_characters == 0 && characters > widestFixedBox;
    const int wanted = widthFor(shares ? widestFixedBox : characters);
    // A long text makes do with its start where the window is narrow, as a key's description does.
    const int least = m_leastCharacters > 0 ? m_leastCharacters : shares ? leastOfLongText : 0;
    const bool narrows = least > 0 && least < (shares ? widestFixedBox : characters);
    m_edit->setMinimumWidth(narrows ? widthFor(least) : wanted);
    static_cast<SizedLineEdit*>(m_edit)->preferredWidth = narrows ? wanted : 0;
    m_edit->setMaximumWidth(shares || m_options.stretches ? QWIDGETSIZE_MAX : wanted);
    m_edit->setSizePolicy(shares || m_options.stretches ? QSizePolicy::Expanding
                          : narrows                     ? QSizePolicy::Preferred
                                                        : QSizePolicy::Fixed,
                          QSizePolicy::Fixed);
}

QAction* TextInput::addIconAction(const QString& icon, const QString& toolTip, Action action)
{
    QAction* button = m_edit->addAction(themeIcon(icon), QLineEdit::TrailingPosition);
    button->setToolTip(translated(toolTip));
    connect(button, &QAction::triggered, this, [this, action] {
        form().perform([&] {
            setFocus();
            if (isActive())
                action();
        });
    });
    // It changes only in whether it is enabled, as the input does.
    for (QObject* shown : button->associatedObjects()) {
        if (auto* icon = qobject_cast<QToolButton*>(shown))
            followEnabledOnly(button, icon);
    }
    m_iconActions.push_back(button);
    applyWidth();
    return button;
}

QToolButton* TextInput::sideButton(const QString& name, const QString& icon, Action action)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(themeIcon(icon));
    button->setAutoRaise(true);
    button->setFixedHeight(inputHeight());
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, action] { form().perform(action); });
    return button;
}

void TextInput::display()
{
    // A value that waited for its page is shown as it would have been when it came, while the record was looked at.
    const FormStatus status = showsLate() ? FormStatus::Browse : form().status();
    if (m_shownIn != status)
        m_filledForUser = false;
    if (const QString shown = format(value()); shown != m_edit->text()) {
        // Changed while the status stayed, or filled into an empty box, as a new record's defaults are.
        const bool filledIn = m_shownIn == status || (m_shownIn && m_edit->text().isEmpty());
        if (filledIn && status != FormStatus::Browse)
            m_filledForUser = true;
        m_edit->setText(shown);
        m_edit->setCursorPosition(0);
        if (isActive())
            m_edit->selectAll();
    }
    m_accepted = m_edit->text();
    m_shownMask = m_mask;
    m_shownIn = status;
}

bool TextInput::showsOnlyItsValue() const
{
    // A mask that is worked out, such as that of a currency, may change while the value stays. The shown mask is
    // mostly the same text as the mask, which need not be read then.
    return !m_maskFrom && ((m_mask.constData() == m_shownMask.constData() && m_mask.size() == m_shownMask.size()) ||
                           m_mask == m_shownMask);
}

void TextInput::loseFocusTo(QWidget* next)
{
    static_cast<SizedLineEdit*>(m_edit)->loseFocusTo(next);
}

void TextInput::showEditable(bool editable)
{
    // Not disabled, so that it reads well and its text can still be zoomed. Qt repaints a line edit whose read-only
    // state changes, and so the buttons inside it.
    const bool repainted = m_edit->isReadOnly() == editable;
    static_cast<SizedLineEdit*>(m_edit)->switchReadOnly(!editable);
    m_edit->setFocusPolicy(editable || m_options.focusWhenReadOnly ? Qt::StrongFocus : Qt::NoFocus);
    // Qt's deselection tells the input method and the cursor's listeners even where nothing was selected, as after the
    // focus left the field.
    if (!editable && m_edit->hasSelectedText())
        m_edit->deselect();
    {
        const RepaintedWhole once(m_edit, repainted); // its buttons lie inside it
        for (QAction* action : m_iconActions)
            action->setEnabled(editable);
    }
    // Where neither the colour nor the palette has changed since, as from editing to browsing, it holds the colour.
    if (const QColor colour = background();
        !m_coloured || *m_coloured != std::pair(colour, m_edit->palette().cacheKey())) {
        markLineEdit(m_edit, colour);
        m_coloured = {colour, m_edit->palette().cacheKey()};
    }
}

QString TextInput::format(const Value& value) const
{
    if (value.isEmpty() && (m_blankWhenZero || value.type() != ValueType::Number))
        return {};
    switch (value.type()) {
    case ValueType::Number:
        return textMask().pattern().isEmpty() ? value.toString() : value.number().toString(numberMask().decimals);
    case ValueType::Date: return shortDate(value.date());
    case ValueType::DateTime: return shortDate(value.date()) + ' ' + value.dateTime().timeText();
    default: return holdsShippedNames() ? shippedName(trimRight(value.toString())) : trimRight(value.toString());
    }
}

bool TextInput::holdsShippedNames() const
{
    return source().field() && source().field()->shippedNames;
}

std::optional<Value> TextInput::parse(const QString& typed) const
{
    switch (const ValueType type = value().type()) {
    case ValueType::Null:
    case ValueType::Text:
        // A shipped name that is shown in the user's language and left as it was stays stored as it was.
        if (holdsShippedNames() && trimRight(typed) == format(value()))
            return value();
        return Value(m_edit->echoMode() == QLineEdit::Normal ? trimRight(typed) : typed);
    default: return Value::parse(type, typed);
    }
}

std::optional<QString> TextInput::fit(const QString& typed) const
{
    static const QRegularExpression dateAndTime("^[0-9 ./:-]{0,19}$");
    switch (value().type()) {
    case ValueType::Number: return numberMask().fit(typed);
    case ValueType::Date:
    case ValueType::DateTime: return dateAndTime.match(typed).hasMatch() ? std::optional(typed) : std::nullopt;
    default: return textMask().fit(m_upper || source().declared().upper ? typed.toUpper() : typed);
    }
}

void TextInput::typed()
{
    const QString raw = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    const std::optional<QString> fitted = fit(raw);
    // Deleting is always allowed: a stored value need not fit the mask.
    const bool deleted = raw.size() < m_accepted.size() && m_accepted.startsWith(raw.left(cursor)) &&
                         m_accepted.endsWith(raw.mid(cursor));
    if (!fitted && !deleted) {
        const auto [start, length] = m_selection;
        m_edit->setText(m_accepted);
        m_edit->setSelection(start, length);
        return;
    }
    m_accepted = fitted.value_or(raw);
    m_filledForUser = false;
    setHasInput();
    if (m_accepted != raw) {
        m_edit->setText(m_accepted);
        m_edit->setCursorPosition(cursor == raw.size() ? static_cast<int>(m_accepted.size()) : cursor);
    }
    const bool full = !deleted && m_edit->cursorPosition() == textMask().pattern().size();
    if (full && !sysvar.set_confirm)
        moveOn();
}

bool TextInput::storeInput()
{
    const std::optional<Value> typedValue = parse(text());
    if (typedValue)
        store(*typedValue);
    else
        Dsp_Message(translated(isNumber() ? "Ongeldig getal" : "Ongeldige datum"), MessageKind::Warning);
    return typedValue.has_value();
}

void TextInput::entered()
{
    m_edit->selectAll();
    m_selection = {0, static_cast<int>(m_edit->text().size())};
}

bool TextInput::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // What the program filled in is there to be kept or typed over: the first click into it selects it, as Tab
    // does, instead of putting the cursor somewhere in it. Later clicks place the cursor.
    if (event->type() == QEvent::MouseButtonRelease && m_filledForUser && !m_edit->isReadOnly() && m_edit->hasFocus()) {
        m_filledForUser = false;
        m_edit->selectAll();
        m_selection = {0, static_cast<int>(m_edit->text().size())};
    }
    return false;
}

bool TextInput::keyPressed(const QKeyEvent& key)
{
    m_selection = {m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition(),
                   m_edit->selectionLength()};
    if (!isEditable() || !isNumber())
        return false;
    if (isKey(key, Qt::Key_F9)) {
        calculate();
        return true;
    }
    return m_vatCode && priceKeyPressed(key);
}

Decimal TextInput::typedNumber() const
{
    return hasInput() ? Decimal::leading(text()) : value().number();
}

void TextInput::propose(const Value& proposed)
{
    setText(proposed.type() == ValueType::Number ? proposed.toString() : format(proposed));
    m_edit->selectAll();
}

bool TextInput::priceKeyPressed(const QKeyEvent& key)
{
    const Decimal francsPerEuro = 40.3399_d;
    if (key.text() == "*")
        propose(withoutVat(typedNumber(), m_vatCode()));
    else if (isKey(key, Qt::Key_F10))
        propose((typedNumber() / francsPerEuro).rounded(4));
    else if (isKey(key, Qt::SHIFT | Qt::Key_F10))
        propose(typedNumber() * francsPerEuro);
    else
        return false;
    return true;
}

void TextInput::calculate()
{
    CalculatorForm calculator(typedNumber());
    runModal(calculator);
    if (confirm(translated("Wenst u de berekende waarde over te nemen ?")))
        propose(calculator.value().rounded(numberMask().decimals));
}

bool TextInput::doubleClicked()
{
    if (m_edit->echoMode() != QLineEdit::Normal || value().type() != ValueType::Text)
        return false;
    // A description that is only ever shown is copied instead.
    if (!source().isWritable() && source()) {
        QApplication::clipboard()->setText(text());
        return true;
    }
    if (!m_allowZoom)
        return false;
    tmqzoom zoom;
    if (runModal(zoom, {text(), !isEditable(), textMask().pattern()}) && isEditable())
        setText(fit(zoom.result().text()).value_or(text()));
    return true;
}

} // namespace quendral
