#pragma once

#include "platform/report/pages/page.h"
#include "platform/report/pages/text_metrics.h"

#include <QColor>
#include <QGlyphRun>
#include <QHash>

#include <map>

class QPainter;

namespace quendral {

/// Pictures are kept and written no finer than this many dots per inch.
constexpr int pictureResolution = 300;

/// A style's colour: black when it has none.
QColor inkOf(const ReportStyle& style);

/// Paints marks on any device. It remembers styles by their address, so it must not outlive their document.
class PagePainter {
public:
    /// `scale` is the painter's units per millimetre, and its origin is the paper's corner.
    void paint(QPainter& painter, const std::vector<PageMark>& marks, double scale);

private:
    struct Tools {
        TextMetrics metrics;
        QFont font;
        QColor ink, fill;
        double ascent;
    };
    Tools& toolsFor(const ReportStyle* style);
    void paintText(QPainter& painter, const PageMark& mark);
    void paintShape(QPainter& painter, const PageMark& mark);
    void drawLine(QPainter& painter, const Tools& tools, QPointF baseline, const QString& line);

    /// A text that a PDF gets again is drawn from the glyphs that it was laid out in the second time, which the PDF
    /// engine writes as it writes drawText(). A list repeats most of its texts, and shaping them is much of its time.
    struct Shape {
        int uses = 0;
        QGlyphRun glyphs; ///< Empty for a text that only drawText() writes as it must be.
    };

    std::map<const ReportStyle*, Tools> m_tools;
    const Tools* m_inHand = nullptr; ///< Whose font and colour the painter has.
    QHash<std::pair<const Tools*, QString>, Shape> m_shapes;
    bool m_reusesShapes = false; ///< Only on a PDF, where it gives the same file.
};

/// A picture or barcode as a PNG file that fills the mark's rectangle.
QByteArray markAsPng(const PageMark& mark);

} // namespace quendral
