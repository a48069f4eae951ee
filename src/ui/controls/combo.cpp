#include "ui/controls/choice_controls.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/style/style.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace quendral {
namespace {

/// A combo box that leaves no room for an icon, since its choices have none, and is as large as its characters or its
/// widest choice ask. Qt's own ways, an icon size of 0 and a size that follows the characters or the contents, build
/// the list that drops down at once, which is most of what a combo box costs a form that opens; this one has it built
/// when it first drops down. It asks for the sizes that Qt gives a combo box of icon size 0 in those ways.
class ChoiceBox final : public QComboBox {
public:
    explicit ChoiceBox(bool byCharacters) : m_byCharacters(byCharacters) {}

    QSize sizeHint() const override { return sizeFor(false); }
    QSize minimumSizeHint() const override { return sizeFor(true); }

private:
    QSize sizeFor(bool least) const
    {
        const QFontMetrics& metrics = fontMetrics();
        const int characters = minimumContentsLength();
        int width = 0;
        // What the least size leaves out of the choices, the characters give it.
        if (!m_byCharacters && (!least || characters == 0)) {
            width = count() == 0 ? 7 * metrics.horizontalAdvance(u'x') : 0;
            for (int i = 0; i < count(); ++i)
                width = std::max(width, metrics.boundingRect(itemText(i)).width());
        }
        // The room of an icon of size 0 is its margin of 4.
        if (characters > 0)
            width = std::max(width, characters * metrics.horizontalAdvance(u'X') + (m_byCharacters ? 4 : 0));
        if (!placeholderText().isEmpty())
            width = std::max(width, metrics.boundingRect(placeholderText()).width());
        const int height = std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())), 14) + 2;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.iconSize = {0, 0};
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, {width, height}, this);
    }

    bool m_byCharacters;
};

} // namespace

tmqcombo::tmqcombo(QString caption, Binding source, ChoiceSource choices)
    : FluentChoice(std::move(caption), std::move(source), std::move(choices), ".List")
{
}

QWidget* tmqcombo::createWidget()
{
    // Rows of a table may be of any length, and must not push the form wider.
    m_combo = new ChoiceBox(m_characters > 0 || !isFixedList());
    m_combo->setMaxVisibleItems(16);
    m_combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_combo->setMinimumContentsLength(m_characters > 0 ? m_characters : isFixedList() && !m_allowInput ? 4 : 18);
    if (m_leastCharacters > 0 && m_leastCharacters < m_characters) {
        const int spared = (m_characters - m_leastCharacters) * m_combo->fontMetrics().horizontalAdvance(u'x');
        m_combo->setMinimumWidth(m_combo->sizeHint().width() - spared);
        m_combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    if (m_allowInput)
        allowTyping();
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= std::ssize(choices()))
            choose(m_combo->itemText(index));
        else if (hasInput() && index >= 0)
            choose(*choices()[index].value);
        else
            pick(index);
    });
    return m_combo;
}

void tmqcombo::allowTyping()
{
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    if (const int width = source().declared().width; width > 0)
        m_combo->lineEdit()->setMaxLength(width);
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] { setHasInput(); });
}

void tmqcombo::showChoices()
{
    m_combo->clear();
    for (const Choice& choice : choices()) {
        m_combo->addItem(choice.text);
        if (!choice.toolTip.isEmpty())
            m_combo->setItemData(m_combo->count() - 1, choice.toolTip, Qt::ToolTipRole);
    }
    m_combo->addItems(m_typedTexts);
    m_combo->updateGeometry();
}

void tmqcombo::showCurrent(int index)
{
    if (index < 0 && m_allowInput && !isEmpty()) {
        const QString text = value().toString();
        if (!m_typedTexts.contains(text)) {
            m_typedTexts << text;
            m_combo->addItem(text);
            m_combo->updateGeometry();
        }
        index = static_cast<int>(choices().size() + m_typedTexts.indexOf(text));
    }
    // A stored value that the list does not offer is no choice, but must not look like an empty one.
    m_combo->setPlaceholderText(index < 0 && !isEmpty() ? value().toString() : QString());
    if (index != m_combo->currentIndex() || m_combo->currentText() != m_combo->itemText(index))
        m_combo->setCurrentIndex(index);
}

void tmqcombo::showEditable(bool editable)
{
    m_combo->setEnabled(editable);
    paintInput(m_combo, editable, background());
}

bool tmqcombo::storeInput()
{
    const QString text = trimRight(m_combo->currentText());
    const int index = searchlist(text, true);
    const std::optional<Value> typed = index >= 0 ? choices()[index].value : Value::parse(value().type(), text);
    if (typed)
        store(*typed);
    return typed || passes(translated("Ongeldige invoer !"));
}

void tmqcombo::entered()
{
    m_searchstring.clear();
    if (m_allowInput)
        m_combo->lineEdit()->selectAll();
    if (m_autoDropDown && m_combo->isVisible())
        m_combo->showPopup();
}

bool tmqcombo::keyPressed(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F4)
        requery();
    if (!m_allowInput)
        return searchKeyPressed(key);
    if (key.text() != "*" || !(key.modifiers() & Qt::ShiftModifier))
        return false;
    toggleAutosearch();
    return true;
}

bool tmqcombo::searchKeyPressed(const QKeyEvent& key)
{
    const QString typed = typedText(key);
    if (key.key() == Qt::Key_Delete)
        m_searchstring.clear();
    else if (key.key() == Qt::Key_Backspace)
        m_searchstring.chop(isFixedList() ? m_searchstring.size() : 1);
    else if (typed.isEmpty() || (key.key() == Qt::Key_Space && m_searchstring.isEmpty()))
        return false;
    else if (searchlist(m_searchstring + typed, false) >= 0)
        m_searchstring += typed;
    else
        return true;
    const bool mayBeEmpty = m_allowEmpty || form().setfilter();
    pick(m_searchstring.isEmpty() && mayBeEmpty ? -1 : searchlist(m_searchstring, false));
    return true;
}

void tmqcombo::toggleAutosearch()
{
    const bool on = !m_combo->completer();
    QCompleter* completer = on ? new QCompleter(m_combo->model(), m_combo) : nullptr;
    if (completer) {
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    m_combo->setCompleter(completer);
    showNotice(on ? "Autosearch on" : "Autosearch off");
}

bool tmqcombo::keepsKey(const QKeyEvent& key) const
{
    return isUpOrDown(key);
}

bool tmqcombo::rightClicked()
{
    requery();
    return ChoiceControl::rightClicked();
}

} // namespace quendral
