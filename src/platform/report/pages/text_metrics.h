#pragma once

#include "platform/report/definition/definition.h"

#include <QFontMetricsF>
#include <QHash>

#include <array>

namespace quendral {

constexpr double millimetresPerPoint = 25.4 / 72;

/// Stands for the number of pages in a text until that is known.
constexpr QChar pageCountMark{0xE000};

/// The distance from line to line, in millimetres, for letters of so many points.
constexpr double lineHeightFor(double size)
{
    return size * 1.2 * millimetresPerPoint;
}

/// The style's font, without hinting or kerning, so that a text is equally wide on every device.
QFont fontFor(const ReportStyle& style, int pixelSize);

/// Measures and wraps the texts of one style, in millimetres.
class TextMetrics {
public:
    explicit TextMetrics(const ReportStyle& style);

    double width(QStringView text);
    /// From the top of a line to its baseline.
    double ascent() const;

    /// Puts soft breaks in the text so that no line is wider than `room`, ends it in an ellipsis after `mostLines`, and
    /// gives the number of lines.
    int wrap(QString& text, double room, int mostLines);

private:
    double advance(QChar character);
    /// How many characters go on the first line, with the blanks or the line break that end it.
    qsizetype firstLine(QStringView text, double room);
    QString elided(QStringView text, double room);

    QFontMetricsF m_font;
    double m_size;
    std::array<float, 256> m_latin{};
    QHash<QChar, float> m_others;
};

} // namespace quendral
