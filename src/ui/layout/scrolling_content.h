#pragma once

#include <QScrollArea>

class QLayoutItem;

namespace quendral {

/// The part of a form's window between its toolbar and its row of buttons, put in when the window cannot be as large
/// as its contents need: they scroll, and the toolbar and the buttons stay in sight. A form that fits has none, and
/// looks as it always did.
class ScrollingContent final : public QScrollArea {
public:
    /// Marks an item of a window's layout as one that stays in sight.
    static void markKept(QLayoutItem& item);
    /// Moves what the window's layout holds, but for its marked items at the top and at the bottom, into a scrolling
    /// part, which asks no more than the window's `room` leaves it. False when it has nothing that could scroll, or
    /// scrolls already.
    static bool wrap(QWidget& window, QSize room);
    /// Lets the scrolling part of a window ask up to what a larger `room` leaves it, as if the window had opened
    /// there. True when it scrolls and the room grew.
    static bool growRoom(QWidget& window, QSize room);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    ScrollingContent(QWidget* content, QSize room);
    /// Scrolls as little as brings a widget of the contents into sight.
    void bringIntoSight(QWidget& child);

    /// What the window's room is more than the part's own: its margins, its toolbar and its buttons.
    QSize roomAround() const;
    bool scrolls() const;

    QSize m_room;
    QSize m_given;
};

} // namespace quendral
