/*
 * Splits a mark's text into its printed lines, at soft and hard breaks alike, and gives their
 * spacing.
 */
#include "platform/report/pages/page.h"

#include "platform/base/text.h"
#include "platform/report/pages/text_metrics.h"

namespace quendral {

QStringList PageMark::lines() const
{
    QStringList all = QString(text).replace(softBreak, '\n').split('\n');
    std::ranges::transform(all, all.begin(), trimRight);
    return all;
}

double PageMark::lineHeight() const
{
    // The unscaled size, so a shrunk text keeps its style's spacing.
    return lineHeightFor(style->size);
}

} // namespace quendral
