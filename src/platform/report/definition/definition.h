#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QStringList>

#include <vector>

// What a definition file says (docs/reports.md). Lengths are millimetres and letter sizes are points. Conditions and
// keys are the texts of expressions; contents and headings are texts with {expressions} in them.

namespace quendral {

/// Automatic puts numbers at the right and all else at the left.
enum class ReportAlign : quint8 { Automatic, Left, Centre, Right };

/// How an item looks. An empty font and a size of 0 are the page's.
struct ReportStyle {
    QString font;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString colour; ///< "#rrggbb" or a name; empty is black.
    QString fill;
    double pen = 0.2; ///< The thickness of a line or of a box's edge.

    bool operator==(const ReportStyle&) const = default;
};

/// How a number is written.
struct ReportNumberFormat {
    int decimals = -1; ///< Below 0: those of the field.
    /// A name whose value gives the decimals when it prints, such as those of a document's currency; it takes the
    /// place of `decimals`.
    QString decimalsFrom;
    bool noZero = false;
    bool ungrouped = false;

    bool operator==(const ReportNumberFormat&) const = default;
};

enum class ReportItemKind : quint8 { Text, Line, Box, Picture, Barcode };

/// One thing in a band, placed from the band's top left corner.
struct ReportItem {
    ReportItemKind kind = ReportItemKind::Text;
    QRectF rect;
    QString content;
    QString when;
    ReportStyle style;
    ReportAlign align = ReportAlign::Automatic;
    ReportNumberFormat format;
    bool grow = false;    ///< A text takes the lines it needs; a line or box grows with its band.
    bool compact = false; ///< Empty lines are left out.
    bool once = false;    ///< A text that is the same as in the row before is left out.

    bool operator==(const ReportItem&) const = default;
};

/// In the order in which they come on a page.
enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 5;
    int group = 0; ///< For a group's header or footer: which, from 0 for the outermost.
    QString when;
    QString over; ///< The alias of related rows; the band prints once for each.
    bool pageBefore = false;
    bool pageAfter = false;
    bool repeat = false; ///< A group's header comes again on each page.
    bool bottom = false; ///< It sinks to the foot of the page.
    std::vector<ReportItem> items;

    bool isOfGroup() const { return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter; }
    bool operator==(const ReportBand&) const = default;
};

/// A run of rows with the same key.
struct ReportGroup {
    QString key;
    QString when; ///< Asked once, at the start.
    bool newPage = false;
    // For a plain list:
    QString heading;
    QString footer;
    bool count = false;
    bool noTotal = false;

    bool operator==(const ReportGroup&) const = default;
};

/// A column of a plain list. What it does not say comes from its field.
struct ReportColumn {
    ReportItem cell; ///< Its condition is asked once, at the start.
    QString caption;
    double width = 0;
    bool sum = false;
    QString total; ///< An expression for the lines with totals, other than the sum.
    bool clip = false;

    bool operator==(const ReportColumn&) const = default;
};

/// Automatic is portrait, except for a plain list that needs more width.
enum class PageOrientation { Automatic, Portrait, Landscape };

struct ReportPageSetup {
    double width = 210; ///< Of the paper held upright.
    double height = 297;
    PageOrientation orientation = PageOrientation::Automatic;
    double left = 12, top = 12, right = 12, bottom = 10;
    QString font = "Liberation Sans";
    double size = 9;
    double letterhead = 0; ///< Kept free at the top of each page, whether a letterhead is printed or not.
    int across = 1;        ///< Labels side by side,
    double gap = 0;        ///< and the space between them.

    QSizeF paper() const;
    /// Between the margins.
    double bodyWidth() const { return paper().width() - left - right; }
    double labelWidth() const { return (bodyWidth() - gap * (across - 1)) / across; }
    bool operator==(const ReportPageSetup&) const = default;
};

/// A named expression.
struct ReportVariable {
    QString name;
    QString expression;

    bool operator==(const ReportVariable&) const = default;
};

struct ReportDefinition {
    QString name;
    QStringList folders; ///< Where its pictures are looked for.
    QString title;
    QString selection;
    QString detailWhen; ///< Asked once, at the start: whether the rows themselves are printed.
    ReportPageSetup page;
    std::vector<ReportVariable> variables;
    std::vector<ReportGroup> groups;
    std::vector<ReportBand> bands;
    // For a plain list, which gets its bands from the house style:
    bool isList = false;
    bool noTotal = false;
    std::vector<ReportColumn> columns;

    /// Puts the bands in the order in which they come on a page.
    void sortBands();
    /// With its bands.
    void removeGroup(int group);
    /// The style with the page's font and size where it has none.
    ReportStyle completed(ReportStyle style) const;

    bool operator==(const ReportDefinition&) const = default;
};

} // namespace quendral
