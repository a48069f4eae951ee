/*
 * Runs a report from its definition to its stored pages. layOutReport adapts a copy of the
 * definition to the options, publishes the headings, turns a list into bands and adds the
 * letterhead, and then lets PageFlow print the title, the rows and the summary. printRows drives
 * the groups and the detail bands, while ReportRows holds the current row that they share.
 */
#include "platform/report/layout/layout.h"

#include "platform/report/layout/house_style.h"
#include "platform/report/layout/page_flow.h"
#include "platform/report/pages/page_store.h"

namespace quendral {
namespace {

/// The definition with what this run asks of it, but for the letterhead's bands.
ReportDefinition forThisRun(ReportDefinition definition, const ReportOptions& options)
{
    if (options.paper) {
        definition.page.width = options.paper->width();
        definition.page.height = options.paper->height();
    }
    definition.page.orientation = options.orientation.value_or(definition.page.orientation);
    if (options.letterhead) {
        const auto& names = options.letterhead->variables;
        definition.variables.insert(definition.variables.begin(), names.begin(), names.end());
    }
    return definition;
}

/// Adds the letterhead's bands, fitted to the report's width, and gives how many of them now stand in front.
size_t addLetterhead(ReportDefinition& definition, const ReportDefinition& letterhead)
{
    // A letterhead 160 wide on a report 190 wide stretches by 1.1875, so an item at 40 moves to
    // 47.5. Heights stay as they are.
    const double stretch = definition.page.bodyWidth() / letterhead.page.bodyWidth();
    size_t inFront = 0;
    for (ReportBand band : letterhead.bands) {
        for (ReportItem& item : band.items) {
            item.rect = QTransform::fromScale(stretch, 1).mapRect(item.rect);
            // Style gaps are filled from the letterhead here, since its items are about to become
            // part of the report's definition.
            item.style = letterhead.completed(item.style);
        }
        // Footers go to the back and are not counted, so PageFlow treats them like the report's
        // own. Headers and titles go to the front in their own order, and other kinds are dropped.
        if (band.kind == BandKind::PageFooter)
            definition.bands.push_back(band);
        else if (band.kind == BandKind::PageHeader || band.kind == BandKind::Title)
            definition.bands.insert(definition.bands.begin() + std::ptrdiff_t(inFront++), band);
    }
    return inFront;
}

/// False when it was cancelled.
bool printRows(const std::vector<ReportGroup>& groups, ReportRows& rows, PageFlow& flow, ReadingPace pace)
{
    const int groupCount = int(groups.size());
    for (int firstNew = 0; pace.step();) {
        for (int group = firstNew; group < groupCount; ++group)
            flow.openGroup(group);
        rows.beginDetail();
        flow.print(BandKind::Detail);
        rows.endDetail();

        // Gives the outermost group that ends with this row, or nothing after the last row. With
        // three groups and an ending of 1, groups 2 and 1 close, innermost first, and 1 and 2 open
        // again on the next row. After the last row they all close.
        const std::optional<int> ending = rows.lookAhead();
        firstNew = ending.value_or(0);
        bool newPage = false;
        for (int group = groupCount - 1; group >= firstNew; --group) {
            flow.closeGroup(group);
            newPage |= groups[group].newPage && rows.isGroupOn(group);
        }
        if (!ending)
            return true;
        flow.leaveRow(newPage);
        rows.advance(firstNew);
    }
    return false;
}

} // namespace

std::optional<ReportDocument> layOutReport(const ReportDefinition& given, const ReportData& data,
                                           const ReportOptions& options)
{
    ReportDefinition definition = forThisRun(given, options);
    ReportRows rows(definition, data, options);
    const auto heading = [&](const QString& name, const QString& ofData, const QString& content) {
        // A text that comes with the data wins; the definition's template is filled in when there
        // is none.
        const QString text = ofData.isEmpty() ? PrintedText(content, {}, rows, options.translator).text() : ofData;
        rows.publish(name, text);
        return text;
    };
    const QString title = heading("title", data.title, definition.title);
    heading("selection", data.selection, definition.selection);
    applyHouseStyle(definition, rows, options.translator, ListConditions::Decide);
    // Has to follow the house style, which would otherwise take the letterhead's page header for
    // the report's own and leave out the list's. The page may also have been turned by then, which
    // changes the stretch.
    const size_t letterheadBands = options.letterhead ? addLetterhead(definition, *options.letterhead) : 0;

    const auto store = std::make_shared<PageStore>();
    PageFlow flow(definition, letterheadBands, rows, *store, options.translator);
    flow.print(BandKind::Title);
    const ReadingPace pace(options.progress, [&] { return data.quickCount(); });
    // Without rows the title and the summary still print.
    if (rows.hasRows() && !printRows(definition.groups, rows, flow, pace))
        return std::nullopt;
    flow.print(BandKind::Summary);
    flow.finish();
    return ReportDocument(!title.isEmpty() ? title : !data.name.isEmpty() ? data.name : definition.name, store);
}

} // namespace quendral
