/*
 * Divides the choices of a touch page over pages, interprets key presses, and works out how many
 * buttons fit in a window. The current page is kept between 1 and the last.
 */
#include "devices/forms/touch_paging.h"

#include <algorithm>

namespace quendral {
namespace {

constexpr int spacing = 15;
constexpr int headingRoom = 45;

} // namespace

void TouchPaging::arrange(int columns, int rows)
{
    m_columns = std::max(1, columns);
    m_rows = std::max(1, rows);
    // A larger grid can leave fewer pages, so the current one is clamped again.
    turnTo(m_current);
}

int TouchPaging::buttonpages() const
{
    const int perPage = m_columns * m_rows;
    // Rounds up: 13 choices at 12 a page give 24 / 12 = 2.
    return std::max(1, (buttoncount() + perPage - 1) / perPage);
}

QList<TouchKey> TouchPaging::shown() const
{
    const int perPage = m_columns * m_rows;
    return tButtons.mid((m_current - 1) * perPage, perPage);
}

std::optional<QString> TouchPaging::press(const QString& tag)
{
    if (tag == TouchCommand::previousPage || tag == TouchCommand::nextPage) {
        turnTo(m_current + (tag == TouchCommand::nextPage ? 1 : -1));
        return std::nullopt;
    }
    if (tag == TouchCommand::leave)
        return QString();
    if (tag.startsWith(u'\\'))
        return std::nullopt;
    return tag;
}

void TouchPaging::turnTo(int page)
{
    m_current = std::clamp(page, 1, buttonpages());
}

TouchPageLayout touchPageLayout(QSize window, QSize button, bool withHeading)
{
    TouchPageLayout layout;
    layout.offset = withHeading ? headingRoom : 0;
    const int width = static_cast<int>(0.9 * window.width());
    const int height = static_cast<int>(0.75 * window.height());
    // A window of 1000 by 800 with buttons of 150 by 80 and a heading gives 900 / 165 = 5 columns,
    // 600 / 140 - 1 = 3 rows and a page of 840 by 440.
    layout.columns = std::max(3, width / (button.width() + spacing));
    // The heading's room counts in every row, as it always has on these pages.
    layout.rows = std::max(1, height / (button.height() + spacing + layout.offset) - 1);
    layout.page = QSize(spacing + layout.columns * (button.width() + spacing),
                        layout.offset + spacing + (layout.rows + 1) * (button.height() + spacing));
    return layout;
}

} // namespace quendral
