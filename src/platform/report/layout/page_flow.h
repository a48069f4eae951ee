#pragma once

#include "platform/report/layout/band_composer.h"

#include <deque>

namespace quendral {

/// Puts bands one below the other, and begins and ends pages with their headers and footers.
class PageFlow {
public:
    /// The first `letterheadBands` bands of the definition are the letterhead's. All must outlive it.
    PageFlow(const ReportDefinition& definition, size_t letterheadBands, ReportRows& rows, PageStore& store,
             const ReportTranslator& translator);

    /// Prints the bands of a kind, for the row that the report stands on.
    void print(BandKind kind, int group = 0);
    void openGroup(int group);
    void closeGroup(int group);
    /// Called before the report leaves its row, so that the footer of a page that ends here still sees that row.
    void leaveRow(bool newPage);
    void finish();

private:
    enum class PageEnd { Asked, Full, Last };

    void place(BandComposer& composer);
    bool placeBeside(BandComposer& composer);
    void placeAcrossPages(BandStrip strip, BandKind kind);
    void makeReadyFor(BandKind kind);
    void beginPage();
    void endPage(PageEnd reason);
    /// Prints a band of the page's own, for which there is no other page.
    void printFixed(BandComposer& composer, BandKind as);
    void printFixed(BandKind kind);
    void put(BandStrip strip, double x = 0);
    /// What has to follow a band on its page: a group's header is never the last thing on it.
    double followingHeight(const ReportBand& band) const;
    double room() const { return m_bodyBottom - m_y; }

    const ReportDefinition& m_definition;
    ReportRows& m_rows;
    PageStore& m_store;
    std::deque<BandComposer> m_letterhead, m_bands;
    double m_bodyBottom;

    std::optional<ReportPage> m_page;
    double m_y = 0;
    double m_freshRoom = 0; ///< What a page has below its headers.
    bool m_hasColumnHeader = false;
    bool m_hasBody = false;
    bool m_wantsNewPage = false;
    bool m_lastWasFull = false;
    int m_openGroups = 0;
    int m_labelsInRow = 0;
    double m_labelsTop = 0;
};

} // namespace quendral
