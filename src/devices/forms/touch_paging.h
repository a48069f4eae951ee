#pragma once

#include "devices/forms/touch_grid.h"

#include <QList>
#include <QSize>

#include <optional>

namespace quendral {

/// The tags of the command keys of the touch pages.
namespace TouchCommand {
inline const QString previousPage = "\\<";
inline const QString nextPage = "\\>";
inline const QString leave = "\\*";
} // namespace TouchCommand

/// The choices of a touch page, spread over pages of a grid, and the page of them that is shown.
class TouchPaging {
public:
    void add(TouchKey choice) { tButtons.append(std::move(choice)); }
    int buttoncount() const { return static_cast<int>(tButtons.size()); }

    /// The grid of choices on a page; at least one of each.
    void arrange(int columns, int rows);
    int buttoncolumns() const { return m_columns; }
    int buttonrows() const { return m_rows; }

    /// One page when there is nothing to choose.
    int buttonpages() const;
    /// From 1.
    int buttoncurrentpage() const { return m_current; }
    bool hasPrevious() const { return m_current > 1; }
    bool hasNext() const { return m_current < buttonpages(); }
    /// The choices of the page shown, row by row.
    QList<TouchKey> shown() const;
    /// How many of them.
    int buttoncountpage() const { return static_cast<int>(shown().size()); }

    /// What a key does: a page command turns the page and keeps it open (nothing); leaving ends it with nothing
    /// chosen (empty); a choice ends it with its code. Other commands do nothing.
    std::optional<QString> press(const QString& tag);

private:
    void turnTo(int page);

    QList<TouchKey> tButtons;
    int m_columns = 1;
    int m_rows = 1;
    int m_current = 1;
};

/// How a touch page of the main window lays out its buttons: the grid of choices, the room that a heading takes
/// above it, and the size of the page with its command row.
struct TouchPageLayout {
    int columns = 0;
    int rows = 0;
    int offset = 0;
    QSize page;
};

/// For buttons of `button` size in a main window of `window` size, with or without a heading. Never fewer than one
/// row and three columns, which the command row needs.
TouchPageLayout touchPageLayout(QSize window, QSize button, bool withHeading);

} // namespace quendral
