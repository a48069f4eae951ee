#include "ui/style/style.h"

#include "ui/style/flat_style.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QSet>
#include <QWidget>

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
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(calmPalette());
    QApplication::setFont(QFont("Liberation Sans", 10));
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
}

QIcon themeIcon(const QString& name)
{
    return QIcon::fromTheme(name);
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
    if (line->expandingDirections() & Qt::Horizontal)
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return holder;
}

QString withoutAccessKey(QString text)
{
    return text.replace('&', "&&");
}

namespace {

/// The index of the character that a single "&" marks, or -1.
qsizetype markedKey(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] != u'&')
            return at + 1;
        ++at;
    }
    return -1;
}

/// Where a key can go in a text without marks: the starts of words first, plain letters before accented ones.
std::vector<qsizetype> keyCandidates(const QString& text)
{
    std::vector<qsizetype> startsOfWords, plain, others;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!c.isLetterOrNumber())
            continue;
        const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
        (c.unicode() >= 128 ? others : startsWord ? startsOfWords : plain).push_back(at);
    }
    startsOfWords.insert(startsOfWords.end(), plain.begin(), plain.end());
    startsOfWords.insert(startsOfWords.end(), others.begin(), others.end());
    return startsOfWords;
}

} // namespace

void giveAccessKeys(const QList<QAction*>& entries)
{
    // An entry's own text, with the key that its author marked, if any.
    constexpr auto ownText = "textWithoutAccessKey";
    struct Entry {
        QAction* action;
        QString reading;
        std::vector<qsizetype> candidates;
        qsizetype chosen = -1;
    };
    std::vector<Entry> shown;
    for (QAction* action : entries) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (!action->property(ownText).isValid())
            action->setProperty(ownText, action->text());
        QString text = action->property(ownText).toString();
        const qsizetype marked = markedKey(text);
        if (marked >= 0)
            text.remove(marked - 1, 1);
        Entry entry{action, QString(text).replace("&&", "&"), {}};
        entry.candidates = keyCandidates(entry.reading);
        if (marked >= 0) {
            // Where the marked character lies once each "&&" reads as one.
            const qsizetype at = QStringView(text).left(marked - 1).toString().replace("&&", "&").size();
            std::erase(entry.candidates, at);
            entry.candidates.insert(entry.candidates.begin(), at);
        }
        shown.push_back(std::move(entry));
    }

    // A key that one entry holds passes to it only when the other can take another: most entries get one.
    QHash<QChar, size_t> owners;
    const std::function<bool(size_t, QSet<QChar>&)> take = [&](size_t index, QSet<QChar>& tried) {
        Entry& entry = shown[index];
        for (const qsizetype at : entry.candidates) {
            const QChar key = entry.reading[at].toUpper();
            if (tried.contains(key))
                continue;
            tried.insert(key);
            if (!owners.contains(key) || take(owners[key], tried)) {
                owners[key] = index;
                entry.chosen = at;
                return true;
            }
        }
        return false;
    };
    for (size_t index = 0; index < shown.size(); ++index) {
        QSet<QChar> tried;
        take(index, tried);
    }

    for (Entry& entry : shown) {
        QString text = withoutAccessKey(entry.reading);
        if (entry.chosen >= 0) {
            text = withoutAccessKey(entry.reading.left(entry.chosen)) + u'&' +
                   withoutAccessKey(entry.reading.mid(entry.chosen));
        } else {
            // A text whose letters are all taken gets a number in front.
            for (const QChar digit : QStringLiteral("123456789")) {
                if (owners.contains(digit))
                    continue;
                owners[digit] = 0;
                text = QString("&%1 ").arg(digit) + text;
                break;
            }
        }
        entry.action->setText(text);
    }
}

void setTextColour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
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

void paintInput(QWidget* input, bool editable, const QColor& mark)
{
    const QColor background = mark.isValid() ? mark : editable ? colours::surface : colours::readOnly;
    const QColor text = textColourOn(background);
    QPalette palette = input->palette();
    for (const auto role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (const auto role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    input->setPalette(palette);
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
