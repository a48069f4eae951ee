#include "ui/style/laid_line.h"

#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace quendral {
namespace {

/// Where a text is laid out in another way: wrapped anywhere, stretched, not painted or from the right.
constexpr int laidOutOtherwise = Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::AlignJustify |
                                 Qt::TextDontPrint | Qt::TextForceRightToLeft;

struct Key {
    QString text;
    QFont font;
    /// A font of one size may have another number of pixels on another screen.
    int dpi;
    int wrapWidth;

    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.wrapWidth);
}

/// The texts that were painted, by their text, font and width.
class Lines {
public:
    std::shared_ptr<const QTextLayout> of(const Key& key)
    {
        forgetWithFonts(m_watched, m_lines);
        if (const auto found = m_lines.constFind(key); found != m_lines.cend())
            return *found;
        if (m_lines.size() >= most)
            m_lines.clear();
        return *m_lines.insert(key, layOutText(key.text, key.font, key.wrapWidth));
    }

private:
    static constexpr qsizetype most = 1024;

    QHash<Key, std::shared_ptr<const QTextLayout>> m_lines;
    QPointer<QGuiApplication> m_watched;
};

Lines& lines()
{
    static Lines lines;
    return lines;
}

} // namespace

std::shared_ptr<const QTextLayout> layOutText(const QString& text, const QFont& font, int wrapWidth)
{
    // Below the Hebrew letters no character has a direction of its own that runs from the right: Qt orders such
    // letters by their direction where it paints, and not where it measures.
    const bool plain = std::ranges::none_of(text, [](QChar character) {
        return character.unicode() >= 0x0590 || character == u'\n' || character == u'\r' || character == u'\t' ||
               character == u'\x9c';
    });
    if (text.isEmpty() || !plain || font.underline() || font.overline() || font.strikeOut())
        return nullptr;
    auto laid = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    laid->setTextOption(option);
    laid->setCacheEnabled(true);
    // Each line begins on a whole pixel, after the leading of the one above.
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    laid->beginLayout();
    for (QTextLine line = laid->createLine(); line.isValid(); line = laid->createLine()) {
        line.setLineWidth(wrapWidth < 0 ? 0x01000000 : wrapWidth);
        height = std::ceil(height + leading);
        line.setPosition({0, height});
        height += line.ascent() + line.descent();
    }
    laid->endLayout();
    return laid;
}

namespace {

/// The lines that drawText paints within `height`, down to the first that reaches it, and their size.
struct Shown {
    int lines = 0;
    QSizeF size;
};

Shown shownOf(const QTextLayout& text, qreal height)
{
    Shown shown;
    while (shown.lines < text.lineCount() && (shown.lines == 0 || shown.size.height() < height)) {
        // QTextLine::height() rounds the height up; Qt places a line by its height as it is.
        const QTextLine line = text.lineAt(shown.lines++);
        shown.size = {std::max(shown.size.width(), line.naturalTextWidth()), line.y() + line.ascent() + line.descent()};
    }
    return shown;
}

} // namespace

QSizeF sizeOf(const QTextLayout& text, qreal height)
{
    return shownOf(text, height).size;
}

void paintText(QPainter& painter, const QTextLayout& text, const QRectF& rect, int flags)
{
    if (!(flags & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    const bool clips = !(flags & Qt::TextDontClip);
    const auto [lines, size] = shownOf(text, clips ? rect.height() : std::numeric_limits<qreal>::infinity());
    const qreal down = flags & Qt::AlignBottom    ? rect.height() - size.height()
                       : flags & Qt::AlignVCenter ? (rect.height() - size.height()) / 2
                                                  : 0;
    const qreal across = flags & Qt::AlignRight     ? rect.width() - size.width()
                         : flags & Qt::AlignHCenter ? (rect.width() - size.width()) / 2
                                                    : 0;
    const bool cut = clips && !rect.contains(QRectF(rect.topLeft() + QPointF(across, down), size));
    if (cut) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int each = 0; each < lines; ++each) {
        const QTextLine line = text.lineAt(each);
        // A line is placed by its advance, which takes in the spaces that end it.
        const qreal advance = line.horizontalAdvance();
        const qreal from = flags & Qt::AlignRight     ? rect.width() - advance
                           : flags & Qt::AlignHCenter ? (rect.width() - advance) / 2
                                                      : 0;
        line.draw(&painter, QPointF(rect.x() + from, rect.y() + down));
    }
    if (cut)
        painter.restore();
}

/// `text` in the painter's font as it was laid out before within `width`, or is laid out now, where `flags` let it be
/// painted as drawText would. The texts are kept for the windows' thread, whose fonts they use.
std::shared_ptr<const QTextLayout> laidText(const QPainter& painter, int flags, const QString& text, int width)
{
    const bool fromLeft = flags & Qt::TextForceLeftToRight || painter.layoutDirection() == Qt::LeftToRight;
    const bool accessKey = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic) && text.contains(u'&');
    if (!fromLeft || accessKey || flags & laidOutOtherwise || !qGuiApp || QThread::currentThread() != qGuiApp->thread())
        return nullptr;
    return lines().of({text, painter.font(), painter.device() ? painter.device()->logicalDpiY() : 0,
                       flags & Qt::TextWordWrap ? std::max(0, width) : -1});
}

void drawLaidText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (const auto laid = laidText(painter, flags, text, rect.width()))
        paintText(painter, *laid, rect, flags);
    else
        painter.drawText(rect, flags, text);
}

QString elidedLine(const QPainter& painter, const QString& text, int width)
{
    // QFontMetrics gives a text back as it stands where all its advances fit; a line leaves the advances of the spaces
    // that end it out of its width.
    if (!text.isEmpty() && !text.back().isSpace()) {
        if (const auto line = laidText(painter, 0, text, 0); line && sizeOf(*line).width() <= width)
            return text;
    }
    return painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
}

} // namespace quendral
