#include "ui/style/style.h"

#include "ui/style/drawing_store.h"
#include "ui/style/flat_style.h"
#include "ui/style/theme_icon.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QActionEvent>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <ranges>
#include <utility>

namespace quendral {
namespace {

QPalette calmPalette()
{
    const QColor text = colourOf(Tone::Normal);
    QPalette palette(colours::surface, colours::window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, text);
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::ToolTipBase, QPalette::HighlightedText})
        palette.setColor(role, colours::surface);
    palette.setColor(QPalette::AlternateBase, colours::window);
    palette.setColor(QPalette::Highlight, colourOf(Tone::Accent));
    palette.setColor(QPalette::Link, colourOf(Tone::Accent));
    palette.setColor(QPalette::PlaceholderText, colours::faint);
    palette.setColor(QPalette::Mid, colours::rule);
    // While a record is only shown its controls are disabled, and must still read well.
    for (const auto role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, colourOf(Tone::Muted));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colours::faint);
    for (const auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, colours::readOnly);
    return palette;
}

QColor textColourOn(const QColor& background)
{
    return qGray(background.rgb()) < 128 ? colours::surface : colourOf(Tone::Normal);
}

} // namespace

QColor colourOf(Tone tone)
{
    switch (tone) {
    case Tone::Normal: break;
    case Tone::Muted: return {0x56, 0x61, 0x6d};
    case Tone::Accent: return {0x1f, 0x66, 0xb3};
    case Tone::Good: return {0, 119, 0};
    case Tone::Warning: return {0xb4, 0x5f, 0x06};
    case Tone::Bad: return {0xb0, 0x1e, 0x1e};
    }
    return {0x1d, 0x25, 0x2e};
}

void applyStyle()
{
    if (dynamic_cast<FlatStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FlatStyle(&DrawingStore::ofUser()));
    QApplication::setPalette(calmPalette());
    // The font's own instructions fit its glyphs to the pixels, as the text of a desktop that asks for full hinting is
    // drawn. Under the light hinting that most desktops ask for, the font library fits each glyph anew by its own
    // analysis and Qt places glyphs at quarter pixels, drawing a glyph up to four times: a window's first paint
    // spent most of its text's time there.
    QFont font("Liberation Sans", 10);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
}

QIcon themeIcon(const QString& name)
{
    return fastThemeIcon(name);
}

QColor storedColour(int number)
{
    return {number & 0xff, number >> 8 & 0xff, number >> 16 & 0xff};
}

int colourNumber(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QColor pale(const QColor& colour)
{
    const auto mix = [](int part) { return (part + 2 * 0xff) / 3; };
    return {mix(colour.red()), mix(colour.green()), mix(colour.blue())};
}

int inputHeight()
{
    return QFontMetrics(QApplication::font()).height() + FlatStyle::verticalPadding;
}

QWidget* horizontalRule()
{
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setBackgroundRole(QPalette::Mid);
    rule->setAutoFillBackground(true);
    return rule;
}

QWidget* sideBySide(std::initializer_list<QWidget*> parts, int distance)
{
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins({});
    line->setSpacing(distance);
    for (QWidget* part : parts)
        line->addWidget(part);
    // As the line would find it, but from the parts' policies: the line itself would ask every part for its sizes,
    // which for a text means laying it out before it is in its window.
    const auto widens = [line](int at) { return bool(line->itemAt(at)->expandingDirections() & Qt::Horizontal); };
    if (std::ranges::any_of(std::views::iota(0, line->count()), widens))
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return holder;
}

QString withoutAccessKey(QString text)
{
    return text.replace('&', "&&");
}

void setTextColour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
    // Setting a palette costs as much as painting the label, even when nothing changes; labels are set at every
    // refresh.
    const auto holds = [&](QPalette::ColorGroup group) {
        return palette.isBrushSet(group, QPalette::WindowText) && palette.color(group, QPalette::WindowText) == colour;
    };
    if (holds(QPalette::Active) && holds(QPalette::Inactive) && holds(QPalette::Disabled))
        return;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void fillWithColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, textColourOn(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setBold(QWidget* widget, int pointSize)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
}

namespace {

/// Gives an input these colours for its background and text, unless it has them: setting a palette costs as much as
/// painting the input, and its children too, even when nothing changes.
void colourInput(QWidget* input, const QColor& background)
{
    const QColor text = textColourOn(background);
    QPalette palette = input->palette();
    const auto holds = [&](QPalette::ColorRole role, const QColor& colour) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (!palette.isBrushSet(group, role) || palette.color(group, role) != colour)
                return false;
        }
        return true;
    };
    if (holds(QPalette::Base, background) && holds(QPalette::Button, background) && holds(QPalette::Text, text) &&
        holds(QPalette::ButtonText, text))
        return;
    for (const auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (const auto role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    input->setPalette(palette);
}

} // namespace

void paintInput(QWidget* input, bool editable, const QColor& mark)
{
    colourInput(input, mark.isValid() ? mark : editable ? colours::surface : colours::readOnly);
}

void markLineEdit(QLineEdit* input, const QColor& mark)
{
    colourInput(input, mark.isValid() ? mark : colours::surface);
}

namespace {

class EnabledOnly final : public QObject {
public:
    EnabledOnly(QAction* action, QWidget* button) : QObject(action), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ActionChanged)
            return false;
        if (m_button)
            m_button->setEnabled(static_cast<QAction*>(watched)->isEnabled());
        return true;
    }

private:
    QPointer<QWidget> m_button;
};

/// What is repainted whole, and whether a button inside it left its repaint to it.
struct Whole {
    QWidget* widget = nullptr;
    bool owed = false;
};
Whole repaintedWhole;

/// For a button, Qt's answer to being switched on or off is a repaint and the news to an assistive tool, and for one
/// held down, letting it go: only the first is needed while no tool listens.
class SwitchedQuietly final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::EnabledChange || QAccessible::isActive())
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isDown())
            return false;
        if (repaintedWhole.widget && repaintedWhole.widget->isAncestorOf(button))
            repaintedWhole.owed = true;
        else
            button->update();
        return true;
    }
};

} // namespace

void followEnabledOnly(QAction* action, QWidget* button)
{
    action->installEventFilter(new EnabledOnly(action, button));
    if (auto* pressable = qobject_cast<QAbstractButton*>(button))
        switchQuietlyWhileUnheard(pressable);
}

void switchQuietlyWhileUnheard(QAbstractButton* button)
{
    static QPointer<SwitchedQuietly> filter;
    if (!filter)
        filter = new SwitchedQuietly(qApp);
    button->installEventFilter(filter);
}

RepaintedWhole::RepaintedWhole(QWidget* whole, bool repaintAsked)
    : m_outer(repaintedWhole.widget),
      m_outerOwed(std::exchange(repaintedWhole, {whole}).owed),
      m_repaintAsked(repaintAsked)
{
}

RepaintedWhole::~RepaintedWhole()
{
    if (const Whole done = std::exchange(repaintedWhole, {m_outer, m_outerOwed}); done.owed && !m_repaintAsked)
        done.widget->update();
}

void paintAsPrimary(QWidget* button, bool primary)
{
    QPalette palette = QApplication::palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, primary ? colourOf(Tone::Accent) : colours::surface);
        palette.setColor(group, QPalette::ButtonText, primary ? colours::surface : colourOf(Tone::Normal));
    }
    button->setPalette(palette);
}

} // namespace quendral
