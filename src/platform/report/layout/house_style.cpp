/*
 * Builds the bands of a plain list: a page header and footer where the definition has none,
 * captions, group headers and footers, detail rows and a summary. applyHouseStyle sifts columns
 * and groups, has the columns placed and hands them to ListBuilder, whose build appends the bands
 * in order. Its small helpers add items to the band begun last, so a band has to be begun before
 * its items. Columns, headings and footers that have gone into bands are cleared from the
 * definition.
 */
#include "platform/report/layout/house_style.h"

#include "platform/report/definition/text_template.h"
#include "platform/report/layout/column_widths.h"
#include "platform/report/pages/text_metrics.h"

namespace quendral {
namespace {

const QString accent = "#1f4e79";
const QString muted = "#56616d";
const QString tint = "#e6edf5";
const QString hairline = "#d5dae0";

// In millimetres.
constexpr double rowPadding = 0.55; ///< Above and below a row's text.
constexpr double leastLabelWidth = 32;

// When one side is empty the result is the other, and two empty sides stay empty. The brackets
// keep an OR within its own side: "a OR b" with "report.detail" becomes "(a OR b) AND
// (report.detail)".
QString both(const QString& first, const QString& second)
{
    return first.isEmpty() || second.isEmpty() ? first + second : '(' + first + ") AND (" + second + ')';
}

class ListBuilder {
public:
    ListBuilder(ReportDefinition& definition, ReportRows& rows, std::vector<PlacedColumn> columns)
        : m_definition(definition),
          m_rows(rows),
          m_columns(std::move(columns)),
          m_width(definition.page.bodyWidth()),
          m_size(definition.page.size),
          m_line(lineHeightFor(m_size))
    {
        // A summed column without a total of its own gets one by name: a cell that shows amount
        // gives sum.amount. This comes before build, because hasTotals and the captions look at
        // total.
        for (PlacedColumn& column : m_columns) {
            if (column.sum && column.total.isEmpty())
                column.total = "sum." + nameFor(column);
        }
    }

    std::vector<ReportBand> build(const std::vector<int>& groups)
    {
        if (lacks(BandKind::PageHeader))
            addPageHeader();
        if (lacks(BandKind::PageFooter))
            addPageFooter();
        // Without columns there is nothing to caption, group or total, so just the page header and
        // footer come back.
        if (m_columns.empty())
            return m_bands;
        addCaptions(!groups.empty());
        // The groups are indices into the definition, from the outermost inwards. The last one
        // that is on counts as the innermost, even when a deeper one was left out.
        for (int depth = 0; const int group : groups)
            addGroup(group, depth++, group == groups.back());
        addDetail();
        if (!m_definition.noTotal)
            addSummary();
        return m_bands;
    }

private:
    bool lacks(BandKind kind) const { return std::ranges::count(m_definition.bands, kind, &ReportBand::kind) == 0; }
    bool hasTotals() const
    {
        return std::ranges::any_of(m_columns, [](const PlacedColumn& column) { return !column.total.isEmpty(); });
    }

    /// Totals go by name, so a calculated column gets one.
    QString nameFor(const PlacedColumn& column)
    {
        const Expression value = *TextTemplate::parse(column.cell.content).sole();
        if (const auto name = value.soleName(); name && name->qualifier.isEmpty())
            return name->member;
        // A calculated or qualified value has no plain name to sum by, so it becomes a variable
        // numbered from 1: the third column gives kolom_3. The number comes from the column's
        // address, so it must be an element of m_columns. The rows were set up before this
        // variable existed and have to be told of it.
        const ReportVariable variable{QString("kolom_%1").arg(&column - m_columns.data() + 1), value.text()};
        m_definition.variables.push_back(variable);
        m_rows.declare(variable);
        return variable.name;
    }

    // The reference points into a vector, so it holds until the next band is begun. The same goes
    // for the items that add returns.
    ReportBand& band(BandKind kind, double height, const QString& when = {}, int group = 0)
    {
        return m_bands.emplace_back(ReportBand{kind, height, group, when});
    }
    ReportItem& add(ReportItem item) { return m_bands.back().items.emplace_back(std::move(item)); }
    ReportItem& text(double x, double y, double width, const QString& content, const ReportStyle& style)
    {
        // A style of size 0 stands for the report's own letter size, whose line height is m_line.
        const double height = style.size > 0 ? lineHeightFor(style.size) : m_line;
        return add({ReportItemKind::Text, {x, y, width, height}, content, {}, style});
    }
    /// A heading or a label from the left edge on, which takes the lines that it needs.
    void label(double y, double right, const QString& content, const ReportStyle& style)
    {
        text(cellPadding, y, right - 2 * cellPadding, content, style).grow = true;
    }
    void rule(double y, const QString& colour, double pen)
    {
        add({.kind = ReportItemKind::Line, .rect = {0, y, m_width, 0}, .style = {.colour = colour, .pen = pen}});
    }
    void shade(double y, double height)
    {
        add({.kind = ReportItemKind::Box,
             .rect = {0, y, m_width, height},
             .style = {.fill = tint, .pen = 0},
             .grow = true});
    }
    // Works on a copy, so callers can change the item without touching the column. A column at 40
    // that is 25 wide puts its text at 41 with a width of 23; a very narrow one still gets 1 mm.
    ReportItem& cell(const PlacedColumn& column, double y)
    {
        ReportItem& item = add(column.cell);
        item.rect = {column.left + cellPadding, y, std::max(column.width - 2 * cellPadding, 1.0), m_line};
        return item;
    }

    void addPageHeader()
    {
        const double dateWidth = 35;
        band(BandKind::PageHeader, 12.5);
        text(0, 0, m_width - dateWidth, "{report.firm}", {.size = 9, .bold = true, .colour = muted}).when =
            "NOT report.letterhead";
        text(m_width - dateWidth, 0, dateWidth, "{report.printed}", {.size = 8, .colour = muted}).align =
            ReportAlign::Right;
        text(0, 4.5, m_width, "{report.title}", {.size = 15, .bold = true, .colour = accent}).grow = true;
        band(BandKind::PageHeader, 5, "NOT EMPTY(report.selection)");
        text(0, 0, m_width, "{report.selection}", {.size = 8.5, .colour = muted}).grow = true;
    }

    void addPageFooter()
    {
        const ReportStyle small{.size = 8, .colour = muted};
        band(BandKind::PageFooter, 6.5);
        text(m_width - 60, 3, 60, "Blz. {report.page} / {report.pages}", small).align = ReportAlign::Right;
    }

    void addCaptions(bool isGrouped)
    {
        const double padding = 2 * rowPadding;
        const double height = m_line + 2 * padding;
        // The extra 0.3 makes room for the rule below the shaded box.
        band(BandKind::ColumnHeader, height + 0.3);
        shade(0, height);
        for (const PlacedColumn& column : m_columns) {
            ReportItem& caption = cell(column, padding);
            // Starts afresh from the cell and keeps its place, condition and alignment. In a
            // grouped list, a column without a total has nothing to show once the detail rows are
            // left out, so its caption then goes too.
            caption = {.rect = caption.rect,
                       .content = column.caption,
                       .when = both(caption.when, column.total.isEmpty() && isGrouped ? "report.detail" : ""),
                       .style = {.bold = true, .colour = accent},
                       .align = caption.align,
                       .grow = true};
        }
        rule(height, accent, 0.3);
    }

    void addDetail()
    {
        const double height = m_line + 2 * rowPadding;
        band(BandKind::Detail, height);
        for (const PlacedColumn& column : m_columns)
            cell(column, rowPadding).grow = !column.clip;
        rule(height, hairline, 0.1);
    }

    // The group's own heading goes first. Otherwise the key's value is shown, preceded by its
    // field's caption when the key is a single name with a captioned field behind it.
    QString headingOf(const ReportGroup& group) const
    {
        if (!group.heading.isEmpty())
            return group.heading;
        const auto name = Expression::parse(group.key).soleName();
        const Field* field = name ? m_rows.fieldBehind(*name) : nullptr;
        return (field && !field->caption.isEmpty() ? field->caption + ' ' : QString()) + templateOf(group.key);
    }

    void addGroup(int index, int depth, bool isInnermost)
    {
        ReportGroup& group = m_definition.groups[index];
        const QString heading = headingOf(group);
        const QString count = group.count ? " ({report.count})" : "";
        const bool withTotals = hasTotals() && !group.noTotal;
        // Without the rows, the innermost groups take their place.
        const QString asGroup = isInnermost ? "report.detail" : "";

        const double above = depth == 0 ? 2.8 : 1.4;
        const ReportStyle style{.size = depth == 0 ? m_size + 1 : 0, .bold = true, .colour = depth == 0 ? accent : ""};
        // The height allows for the larger letters at either depth. PageFlow prints a header with
        // repeat again on the next pages for as long as its group is open.
        band(BandKind::GroupHeader, above + lineHeightFor(m_size + 1) + 0.5, asGroup, index).repeat = true;
        label(above, m_width, heading, style);

        if (withTotals || group.count || !group.footer.isEmpty()) {
            // The height of 0 is provisional: addTotals sets the real one.
            band(BandKind::GroupFooter, 0, asGroup, index);
            rule(0, muted, depth == 0 ? 0.25 : 0.15);
            const QString opening = withTotals ? "Totaal: " : "";
            addTotals((group.footer.isEmpty() ? opening + heading : group.footer) + count, withTotals, true, 0.8, 1.2);
        }
        if (isInnermost) {
            // The counterpart of the two bands above, under the opposite condition: one line per
            // innermost group, as high as a detail row when the label fits beside the totals.
            band(BandKind::GroupFooter, 0, "NOT report.detail", index);
            rule(addTotals(heading + count, withTotals, false, rowPadding, rowPadding), hairline, 0.1);
        }
        // Heading, footer, count and noTotal now live in the bands, so the group keeps just what
        // the run itself still needs.
        group = {group.key, group.when, group.newPage};
    }

    void addSummary()
    {
        const double above = 2;
        band(BandKind::Summary, 0);
        // The box must be the band's first item: it lies behind the text, and its bottom is set
        // through items.front() once addTotals knows the height.
        shade(above, 0);
        rule(above, accent, 0.3);
        const double bottom = addTotals(hasTotals() ? "Totaal ({report.count})" : "Aantal: {report.count}", true, true,
                                        above + 2 * rowPadding, 2 * rowPadding);
        m_bands.back().items.front().rect.setBottom(bottom);
    }

    /// Fills the last band with a label and the totals, which go below it when there is no room beside it. Gives the
    /// band's height.
    double addTotals(const QString& content, bool withTotals, bool bold, double above, double below)
    {
        // Without totals this finds no column, and the label gets the full width.
        const auto first =
            std::ranges::find_if(m_columns, [&](auto& column) { return withTotals && !column.total.isEmpty(); });
        const double right = first == m_columns.end() ? m_width : first->left;
        // With the first total at 45 the label has 43 mm beside it. With the first total at 20 it
        // takes the full width, and the totals move down one line.
        const bool isBeside = right >= leastLabelWidth;
        label(above, isBeside ? right : m_width, content, {.bold = bold});
        const double y = isBeside ? above : above + m_line;
        for (auto column = first; column != m_columns.end(); ++column) {
            if (column->total.isEmpty())
                continue;
            ReportItem& total = cell(*column, y);
            total.content = templateOf(column->total);
            // A column that is bold by itself stays bold, also where the totals are not.
            total.style.bold |= bold;
            total.once = false;
        }
        return m_bands.back().height = y + m_line + below;
    }

    ReportDefinition& m_definition;
    ReportRows& m_rows;
    std::vector<PlacedColumn> m_columns;
    const double m_width, m_size, m_line;
    std::vector<ReportBand> m_bands;
};

} // namespace

void applyHouseStyle(ReportDefinition& definition, ReportRows& rows, const ReportTranslator& translator,
                     ListConditions conditions)
{
    // Clearing the flag makes a second call leave the definition alone.
    if (!std::exchange(definition.isList, false))
        return;
    const bool keepsAll = conditions == ListConditions::Keep;
    std::vector<ReportColumn> columns;
    for (ReportColumn& column : std::exchange(definition.columns, {})) {
        // When deciding, the condition is taken out as it is tested, so a column that stays
        // carries none into its cells and caption. When keeping, the test is skipped and the
        // condition stays.
        if (keepsAll || rows.holdsNow(std::exchange(column.cell.when, {})))
            columns.push_back(column);
    }
    std::vector<int> groups;
    for (int group = 0; group < std::ssize(definition.groups); ++group) {
        if (keepsAll || rows.isGroupOn(group))
            groups.push_back(group);
    }

    // The columns are placed before ListBuilder's constructor runs. That order matters, as placing
    // them may turn the page or shrink the letters, and the builder reads width and size from the
    // definition.
    const auto bands = ListBuilder(definition, rows, placeColumns(columns, definition, rows, translator)).build(groups);
    definition.bands.insert(definition.bands.begin(), bands.begin(), bands.end());
    definition.sortBands();
    definition.noTotal = false;
}

} // namespace quendral
