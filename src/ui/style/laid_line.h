#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QTextLayout>

#include <limits>
#include <memory>

class QPainter;

namespace quendral {

/// `text` laid out in `font` the way `QPainter::drawText` and `QFontMetrics::boundingRect` lay out a text from the
/// left: on one line, or where `wrapWidth` is 0 or more, wrapped at words within that width; kept with its glyphs. None
/// where they might lay it out otherwise: a text of several lines of its own, with tabs or with a letter that runs from
/// the right, or in a font that draws lines of its own.
std::shared_ptr<const QTextLayout> layOutText(const QString& text, const QFont& font, int wrapWidth = -1);

/// How wide and high `QPainter::drawText` takes the text to be: all its lines, or those up to the first that reaches
/// `height`, which are those it paints there.
QSizeF sizeOf(const QTextLayout& text, qreal height = std::numeric_limits<qreal>::infinity());

/// Paints the text within `rect` as `QPainter::drawText(rect, flags, text)` paints it, for the flags of alignment,
/// `Qt::TextDontClip` and `Qt::TextWordWrap`, where it was laid out as wide as `rect`.
void paintText(QPainter& painter, const QTextLayout& text, const QRectF& rect, int flags);

/// `QPainter::drawText(rect, flags, text)` in the painter's font and pen, with the same pixels. A text that it laid
/// out before is painted from its glyphs: a window paints the same few texts again and again.
void drawLaidText(QPainter& painter, const QRect& rect, int flags, const QString& text);

/// `QFontMetrics::elidedText(text, Qt::ElideRight, width)` in the painter's font. A text that fits as the line laid out
/// before is not shaped again to find that.
QString elidedLine(const QPainter& painter, const QString& text, int width);

/// Empties `cache` at the first look-up of each application, and whenever a font is added or taken away, which may
/// change what a font's name stands for. `watched` is the application it was last emptied for.
template <class Cache>
void forgetWithFonts(QPointer<QGuiApplication>& watched, Cache& cache)
{
    if (watched == qGuiApp)
        return;
    watched = qGuiApp;
    cache.clear();
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [&cache] { cache.clear(); });
}

} // namespace quendral
