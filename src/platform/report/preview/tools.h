#pragma once

#include <QKeySequence>

#include <functional>

class QAction;
class QToolBar;

namespace quendral {

/// Adds a button with an icon of the theme and a tool tip. What its action raises is reported.
QAction* addTool(QToolBar* bar, const QString& icon, const QString& text, std::function<void()> action,
                 const QKeySequence& key = {});

/// Shows the button's text beside its icon, or its icon alone.
void showToolText(QToolBar* bar, QAction* tool, bool shown = true);

/// Pushes the buttons that follow to the right.
QAction* addToolStretch(QToolBar* bar);

} // namespace quendral
