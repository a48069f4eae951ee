#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace quendral {

class DockHost;
class tmqform;

/// The main window's dock for what must stay in sight beside the forms, such as the windows of the bridges. Forms
/// cannot cover it, and in it the windows lie one above the other without title bars.

/// Where the forms that are kept in the dock are shown; null puts them among the others.
void setDockHost(DockHost* host);
/// Whether there is a dock for them.
bool hasDock();
/// The room in the dock.
QSize roomInDock();
/// How many columns of `width` the dock may take: as many as leave the forms at least the room that they have beside
/// one column on the smallest screen that the program is made for, 1366 pixels wide. Further windows go below the
/// last column, and the dock scrolls.
int columnsInDock(int width);
/// Moves the windows of the dock that lie below `place`, in its column, down by `shift` pixels (up where it is
/// negative): a window at `place` that grew or shrank by that much keeps clear of them.
void shiftBelowInDock(const QRect& place, int shift);
/// Makes a form go to the dock when it opens. Call it before it is shown.
void keepInDock(tmqform& form);
bool isKeptInDock(const tmqform& form);
/// Makes a form open at `place` in the dock or on the desk, rather than where the program would put it, such as the
/// next place on the stack of the devices' windows. Call it before it is shown.
void openAt(tmqform& form, QPoint place);
/// The same, with the place worked out as the form is shown, once it has been measured for that: `place` may ask the
/// form's size hint without measuring it again.
void openAt(tmqform& form, std::function<QPoint()> place);

} // namespace quendral
