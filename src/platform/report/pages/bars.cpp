/*
 * Turns a barcode's text into black rectangles. The text's symbols are looked up as digits, which
 * are summed with the quiet zones to find how many modules must fit in the mark, and the bars are
 * then laid out from left to right at that module width. The helper that places the bars also
 * serves the painter for lines of text.
 */
#include "platform/report/pages/bars.h"

#include "platform/base/code128.h"

namespace quendral {
namespace {

/// For each symbol of Code 128 the widths, in modules, of its bars and spaces in turn.
constexpr int patterns[]{212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212,
                         112232, 122132, 122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131,
                         311222, 321122, 321221, 312212, 322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321,
                         112313, 132113, 132311, 211313, 231113, 231311, 112133, 112331, 132131, 113123, 113321, 133121,
                         313121, 211331, 231131, 213113, 213311, 213131, 311123, 311321, 331121, 312113, 312311, 332111,
                         314111, 221411, 431111, 111224, 111422, 121124, 121421, 141122, 141221, 112214, 112412, 122114,
                         122411, 142112, 142211, 241211, 221114, 413111, 241112, 134111, 111242, 121142, 121241, 114212,
                         124112, 124211, 411212, 421112, 421211, 212141, 214121, 412121, 111143, 111341, 131141, 114113,
                         114311, 411113, 411311, 113141, 114131, 311141, 411131, 211412, 211214, 211232, 2331112};

constexpr int quietModules = 10;
constexpr double widestModule = 0.508;

} // namespace

double alignedLeft(const QRectF& within, double width, ReportAlign align)
{
    // In 50 mm that start at 10, something 30 wide begins at 30 when right, at 20 when centred and
    // otherwise at 10.
    const double spare = within.width() - width;
    return within.left() + (align == ReportAlign::Right ? spare : align == ReportAlign::Centre ? spare / 2 : 0);
}

std::vector<QRectF> barsOf(const PageMark& mark)
{
    QByteArray widths;
    for (const int symbol : code128Symbols(mark.text))
        widths += QByteArray::number(patterns[symbol]);
    int modules = 2 * quietModules;
    for (const char width : widths)
        modules += width - '0';

    // Bars shrink to fit a narrow mark but stop growing at the widest module: 77 modules in 40 mm
    // would give 0.519, so 0.508 is taken.
    const double module = std::min(widestModule, double(mark.width) / modules);
    double x = alignedLeft(mark.rect(), modules * module, mark.align) + quietModules * module;
    std::vector<QRectF> bars;
    for (qsizetype place = 0; place < widths.size(); ++place) {
        const double width = (widths[place] - '0') * module;
        // Even places are bars across symbols too, because six digits keep the parity. The pattern
        // of seven digits would turn it, so that symbol has to come last.
        if (place % 2 == 0)
            bars.emplace_back(x, mark.y, width, mark.height);
        x += width;
    }
    return bars;
}

} // namespace quendral
