/*
 * Measures texts by adding up the widths of their characters, and wraps them with these sums. Each
 * character is measured once at a large size, scaled to millimetres and remembered. Wrapping takes
 * one line at a time from the front of the text and shortens the last one if the lines run out.
 */
#include "platform/report/pages/text_metrics.h"

#include "platform/report/pages/page.h"

namespace quendral {
namespace {

/// Fonts are measured this large, so that rounding to pixels does not matter.
constexpr int measuringSize = 1024;
constexpr QChar ellipsis = u'…';

} // namespace

QFont fontFor(const ReportStyle& style, int pixelSize)
{
    QFont font(style.font);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // With kerning, a text would not be as wide as the sum of its characters.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextMetrics::TextMetrics(const ReportStyle& style) : m_font(fontFor(style, measuringSize)), m_size(style.size)
{
    // Wrapping comes before the number of pages is known, so its mark takes the room of three
    // digits.
    m_others[pageCountMark] = float(width(u"000"));
}

double TextMetrics::advance(QChar character)
{
    float& known = character.unicode() < m_latin.size() ? m_latin[character.unicode()] : m_others[character];
    // A width of 512 at the measuring size is half the letter size, or 1.76 mm at 10 points. Zero
    // stands for not yet measured.
    if (known == 0)
        known = float(m_font.horizontalAdvance(character) / measuringSize * m_size * millimetresPerPoint);
    return known;
}

double TextMetrics::width(QStringView text)
{
    double sum = 0;
    for (const QChar character : text)
        sum += advance(character);
    return sum;
}

double TextMetrics::ascent() const
{
    return lineHeightFor(m_size) * m_font.ascent() / m_font.height();
}

qsizetype TextMetrics::firstLine(QStringView text, double room)
{
    qsizetype afterWord = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == '\n')
            return at + 1;
        room -= advance(character);
        // Blanks may hang over the edge, as they are trimmed from the printed line. The first
        // character is taken even without room for it, so that wrapping always moves on, and a
        // surrogate pair is not split.
        if (room < 0 && character != ' ' && at > 0 && !character.isLowSurrogate())
            return afterWord > 0 ? afterWord : at;
        // A hyphen ends a word, but one at the start or after a blank stays with what follows, as
        // in -5.
        if (character == ' ' || (character == '-' && at > 0 && text[at - 1] != ' '))
            afterWord = at + 1;
    }
    return text.size();
}

QString TextMetrics::elided(QStringView text, double room)
{
    room -= advance(ellipsis);
    qsizetype length = 0;
    while (length < text.size() && text[length] != '\n' && (room -= advance(text[length])) >= 0)
        ++length;
    return text.left(length).toString() + ellipsis;
}

int TextMetrics::wrap(QString& text, double room, int mostLines)
{
    QStringView rest = text;
    qsizetype length = firstLine(rest, room);
    if (length == rest.size())
        return 1;

    QString wrapped;
    int lines = 1;
    for (; length < rest.size() && lines < mostLines; ++lines) {
        wrapped += rest.left(length);
        if (rest[length - 1] != '\n')
            wrapped += softBreak;
        rest = rest.mid(length);
        length = firstLine(rest, room);
    }
    // With two lines allowed and three needed, the loop takes the first and the second is
    // shortened here. `rest` still views the old text, so the text is replaced last.
    text = wrapped + (length < rest.size() ? elided(rest, room) : rest.toString());
    return lines;
}

} // namespace quendral
