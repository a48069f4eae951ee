#pragma once

#include "platform/report/layout/printed_text.h"
#include "platform/report/layout/strip.h"
#include "platform/report/pages/text_metrics.h"

namespace quendral {

class PageStore;

/// Turns one band into marks, for whatever row the report stands on.
class BandComposer {
public:
    /// All must outlive it.
    BandComposer(const ReportBand& band, const ReportDefinition& definition, ReportRows& rows, PageStore& store,
                 const ReportTranslator& translator);

    const ReportBand& band() const { return m_band; }
    /// Calls `print` each time that the band is to print for this row: not, once, or for each related row.
    void forEachTime(const std::function<void()>& print);
    BandStrip compose();
    /// The next strip shows all its texts, also those that repeat the last one's.
    void forgetRepeats();

private:
    struct Item {
        const ReportItem& definition;
        const ReportStyle* style;
        Expression when;
        PrintedText content;
        TextMetrics metrics;
        /// What the last strip made of it.
        QString lastText;
        Value lastSource;
        const QImage* lastPicture = nullptr;
        double growth = 0, shift = 0;
    };

    /// These fill the mark in, and say whether there is anything to show.
    bool fill(Item& item, PageMark& mark);
    bool fillText(Item& item, PageMark& mark);
    bool fillPicture(Item& item, PageMark& mark);
    double shiftOf(const Item& item) const;

    const ReportBand& m_band;
    const QStringList& m_folders;
    ReportRows& m_rows;
    PageStore& m_store;
    Expression m_when;
    std::vector<Item> m_items; ///< From top to bottom.
};

} // namespace quendral
