/*
 * Implements the plain controls of a form: label, check box, signal lamp, text of several lines,
 * and a wrapper for other widgets. Each makes its widget in createWidget, where the options set on
 * it are read, and brings it up to date in display. Input goes the other way: a tick is passed to
 * choose, while the text box marks that it has input and writes it in storeInput. Showing a value
 * must not look like typing, so the handlers listen to user clicks or are silenced during display.
 */
#include "ui/controls/simple_controls.h"

#include "lib/settings/sysvar.h"
#include "office/form_names.h"
#include "ui/form/form_registry.h"
#include "ui/form/keys.h"
#include "ui/form_names.h"
#include "ui/layout/layout_builder.h"
#include "ui/style/plain_label.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <utility>

namespace quendral {

tmqlabel::tmqlabel(QString text) : FluentControl(std::move(text)) {}

tmqlabel::tmqlabel(std::function<QString()> text) : m_textFrom(std::move(text))
{
    // This label has no caption, so it gets a fixed name.
    m_name = "label";
}

QWidget* tmqlabel::createWidget()
{
    m_text = new PlainLabel;
    m_text->setWordWrap(m_wraps);
    // A text of several words, such as a message, goes on over more lines where its window is too narrow for it.
    m_text->setProperty(wrapsWhereNarrowProperty, !m_wraps && m_pointSize == 0 && !m_onClick);
    m_text->setAlignment(m_alignment | Qt::AlignVCenter);
    if (m_bold)
        setBold(m_text, m_pointSize);
    // Measured after the font was made bold, so the room is counted in the font that is shown.
    if (m_characters > 0)
        m_text->setMinimumWidth(m_characters * m_text->fontMetrics().averageCharWidth());
    if (m_onClick) {
        setTextColour(m_text, storedColour(sysvar.hyperlink_forecolor));
        m_text->setCursor(Qt::PointingHandCursor);
        m_text->installEventFilter(this);
    }
    return m_text;
}

void tmqlabel::display()
{
    m_text->setText(m_textFrom ? m_textFrom() : caption());
    // Its colour is set only where it changed: setting it costs more than looking.
    if (m_tone) {
        // m_shownColour starts as an invalid colour, so the first valid one differs from it and is
        // set.
        if (const QColor colour = colourOf(m_tone()); std::exchange(m_shownColour, colour) != colour)
            setTextColour(m_text, colour);
    }
}

void tmqlabel::showCaption()
{
    // May come before the widget exists. A computed text is left to display.
    if (m_text && !m_textFrom)
        m_text->setText(caption());
}

// Installed only on a label with a click action, so m_onClick is set here. Returning false lets
// the label handle the event as well.
bool tmqlabel::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        QFont font = m_text->font();
        font.setUnderline(event->type() == QEvent::Enter);
        m_text->setFont(font);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        form().perform(m_onClick);
    }
    return false;
}

QWidget* tmqcheckbox::createWidget()
{
    m_options.lockedDespiteCondition = true;
    m_box = new QCheckBox;
    switchQuietlyWhileUnheard(m_box);
    // Listens to clicked, which setChecked does not emit, so display cannot store a value. A
    // numeric field gets 1 or 0, others a logical value.
    connect(m_box, &QCheckBox::clicked, this,
            [this](bool on) { choose(value().type() == ValueType::Number ? Value(on ? 1 : 0) : Value(on)); });
    return m_box;
}

void tmqcheckbox::display()
{
    m_box->setChecked(!isEmpty());
}

void tmqcheckbox::showCaption()
{
    m_box->setText(withoutAccessKey(caption()));
}

void tmqcheckbox::showEditable(bool editable)
{
    m_box->setEnabled(editable);
    paintInput(m_box, editable, background());
}

// The lamp has no stored value: its source asks the predicate, and display reads the answer
// through value().
tmqled::tmqled(QString caption, Predicate lit)
    : FluentControl(std::move(caption), Binding([lit] { return Value(lit()); }))
{
    always();
}

QWidget* tmqled::createWidget()
{
    auto* text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    // A lamp whose unlit tone is plain, as after quiet(), is not bold.
    if (m_tones.second != Tone::Normal)
        setBold(text);
    return text;
}

void tmqled::display()
{
    const bool lit = value().logical();
    static_cast<QLabel*>(widget())->setText((lit ? "● " : "○ ") + caption());
    setTextColour(widget(), colourOf(lit ? m_tones.first : m_tones.second));
}

QWidget* tmqedit::createWidget()
{
    m_edit = new QPlainTextEdit;
    m_edit->setProperty(tallProperty, true);
    if (m_monospaced) {
        m_edit->setFont(QFont("Liberation Mono", m_edit->font().pointSize()));
        m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    // The frame and a scroll bar take their room beside the characters.
    const int frame = 2 * m_edit->frameWidth() + m_edit->verticalScrollBar()->sizeHint().width() + 12;
    m_edit->setMinimumWidth(std::max(280, m_characters * m_edit->fontMetrics().averageCharWidth() + frame));
    // With lines set the height is fixed: 3 lines of 16 pixels give 3 * 16 + 14 = 62. With 0 the
    // box is free to grow.
    if (m_lines > 0) {
        m_edit->setFixedHeight(m_lines * m_edit->fontMetrics().lineSpacing() + 14);
        m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { typed(); });
    return m_edit;
}

// Marks the input and holds it to the declared width; a width of 0 sets no limit. With width 10
// and 12 characters, the 2 before the caret go, so a keystroke in the middle does not cost the end
// of the text. The removal fires textChanged again, and that second call finds no excess.
void tmqedit::typed()
{
    setHasInput();
    const int width = source().declared().width;
    const auto excess = static_cast<int>(m_edit->toPlainText().size()) - width;
    if (width > 0 && excess > 0) {
        QTextCursor cursor = m_edit->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
        cursor.removeSelectedText();
    }
}

void tmqedit::display()
{
    // The box gives back its text with bare newlines, so the value is brought to that form before
    // comparing. The pair is replaced first, or it would become two newlines. An equal text is not
    // set again, as that would move the caret to the start.
    const QString text = value().text().replace("\r\n", "\n").replace('\r', '\n');
    if (text != m_edit->toPlainText()) {
        // Without this, typed() would take the shown value for input.
        const QSignalBlocker quiet(m_edit);
        m_edit->setPlainText(text);
    }
}

void tmqedit::showEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
    m_edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    paintInput(m_edit, editable, background());
}

bool tmqedit::storeInput()
{
    // A text keeps the line ends that it came with; a template's printer may depend on them.
    const QString text = m_edit->toPlainText();
    // A stored "a\r\nb" edited to "a\nbc" is stored as "a\r\nbc".
    store(value().text().contains("\r\n") ? QString(text).replace("\n", "\r\n") : text);
    return true;
}

void tmqedit::entered()
{
    // A box of fixed height selects its text on entry, so that typing replaces it. One that fills
    // the room does not, and insertAtCursor can ask for an exception.
    if (m_lines > 0 && !std::exchange(m_keepCaret, false))
        m_edit->selectAll();
}

void tmqedit::insertAtCursor(const QString& text)
{
    if (!m_edit || !isEditable())
        return;
    QTextCursor cursor = m_edit->textCursor();
    // Fires textChanged, so the declared width is enforced before the text is stored.
    cursor.insertText(text);
    storeInput();
    // Raised only when the focus has yet to come. Otherwise the flag would stay up and the next
    // entry would not select the text.
    m_keepCaret = !m_edit->hasFocus();
    setFocus();
    m_edit->setTextCursor(cursor);
}

bool tmqedit::keepsKey(const QKeyEvent& key) const
{
    return isEnter(key) || isUpOrDown(key) || (m_allowTabs && isEditable() && isKey(key, Qt::Key_Tab));
}

bool tmqedit::rightClicked()
{
    // Falls back to the usual right click unless letters were asked for, the box can be edited and
    // the form is registered. A chosen letter becomes the new value; an empty answer changes
    // nothing.
    if (!m_brief || !isEditable() || !isFormRegistered(forms::brieven))
        return Control::rightClicked();
    if (const Value letter = runForm(forms::brieven); !letter.isEmpty())
        choose(letter);
    return true;
}

// Owns the widget until createWidget hands it over, so one that is never placed is still deleted.
// The widget must not be null, as its object name is read here.
WidgetControl::WidgetControl(QWidget* widget, QString caption) : FluentControl(std::move(caption)), m_unplaced(widget)
{
    m_name = widget->objectName();
    always();
}

WidgetControl::~WidgetControl() = default;

QWidget* WidgetControl::createWidget()
{
    // Works once: after the release a second call would return null.
    return m_unplaced.release();
}

QWidget* WidgetControl::focusWidget() const
{
    return widget()->focusProxy() ? widget()->focusProxy() : widget();
}

void WidgetControl::display()
{
    if (m_onRefresh)
        m_onRefresh();
}

bool WidgetControl::keepsKey(const QKeyEvent& key) const
{
    return isUpOrDown(key);
}

} // namespace quendral
