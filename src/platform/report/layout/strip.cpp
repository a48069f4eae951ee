/*
 * Splits a band that is too high for the room left on a page. Marks that fit go to the upper
 * strip, those that cross the edge are cut where their kind allows it, and the rest moves up to
 * start at the top of what remains.
 */
#include "platform/report/layout/strip.h"

namespace quendral {
namespace {

/// Cuts a mark that crosses `cut` in two, and gives the upper part. One that cannot be cut goes whole to either side.
std::optional<PageMark> takeUpperPart(std::optional<PageMark>& mark, double cut)
{
    const bool isAtTop = mark->y < lengthTolerance;
    if (mark->kind == ReportItemKind::Picture || mark->kind == ReportItemKind::Barcode)
        return isAtTop ? std::exchange(mark, {}) : std::nullopt;

    PageMark upper = *mark;
    upper.height = float(cut - mark->y);
    if (mark->kind == ReportItemKind::Text) {
        // With lines of 4 mm, 10 mm of room gives two lines and the rest begins at 8, not at the
        // cut. A text at the top gives up at least one line even if it does not fit, or the strip
        // would never get shorter.
        const int fitting = std::max(int(upper.height / mark->lineHeight()), isAtTop ? 1 : 0);
        if (fitting == 0)
            return std::nullopt;
        static const QRegularExpression lineEnd(QString("[\n%1]").arg(softBreak));
        qsizetype end = -1;
        for (int line = 0; line < fitting; ++line) {
            // The text has no more lines than fit, so all of it goes into the upper part and
            // nothing stays behind.
            if ((end = mark->text.indexOf(lineEnd, end + 1)) < 0)
                return mark.reset(), upper;
        }
        upper.text.truncate(end);
        upper.height = float(fitting * mark->lineHeight());
        mark->text.remove(0, end + 1);
    }
    mark->y += upper.height;
    mark->height -= upper.height;
    return upper;
}

} // namespace

BandStrip BandStrip::takeTop(double room)
{
    BandStrip top{{}, room};
    double restBegins = height;
    for (std::optional<PageMark> mark : std::exchange(marks, {})) {
        if (mark->y + mark->height <= room + lengthTolerance) {
            top.marks.push_back(*mark);
            continue;
        }
        if (const auto upper = mark->y < room ? takeUpperPart(mark, room) : std::nullopt)
            top.marks.push_back(*upper);
        if (mark) {
            restBegins = std::min<double>(restBegins, mark->y);
            marks.push_back(*mark);
        }
    }
    // The topmost remaining mark becomes the new top, so blank space above it is dropped. If
    // nothing remains, the height becomes 0.
    for (PageMark& mark : marks)
        mark.y -= float(restBegins);
    height -= restBegins;
    return top;
}

} // namespace quendral
