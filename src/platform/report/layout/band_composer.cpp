/*
 * Lays out one band at a time as a strip of marks. The constructor prepares the items once: sorted
 * by their top, with compiled conditions and stored styles. forEachTime() decides how often the
 * band prints, and compose() then builds a strip for the current row, in which texts that grow
 * push down what is below them. Items live on between strips: growth and shift are set anew each
 * time, while the last text and picture stay, to leave out repeats and to avoid reading a picture
 * twice.
 */
#include "platform/report/layout/band_composer.h"

#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/report/pages/bars.h"
#include "platform/report/pages/page_painter.h"
#include "platform/report/pages/page_store.h"

namespace quendral {
namespace {

QImage readPicture(const Value& source, const QStringList& folders)
{
    if (source.type() == ValueType::Bytes)
        return QImage::fromData(source.bytes());
    const QString name = source.toString().trimmed();
    // The report's folders go first and in their order, so a picture there wins over one of the
    // same name in the program folder.
    for (const QString& folder : folders + QStringList{programFolder()}) {
        if (QImage picture(resolvePath(name, folder)); !picture.isNull())
            return picture;
    }
    // A ticket without its logo is better than no ticket.
    logError(QString("The picture %1 cannot be read").arg(name));
    return {};
}

QImage noFinerThanNeeded(const QImage& picture, const QSizeF& millimetres)
{
    // A size in millimetres becomes pixels through inches: at a resolution of 300, a width of 50.8
    // allows 600 pixels. A larger picture is reduced within both limits; a smaller one is left as
    // it is.
    const QSize most = (millimetres * pictureResolution / 25.4).toSize();
    const bool isTooFine = picture.width() > most.width() || picture.height() > most.height();
    return isTooFine ? picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture;
}

// Lines are also trimmed at both ends, so an address with a blank second line closes up without
// stray indents.
QString withoutEmptyLines(const QString& text)
{
    QStringList lines = text.split('\n');
    lines.removeIf([](const QString& line) { return isBlank(line); });
    std::ranges::transform(lines, lines.begin(), [](const QString& line) { return line.trimmed(); });
    return lines.join('\n');
}

} // namespace

BandComposer::BandComposer(const ReportBand& band, const ReportDefinition& definition, ReportRows& rows,
                           PageStore& store, const ReportTranslator& translator)
    : m_band(band), m_folders(definition.folders), m_rows(rows), m_store(store), m_when(rows.compile(band.when))
{
    std::vector<const ReportItem*> items;
    for (const ReportItem& item : band.items)
        items.push_back(&item);
    // shiftOf() looks only at the items before its own, so those that stand higher must come
    // first. Being stable, the sort leaves items with the same top in the definition's order.
    std::ranges::stable_sort(items, {}, [](const ReportItem* item) { return item->rect.top(); });
    for (const ReportItem* item : items) {
        const ReportStyle* style = store.keep(definition.completed(item->style));
        const bool isText = item->kind == ReportItemKind::Text;
        ReportNumberFormat format = item->format;
        // Grouping signs and translation are for readers. In a barcode or the name of a picture
        // they would change the content.
        format.ungrouped |= !isText;
        m_items.push_back({*item, style, rows.compile(item->when),
                           PrintedText(item->content, format, rows, isText ? translator : ReportTranslator()),
                           TextMetrics(*style)});
    }
}

void BandComposer::forEachTime(const std::function<void()>& print)
{
    const auto printIfWanted = [&] {
        m_rows.enter(m_band);
        // With a relation the condition is tested for each related row, so some may print and
        // others not.
        if (m_rows.holds(m_when))
            print();
    };
    if (m_band.over.isEmpty())
        printIfWanted();
    else
        m_rows.forEachRelated(m_band.over, printIfWanted);
}

void BandComposer::forgetRepeats()
{
    // Only the texts are forgotten; a picture is shown each time anyway, and its cache remains
    // valid.
    for (Item& item : m_items)
        item.lastText.clear();
}

BandStrip BandComposer::compose()
{
    m_rows.enter(m_band);
    BandStrip strip;
    strip.marks.reserve(m_items.size());
    std::vector<size_t> stretching;
    double growth = 0;
    for (Item& item : m_items) {
        const ReportItem& definition = item.definition;
        // Must be reset before anything can skip the item, or shiftOf() would count the growth of
        // an earlier strip.
        item.growth = 0;
        item.shift = growth > 0 ? shiftOf(item) : 0;
        const QRectF rect = definition.rect.translated(0, item.shift);
        PageMark mark{{definition.kind, definition.align, ValueType::Text, m_band.kind, item.content.readsPageNumber(),
                       float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height()), 1, item.style}};
        // An item without a mark leaves its place empty: what stands below does not move up.
        if (!m_rows.holds(item.when) || !fill(item, mark))
            continue;
        if (definition.grow && definition.kind != ReportItemKind::Text)
            stretching.push_back(strip.marks.size());
        // The largest, not the sum: two texts side by side that grow by 4 and 8 make the band 8
        // higher.
        growth = std::max(growth, item.shift + item.growth);
        strip.marks.push_back(std::move(mark));
    }
    // The whole growth is known only after the last item. A box of 20 in a band that grew by 8
    // becomes 28 high.
    for (const size_t place : stretching)
        strip.marks[place].height += float(growth);
    strip.height = m_band.height + growth;
    return strip;
}

/// An item moves down with whatever has grown or moved wholly above it.
double BandComposer::shiftOf(const Item& item) const
{
    // Taking over the shift of what is above passes movement down the band. If A grows by 4, B
    // below it moves 4; if B grows by 2 as well, what is below B moves 6. An item that begins
    // beside A stays. The tolerance lets items that touch count as one above the other.
    double shift = 0;
    for (const Item* above = m_items.data(); above != &item; ++above) {
        if (above->definition.rect.bottom() <= item.definition.rect.top() + lengthTolerance)
            shift = std::max(shift, above->shift + above->growth);
    }
    return shift;
}

bool BandComposer::fill(Item& item, PageMark& mark)
{
    switch (mark.kind) {
    case ReportItemKind::Text: return fillText(item, mark);
    case ReportItemKind::Picture: return fillPicture(item, mark);
    case ReportItemKind::Barcode: return !(mark.text = item.content.text().trimmed()).isEmpty();
    case ReportItemKind::Line:
    case ReportItemKind::Box: break;
    }
    return true;
}

bool BandComposer::fillText(Item& item, PageMark& mark)
{
    const ReportItem& definition = item.definition;
    const Value value = item.content.value();
    mark.type = value.type();
    mark.text = item.content.toText(value);
    if (mark.align == ReportAlign::Automatic)
        mark.align = mark.type == ValueType::Number ? ReportAlign::Right : ReportAlign::Left;
    if (definition.compact)
        mark.text = withoutEmptyLines(mark.text);
    // The new text is remembered in either case, and compared with the one before it. This comes
    // after compacting, so the texts are compared as they would print.
    if (definition.once && std::exchange(item.lastText, mark.text) == mark.text)
        mark.text.clear();
    // An empty text still needs its mark when the style has a fill, or the background would show a
    // gap.
    if (mark.text.isEmpty())
        return !item.style->fill.isEmpty();

    // Numbers, dates and the like are not wrapped but made narrower: 25 wide in a place of 20
    // gives a scale of 0.8. They are never stretched.
    if (mark.type != ValueType::Text) {
        mark.scale = float(std::min(1.0, mark.width / item.metrics.width(mark.text)));
        return true;
    }
    const double lineHeight = mark.lineHeight();
    // The 0.1 keeps a small rounding difference from costing a line: a height of 11.99 with lines
    // of 4 still holds 3. A text of 5 lines that may grow then adds 2 lines, so 8.
    const int linesInPlace = std::max(1, int(mark.height / lineHeight + 0.1));
    const bool grows = definition.grow && m_band.kind != BandKind::PageFooter;
    const int lines = item.metrics.wrap(mark.text, mark.width + lengthTolerance, grows ? INT_MAX : linesInPlace);
    item.growth = std::max(0, lines - linesInPlace) * lineHeight;
    mark.height += float(item.growth);
    return true;
}

bool BandComposer::fillPicture(Item& item, PageMark& mark)
{
    // The picture is read only when the source differs from the last strip's. A failed read is
    // remembered too, so it is not tried and logged again for each row with the same source.
    if (const Value source = item.content.value(); std::exchange(item.lastSource, source) != source) {
        const QImage picture =
            source.isEmpty() ? QImage() : noFinerThanNeeded(readPicture(source, m_folders), mark.rect().size());
        item.lastPicture = picture.isNull() ? nullptr : m_store.keep(picture);
    }
    if (!(mark.picture = item.lastPicture))
        return false;
    // Fits the picture in its place without distortion: 200 by 100 pixels in 40 by 40 becomes 40
    // by 20, at the top, and aligned sideways.
    const QSizeF size = QSizeF(mark.picture->size()).scaled(mark.rect().size(), Qt::KeepAspectRatio);
    mark.x = float(alignedLeft(mark.rect(), size.width(), mark.align));
    mark.width = float(size.width());
    mark.height = float(size.height());
    return true;
}

} // namespace quendral
