#include "ui/style/laid_line.h"

#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>

namespace quendral {
namespace {

/// Where no line of its own is laid out: a line that wraps, is stretched or is not painted, and an access key.
constexpr int laidOutOtherwise = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced |
                                 Qt::AlignJustify | Qt::TextDontPrint | Qt::TextForceRightToLeft;

struct Key {
    QString text;
    QFont font;
    /// A font of one size may have another number of pixels on another screen.
    int dpi;

    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi);
}

/// The lines that were painted, by their text and font.
class Lines {
public:
    std::shared_ptr<const QTextLayout> of(const QString& text, const QFont& font, int dpi)
    {
        forgetWithFonts(m_watched, m_lines);
        const Key key{text, font, dpi};
        if (const auto found = m_lines.constFind(key); found != m_lines.cend())
            return *found;
        if (m_lines.size() >= most)
            m_lines.clear();
        return *m_lines.insert(key, layOutLine(text, font));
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

std::shared_ptr<const QTextLayout> layOutLine(const QString& text, const QFont& font)
{
    // Below the Hebrew letters no character has a direction of its own that runs from the right: Qt orders such
    // letters by their direction where it paints, and not where it measures.
    const bool plain = std::ranges::none_of(text, [](QChar character) {
        return character.unicode() >= 0x0590 || character == u'\n' || character == u'\r' || character == u'\t' ||
               character == u'\x9c';
    });
    if (text.isEmpty() || !plain || font.underline() || font.overline() || font.strikeOut())
        return nullptr;
    auto line = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    line->setTextOption(option);
    line->setCacheEnabled(true);
    line->beginLayout();
    QTextLine only = line->createLine();
    only.setLineWidth(0x01000000);
    only.setPosition({0, 0});
    line->endLayout();
    return line;
}

QSizeF sizeOf(const QTextLayout& line)
{
    // QTextLine::height() rounds the height up; Qt places a line by its height as it is.
    const QTextLine only = line.lineAt(0);
    return {only.naturalTextWidth(), only.ascent() + only.descent()};
}

void paintLine(QPainter& painter, const QTextLayout& line, const QRectF& rect, int flags)
{
    if (!(flags & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    const QSizeF size = sizeOf(line);
    const qreal down = flags & Qt::AlignBottom    ? rect.height() - size.height()
                       : flags & Qt::AlignVCenter ? (rect.height() - size.height()) / 2
                                                  : 0;
    const qreal across = flags & Qt::AlignRight     ? rect.width() - size.width()
                         : flags & Qt::AlignHCenter ? (rect.width() - size.width()) / 2
                                                    : 0;
    const bool clips =
        !(flags & Qt::TextDontClip) && !rect.contains(QRectF(rect.topLeft() + QPointF(across, down), size));
    if (clips) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // The line is placed by its advance, which takes in the spaces that end it.
    const QTextLine only = line.lineAt(0);
    const qreal advance = only.horizontalAdvance();
    const qreal from = flags & Qt::AlignRight     ? rect.width() - advance
                       : flags & Qt::AlignHCenter ? (rect.width() - advance) / 2
                                                  : 0;
    only.draw(&painter, QPointF(rect.x() + from, rect.y() + down));
    if (clips)
        painter.restore();
}

/// The line of `text` in the painter's font that was laid out before, or is laid out now, where `flags` let it paint
/// as drawText would. The lines are kept for the windows' thread, whose fonts they use.
std::shared_ptr<const QTextLayout> laidLine(const QPainter& painter, int flags, const QString& text)
{
    const bool fromLeft = flags & Qt::TextForceLeftToRight || painter.layoutDirection() == Qt::LeftToRight;
    const bool accessKey = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic) && text.contains(u'&');
    if (!fromLeft || accessKey || flags & laidOutOtherwise || !qGuiApp || QThread::currentThread() != qGuiApp->thread())
        return nullptr;
    return lines().of(text, painter.font(), painter.device() ? painter.device()->logicalDpiY() : 0);
}

void drawLine(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (const auto line = laidLine(painter, flags, text))
        paintLine(painter, *line, rect, flags);
    else
        painter.drawText(rect, flags, text);
}

QString elidedLine(const QPainter& painter, const QString& text, int width)
{
    // QFontMetrics gives a text back as it stands where all its advances fit; a line leaves the advances of the spaces
    // that end it out of its width.
    if (!text.isEmpty() && !text.back().isSpace()) {
        if (const auto line = laidLine(painter, 0, text); line && sizeOf(*line).width() <= width)
            return text;
    }
    return painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
}

} // namespace quendral
