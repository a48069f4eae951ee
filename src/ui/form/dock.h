#pragma once

#include <QSize>

class QMdiArea;

namespace quendral {

class tmqform;

/// The main window's dock for what must stay in sight beside the forms, such as the windows of the bridges. Forms
/// cannot cover it, and in it the windows lie one above the other without title bars.

/// Where the forms that are kept in the dock are shown; null puts them among the others.
void setDockHost(QMdiArea* host);
/// Whether there is a dock for them.
bool hasDock();
/// The room in the dock.
QSize roomInDock();
/// Makes a form go to the dock when it opens. Call it before it is shown.
void keepInDock(tmqform& form);
bool isKeptInDock(const tmqform& form);

} // namespace quendral
