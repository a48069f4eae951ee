/*
 * Describes the settings of report items, bands, groups, columns and pages as lists of
 * ReportOption, each with one function that reads a setting as text and one that stores a text in
 * it. Small builders such as number(), flag() and text() make an option for one field;
 * optionsOf(), argumentsOf() and statementsOf() collect them for an object. The functions hold
 * references to the fields, so a list is valid only while its object stays in place: build it
 * again after sortBands(), removeGroup() or anything else that moves vector elements. A text that
 * is refused raises before its field changes.
 */
#include "platform/report/definition/options.h"

#include "platform/base/text.h"
#include "platform/report/definition/text_template.h"

#include <QColor>

namespace quendral {
namespace {

using Kind = ReportOption::Kind;
// In millimetres for lengths, and the upper limit of every number whose range names no other.
constexpr double longestLength = 2000;

// Filled in by position: {10} is 10 to 2000 without an unset value, {3, 200, 0} is 3 to 200 with 0
// standing for a blank text, and {} is 0 to 2000.
struct Range {
    double least = 0;
    double most = longestLength;
    /// The value that stands for "left to the report".
    std::optional<double> unset;
};

// Both limits are allowed values. The unset value may lie outside them: with {3, 200, 0} a blank
// text gives 0, while a typed "0" is refused.
double numberIn(const QString& text, const Range& range)
{
    if (range.unset && isBlank(text))
        return *range.unset;
    const auto number = Decimal::parse(text);
    // The text is filled in last, because each arg() replaces the lowest marker left: a "%1" typed
    // by the user would otherwise be taken for one.
    if (!number || number->toDouble() < range.least || number->toDouble() > range.most)
        throw ReportError(reportText("%3 is geen getal van %1 tot %2").arg(range.least).arg(range.most).arg(text));
    return number->toDouble();
}

// Keeps two decimals, so 12.3456 is shown as 12.35, and storing that text again stores 12.35.
QString numberText(double number)
{
    return Decimal::fromDouble(number).rounded(2).toString();
}

// Works for double and int fields alike. For an int the cast drops the fraction, after the range
// was checked: "2.5" for `across` stores 2.
template <typename Number>
ReportOption number(const char* keyword, const QString& caption, Number& value, Range range = {})
{
    // Without an unset value the optional is empty and equals no number, so the value is always
    // shown.
    return {keyword, caption, Kind::Number,
            [&value, range] { return value == range.unset ? QString() : numberText(value); },
            [&value, range](const QString& text) { value = static_cast<Number>(numberIn(text, range)); }};
}

// One side of a rectangle, read and written through QRectF's own member functions, as a side has
// no field that a reference could point to. The default range refuses negative values.
ReportOption side(const QString& caption, QRectF& rect, qreal (QRectF::*get)() const, void (QRectF::*set)(qreal))
{
    return {{},
            caption,
            Kind::Number,
            [&rect, get] { return numberText((rect.*get)()); },
            [&rect, set](const QString& text) { (rect.*set)(numberIn(text, {})); }};
}

// Reads as its own keyword when on and as an empty text when off. Any text that is not empty
// switches it on, so "0" does too.
ReportOption flag(const char* keyword, const QString& caption, bool& value)
{
    return {keyword, caption, Kind::Flag, [&value, keyword] { return value ? QString(keyword) : QString(); },
            [&value](const QString& text) { value = !text.isEmpty(); }};
}

// Stores the text as it was given. The kind decides which check comes first, and Kind::Text has
// none.
ReportOption text(const char* keyword, const QString& caption, QString& value, Kind kind)
{
    const auto set = [&value, kind](const QString& text) {
        // The parsed result is not kept; the call serves only as a check of the text.
        if (kind == Kind::Expression)
            Expression::parse(text);
        else if (kind == Kind::Template)
            TextTemplate::parse(text);
        else if (kind == Kind::Colour && !text.isEmpty() && !QColor::isValidColorName(text))
            throw ReportError(reportText("%1 is geen kleur").arg(text));
        value = text;
    };
    return {keyword, caption, kind, [&value] { return value; }, set};
}

// Links keywords to an enum by position, so the choices must follow the order of the enumerators,
// which must count from 0 without gaps. In alignment(), "centre" stands at position 2, the value
// of ReportAlign::Centre. Adding or moving an enumerator means changing its list as well.
template <typename Enum>
ReportOption choice(const QString& caption, Enum& value, std::vector<ReportOption::Choice> choices)
{
    const auto set = [&value, choices](const QString& keyword) {
        value = Enum(std::ranges::find(choices, keyword, &ReportOption::Choice::keyword) - choices.begin());
    };
    // Both functions keep their own copy of the choices, since the parameter is gone by the time
    // they are called.
    return {{}, caption, Kind::Choice, [&value, choices] { return choices[size_t(value)].keyword; }, set, choices};
}

/// A number, or a name whose value gives the number when the item prints.
ReportOption decimals(ReportNumberFormat& format)
{
    // A blank text gives -1, which stands for the decimals of the field.
    constexpr Range range{0, 8, -1};
    const auto get = [&format] {
        // A name goes before a number, as it does in ReportNumberFormat.
        return !format.decimalsFrom.isEmpty() ? format.decimalsFrom
               : format.decimals < 0          ? QString()
                                              : numberText(format.decimals);
    };
    const auto set = [&format, range](const QString& text) {
        const QString value = text.trimmed();
        // Only a text that is a single name is kept as one. The test for a digit comes first, so
        // that a plain number such as "2" skips the expression parser.
        if (!value.isEmpty() && !value[0].isDigit() && Expression::parse(value).soleName()) {
            format.decimalsFrom = value;
            // Each way of setting resets the other, so a name and a number are never both in
            // force.
            format.decimals = -1;
            return;
        }
        // Comes before the name is cleared: when the number is refused, the format keeps what it
        // had.
        format.decimals = int(numberIn(value, range));
        format.decimalsFrom.clear();
    };
    return {"decimals", reportText("Decimalen"), Kind::Number, get, set};
}

ReportOption condition(QString& when)
{
    return text("when", reportText("Afdrukken als"), when, Kind::Expression);
}

ReportOption alignment(ReportAlign& align)
{
    return choice(reportText("Uitlijning"), align,
                  {{"", reportText("Automatisch")},
                   {"left", reportText("Links")},
                   {"centre", reportText("Gecentreerd")},
                   {"right", reportText("Rechts")}});
}

// Joins two lists in the order given. The first is taken by value, so the caller's list does not
// change.
ReportOptionList operator+(ReportOptionList first, const ReportOptionList& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

ReportOptionList textOptions(ReportItem& item)
{
    return {alignment(item.align),
            text("font", reportText("Lettertype"), item.style.font, Kind::Text),
            number("size", reportText("Lettergrootte"), item.style.size, {3, 200, 0}),
            decimals(item.format),
            flag("bold", reportText("Vet"), item.style.bold),
            flag("italic", reportText("Cursief"), item.style.italic),
            flag("underline", reportText("Onderstreept"), item.style.underline),
            flag("nozero", reportText("Nul weglaten"), item.format.noZero),
            flag("ungrouped", reportText("Geen duizendtallen"), item.format.ungrouped),
            flag("compact", reportText("Lege regels weglaten"), item.compact),
            flag("once", reportText("Herhaling weglaten"), item.once)};
}

} // namespace

// The kind of the item decides which options it gets, so build the list again when the kind
// changes. All functions refer to the item that is passed in, not to a copy.
ReportOptionList optionsOf(ReportItem& item)
{
    const auto when = condition(item.when);
    const auto colour = text("colour", reportText("Kleur"), item.style.colour, Kind::Colour);
    const auto fill = text("fill", reportText("Achtergrond"), item.style.fill, Kind::Colour);
    const auto pen = number("pen", reportText("Lijndikte"), item.style.pen, {0, 20});
    const auto grow = flag("grow", reportText("Meegroeien"), item.grow);
    switch (item.kind) {
    case ReportItemKind::Text: return ReportOptionList{when, colour, fill} + textOptions(item) + ReportOptionList{grow};
    case ReportItemKind::Line: return {when, colour, pen, grow};
    case ReportItemKind::Box: return {when, colour, fill, pen, grow};
    // A picture or barcode leaves the switch for the return below, with a condition and an
    // alignment but no colour, pen or growth.
    case ReportItemKind::Picture:
    case ReportItemKind::Barcode: break;
    }
    return {when, alignment(item.align)};
}

ReportOptionList optionsOf(ReportBand& band)
{
    ReportOptionList options{condition(band.when),
                             text("over", reportText("Voor elke rij van"), band.over, Kind::Text)};
    // These three kinds stop here, without the options for page breaks or for sinking to the foot
    // of the page.
    if (band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader || band.kind == BandKind::PageFooter)
        return options;
    // Only a group's header can be repeated, and this option comes before the ones that other
    // bands share with it.
    if (band.kind == BandKind::GroupHeader)
        options.push_back(flag("repeat", reportText("Op elke bladzijde herhalen"), band.repeat));
    return options + ReportOptionList{flag("pagebefore", reportText("Nieuwe bladzijde ervoor"), band.pageBefore),
                                      flag("pageafter", reportText("Nieuwe bladzijde erna"), band.pageAfter),
                                      flag("bottom", reportText("Onderaan de bladzijde"), band.bottom)};
}

// The last three are settings for plain lists and have no caption.
ReportOptionList optionsOf(ReportGroup& group)
{
    return {text("when", reportText("Groeperen als"), group.when, Kind::Expression),
            flag("newpage", reportText("Elke groep op een nieuwe bladzijde"), group.newPage),
            text("footer", {}, group.footer, Kind::Template), flag("count", {}, group.count),
            flag("nototal", {}, group.noTotal)};
}

// A column has all options of its cell, chosen by the cell's kind, followed by its own. A blank
// width gives 0; otherwise it is 1 to 2000.
ReportOptionList optionsOf(ReportColumn& column)
{
    return optionsOf(column.cell) + ReportOptionList{number("width", {}, column.width, {1, longestLength, 0}),
                                                     flag("sum", {}, column.sum), flag("clip", {}, column.clip),
                                                     text("total", {}, column.total, Kind::Expression)};
}

// Unlike the size of an item, the size here has no unset value: ReportDefinition::completed()
// falls back on the page, and the page has nothing behind it.
ReportOptionList optionsOf(ReportPageSetup& page)
{
    return {number("width", reportText("Papierbreedte"), page.width, {10}),
            number("height", reportText("Papierhoogte"), page.height, {10}),
            choice(reportText("Afdrukstand"), page.orientation,
                   {{"", reportText("Automatisch")},
                    {"portrait", reportText("Staand")},
                    {"landscape", reportText("Liggend")}}),
            number("left", reportText("Marge links"), page.left),
            number("top", reportText("Marge boven"), page.top),
            number("right", reportText("Marge rechts"), page.right),
            number("bottom", reportText("Marge onder"), page.bottom),
            text("font", reportText("Lettertype"), page.font, Kind::Text),
            number("size", reportText("Lettergrootte"), page.size, {3, 200}),
            number("letterhead", reportText("Ruimte briefhoofd"), page.letterhead),
            number("across", reportText("Etiketten naast elkaar"), page.across, {1, 50}),
            number("gap", reportText("Tussenruimte"), page.gap)};
}

ReportOptionList argumentsOf(ReportItem& item)
{
    // Left and top use the move functions, which keep width and height. setLeft() and setTop()
    // would hold the opposite edge in place and so resize the item.
    ReportOptionList arguments{side(reportText("Links"), item.rect, &QRectF::x, &QRectF::moveLeft),
                               side(reportText("Boven"), item.rect, &QRectF::y, &QRectF::moveTop),
                               side(reportText("Breedte"), item.rect, &QRectF::width, &QRectF::setWidth),
                               side(reportText("Hoogte"), item.rect, &QRectF::height, &QRectF::setHeight)};
    // A line or box prints no content, so it has only the four measures.
    if (item.kind != ReportItemKind::Line && item.kind != ReportItemKind::Box)
        arguments.push_back(text("", reportText("Inhoud"), item.content, Kind::Template));
    return arguments;
}

// A band has its height as sole argument, from 0 to 2000 mm.
ReportOptionList argumentsOf(ReportBand& band)
{
    return {number("", reportText("Hoogte"), band.height)};
}

ReportOptionList argumentsOf(ReportGroup& group)
{
    return {text("", reportText("Groeperen op"), group.key, Kind::Expression)};
}

// The title and selection are texts with expressions in them, while the condition on the detail
// rows is one whole expression; each is checked accordingly.
ReportOptionList statementsOf(ReportDefinition& definition)
{
    return {text("title", reportText("Titel"), definition.title, Kind::Template),
            text("selection", reportText("Selectie"), definition.selection, Kind::Template),
            text("detail", reportText("Detail als"), definition.detailWhen, Kind::Expression)};
}

// Runs in the order of ReportItemKind, so an entry's position equals its enum value; keep the two
// in step.
std::vector<ReportOption::Choice> itemKindNames()
{
    return {{"text", reportText("Tekst")},
            {"line", reportText("Lijn")},
            {"box", reportText("Kader")},
            {"picture", reportText("Afbeelding")},
            {"barcode", reportText("Streepjescode")}};
}

// Follows BandKind in the same way: "detail" is at position 4, the value of BandKind::Detail.
std::vector<ReportOption::Choice> bandKindNames()
{
    return {{"pageheader", reportText("Bladkop")},    {"title", reportText("Titel")},
            {"columnheader", reportText("Kolomkop")}, {"groupheader", reportText("Groepskop")},
            {"detail", reportText("Detail")},         {"groupfooter", reportText("Groepsvoet")},
            {"summary", reportText("Slotband")},      {"pagefooter", reportText("Bladvoet")}};
}

} // namespace quendral
