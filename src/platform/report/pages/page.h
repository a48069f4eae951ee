#pragma once

#include "platform/base/value.h"
#include "platform/report/definition/definition.h"

class QImage;

namespace quendral {

/// Where a wrapped text goes on to its next line, as opposed to a line break of its own.
constexpr QChar softBreak = QChar::LineSeparator;

/// All of a mark but its text. The pointers are into the document.
struct MarkShape {
    ReportItemKind kind = ReportItemKind::Text;
    ReportAlign align = ReportAlign::Left;
    ValueType type = ValueType::Text;
    BandKind band = BandKind::Detail;
    bool isPageNumber = false;
    /// Millimetres from the paper's top left corner.
    float x = 0, y = 0, width = 0, height = 0;
    float scale = 1; ///< Of the letters: a number is made smaller rather than cut.
    const ReportStyle* style = nullptr;
    const QImage* picture = nullptr;

    QRectF rect() const { return {x, y, width, height}; }
};

/// One thing on a page: a text that is already wrapped, a line, a box, a picture, or the bars for a text.
struct PageMark : MarkShape {
    QString text;

    /// Each line as it is printed.
    QStringList lines() const;
    QString unwrapped() const { return QString(text).remove(softBreak); }
    double letterSize() const { return style->size * scale; }
    double lineHeight() const;
};

struct ReportPage {
    QSizeF paper;
    /// It was begun only because the page before it was full.
    bool isOverflow = false;
    std::vector<PageMark> marks;
};

} // namespace quendral
