#pragma once

#include <QMdiArea>

#include <functional>

namespace quendral {

/// The area of the main window where forms and station windows lie. Its background bears the workstation's picture and
/// colour, and what the tag readers have read.
class Desk final : public QMdiArea {
public:
    Desk();

    /// Applies `sysvar.__screen_picture` and `sysvar.__screen_backcolor`.
    void screen_bitmap();

    /// A right click on the background, at that place on the screen.
    std::function<void(QPoint)> rightClicked;
    /// Called once.
    std::function<void()> firstPainted;

private:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QPixmap m_picture;
};

} // namespace quendral
