/*
 * Places composed bands on pages and stores each page once its footer is printed. print sends a
 * band through place, which sets it beside the previous label, below the last band, or on a new
 * page when it does not fit. Pages begin lazily in makeReadyFor, and m_y runs down the page as put
 * adds marks. Headers and footers go through printFixed, which skips the check for room and so
 * cannot start another page.
 */
#include "platform/report/layout/page_flow.h"

#include "platform/report/pages/page_store.h"

namespace quendral {
namespace {

/// With less than this, in millimetres, no line of text can be placed.
constexpr double leastRoom = 3;

} // namespace

PageFlow::PageFlow(const ReportDefinition& definition, size_t letterheadBands, ReportRows& rows, PageStore& store,
                   const ReportTranslator& translator)
    : m_definition(definition),
      m_rows(rows),
      m_store(store),
      m_bodyBottom(definition.page.paper().height() - definition.page.bottom)
{
    for (const ReportBand& band : definition.bands) {
        if ((band.isOfGroup() && !rows.isGroupOn(band.group)) ||
            (band.kind == BandKind::Detail && !rows.printsDetail()))
            continue;
        (m_letterhead.size() < letterheadBands ? m_letterhead : m_bands)
            .emplace_back(band, definition, rows, store, translator);
        if (band.kind == BandKind::PageFooter)
            m_bodyBottom -= band.height;
    }
    // The number of pages is unknown until the end, so a mark stands in for it.
    rows.publish("pages", QString(pageCountMark));
}

void PageFlow::print(BandKind kind, int group)
{
    for (BandComposer& composer : m_bands) {
        if (composer.band().kind == kind && composer.band().group == group)
            composer.forEachTime([&] { place(composer); });
    }
}

void PageFlow::openGroup(int group)
{
    print(BandKind::GroupHeader, group);
    // Set after printing, so that a page that breaks for this header repeats the outer groups'
    // headers but not this one as well. closeGroup likewise lowers it after the footer, which may
    // still need the repeated headers.
    m_openGroups = group + 1;
    if (m_rows.isGroupOn(group))
        std::ranges::for_each(m_bands, &BandComposer::forgetRepeats);
}

void PageFlow::closeGroup(int group)
{
    print(BandKind::GroupFooter, group);
    m_openGroups = group;
}

void PageFlow::leaveRow(bool newPage)
{
    // Without a body on the page there is nothing to end, so two requests in a row give no empty
    // page.
    if (m_hasBody && (newPage || m_wantsNewPage))
        endPage(PageEnd::Asked);
}

void PageFlow::finish()
{
    // A report that printed nothing still gets one page.
    if (!m_page && m_store.pageCount() == 0)
        beginPage();
    if (m_page)
        endPage(PageEnd::Last);
}

void PageFlow::place(BandComposer& composer)
{
    const ReportBand& band = composer.band();
    leaveRow(band.pageBefore);
    m_wantsNewPage = false;
    if (!placeBeside(composer)) {
        makeReadyFor(band.kind);
        BandStrip strip = composer.compose();
        // A band taller than a fresh page has to be cut anyway, so it starts here if over a
        // quarter is left. With 240 fresh, a band of 300 starts when 100 is left, but moves to a
        // new page when 50 is.
        const bool needsCutting = strip.height > m_freshRoom && room() > m_freshRoom / 4;
        if (m_hasBody && !needsCutting && strip.height + followingHeight(band) > room() + lengthTolerance) {
            endPage(PageEnd::Full);
            makeReadyFor(band.kind);
            // Composed again, because ending the page changed the page number, the page totals and
            // the repeated values.
            strip = composer.compose();
        }
        if (band.bottom)
            m_y = std::max(m_y, m_bodyBottom - strip.height);
        m_labelsTop = m_y;
        placeAcrossPages(std::move(strip), band.kind);
        m_labelsInRow = band.kind == BandKind::Detail ? 1 : 0;
    }
    m_hasBody = true;
    m_wantsNewPage = band.pageAfter;
}

bool PageFlow::placeBeside(BandComposer& composer)
{
    const ReportPageSetup& page = m_definition.page;
    if (composer.band().kind != BandKind::Detail || m_labelsInRow == 0 || m_labelsInRow >= page.across)
        return false;
    const double rowBottom = std::exchange(m_y, m_labelsTop);
    // With labels 60 wide and a gap of 3, the second stands at 63 and the third at 126. The row
    // then ends below its tallest label.
    put(composer.compose(), m_labelsInRow++ * (page.labelWidth() + page.gap));
    m_y = std::max(m_y, rowBottom);
    return true;
}

void PageFlow::placeAcrossPages(BandStrip strip, BandKind kind)
{
    while (strip.height > room() + lengthTolerance) {
        // A fresh page would have no more room than this one, so going on would add pages without
        // end.
        if (!m_hasBody && room() < leastRoom)
            throw ReportError(
                reportText("Rapport %1: kop en voet laten geen plaats op de bladzijde").arg(m_definition.name));
        put(strip.takeTop(room()));
        // Just blank space is left over, which needs no new page.
        if (strip.marks.empty())
            return;
        endPage(PageEnd::Full);
        makeReadyFor(kind);
    }
    put(std::move(strip));
}

double PageFlow::followingHeight(const ReportBand& band) const
{
    if (band.kind != BandKind::GroupHeader)
        return 0;
    double height = 0;
    for (const BandComposer& composer : m_bands) {
        const ReportBand& later = composer.band();
        // Skips the band itself and those before it, by their order in the definition's array.
        if (&later <= &band)
            continue;
        height += later.height;
        if (later.kind != BandKind::GroupHeader)
            break;
    }
    // Headers that cannot fit on a fresh page together with what follows ask for nothing extra, as
    // a new page would not help.
    return height + band.height < m_freshRoom ? height : 0;
}

void PageFlow::makeReadyFor(BandKind kind)
{
    if (!m_page)
        beginPage();
    // The column header waits for the first band that is not a title, and the flag is set before
    // printing so that it comes once per page.
    if (kind == BandKind::Title || std::exchange(m_hasColumnHeader, true))
        return;
    const double top = m_y;
    printFixed(BandKind::ColumnHeader);
    for (BandComposer& composer : m_bands) {
        const ReportBand& band = composer.band();
        if (band.kind == BandKind::GroupHeader && band.repeat && band.group < m_openGroups)
            printFixed(composer, BandKind::ColumnHeader);
    }
    // Takes off just these headers, not a title above them, so that m_freshRoom describes a page
    // without a title.
    m_freshRoom -= m_y - top;
}

void PageFlow::beginPage()
{
    const ReportPageSetup& setup = m_definition.page;
    m_page = ReportPage{setup.paper(), m_lastWasFull};
    m_rows.publish("page", m_store.pageCount() + 1);
    m_y = setup.top;
    for (BandComposer& composer : m_letterhead)
        printFixed(composer, BandKind::PageHeader);
    // The body starts below the letterhead's bands or its reserved height, whichever reaches
    // lower.
    m_y = std::max(m_y, setup.top + setup.letterhead);
    printFixed(BandKind::PageHeader);
    m_freshRoom = room();
}

void PageFlow::endPage(PageEnd reason)
{
    // Published before the footer prints, so that the footer can use it. The page totals are reset
    // after the footer for the same reason.
    m_rows.publish("last", reason == PageEnd::Last);
    m_y = m_bodyBottom;
    printFixed(BandKind::PageFooter);
    m_store.add(*std::exchange(m_page, {}));
    m_rows.resetPageTotals();
    std::ranges::for_each(m_bands, &BandComposer::forgetRepeats);
    m_lastWasFull = reason == PageEnd::Full;
    m_hasColumnHeader = m_hasBody = m_wantsNewPage = false;
    m_labelsInRow = 0;
}

void PageFlow::printFixed(BandKind kind)
{
    for (BandComposer& composer : m_bands) {
        if (composer.band().kind == kind)
            printFixed(composer, kind);
    }
}

void PageFlow::printFixed(BandComposer& composer, BandKind as)
{
    composer.forEachTime([&] {
        BandStrip strip = composer.compose();
        // Marks take the given kind instead of the band's own, so a letterhead's title counts as
        // page header.
        for (PageMark& mark : strip.marks)
            mark.band = as;
        put(std::move(strip));
    });
}

void PageFlow::put(BandStrip strip, double x)
{
    for (PageMark& mark : strip.marks) {
        mark.x += float(m_definition.page.left + x);
        mark.y += float(m_y);
        m_page->marks.push_back(std::move(mark));
    }
    m_y += strip.height;
}

} // namespace quendral
