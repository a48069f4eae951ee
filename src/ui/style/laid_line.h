#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace quendral {

/// `text` laid out in `font` as one line, the way `QPainter::drawText` and `QFontMetrics::boundingRect` lay out a text
/// of one line from the left, and kept with its glyphs; none where they might lay it out otherwise: a text of several
/// lines, with tabs or with a letter that runs from the right, or a font that draws lines of its own.
std::shared_ptr<const QTextLayout> layOutLine(const QString& text, const QFont& font);

/// How wide and high `QPainter::drawText` takes the line to be.
QSizeF sizeOf(const QTextLayout& line);

/// Paints the line within `rect` as `QPainter::drawText(rect, flags, text)` paints its text, for the flags of
/// alignment and `Qt::TextDontClip`.
void paintLine(QPainter& painter, const QTextLayout& line, const QRectF& rect, int flags);

/// `QPainter::drawText(rect, flags, text)` in the painter's font and pen, with the same pixels. A text that it laid
/// out before is painted from its glyphs: a window paints the same few texts again and again.
void drawLine(QPainter& painter, const QRect& rect, int flags, const QString& text);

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
