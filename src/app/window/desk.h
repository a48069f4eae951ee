#pragma once

#include "ui/widgets/painted_aside.h"

#include <QImage>
#include <QMdiArea>

#include <functional>
#include <optional>

namespace quendral {

/// The area of the main window where forms and station windows lie. Its background bears the workstation's picture and
/// colour, and what the tag readers have read.
class Desk final : public QMdiArea {
public:
    Desk();

    /// Applies `sysvar.__screen_picture` and `sysvar.__screen_backcolor`.
    void screen_bitmap();
    /// Has a worker paint the names that the background shows, in the picture format of the window's, so that its first
    /// paint only puts them in place.
    void paintNamesAhead(QImage::Format format);

    /// A right click on the background, at that place on the screen.
    std::function<void(QPoint)> rightClicked;
    /// Called once.
    std::function<void()> firstPainted;

private:
    /// What the picture of the program's and the firm's names on the background's colour is painted for.
    struct Names {
        QString firm;
        QString font;
        QColor ink;
        QColor paper;
        QImage::Format format = QImage::Format_Invalid;
        qreal ratio = 1;
        int dpi = 0;

        bool operator==(const Names&) const = default;
    };
    /// What the names would be painted for now, in `format`.
    Names namesFor(QImage::Format format) const;
    /// Has the worker paint the names for `names`, in place of those asked before.
    void askNames(const Names& names);

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QPixmap m_picture;
    PaintedAside m_names;
    std::optional<Names> m_namesAsked;
};

} // namespace quendral
