/*
 * Makes the toolbar's parts: buttons that run their action through `guarded`, a switch between
 * text and icon, and a stretch that takes the spare width.
 */
#include "platform/report/preview/tools.h"

#include "platform/base/log.h"

#include <QToolBar>
#include <QToolButton>

namespace quendral {

QAction* addTool(QToolBar* bar, const QString& icon, const QString& text, std::function<void()> action,
                 const QKeySequence& key)
{
    QAction* tool = bar->addAction(QIcon::fromTheme(icon), text);
    tool->setObjectName(icon);
    tool->setShortcut(key);
    if (!key.isEmpty())
        tool->setToolTip(QString("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    // With the bar as context, the connection ends when the bar is destroyed.
    QObject::connect(tool, &QAction::triggered, bar, [action = std::move(action)] { guarded(action); });
    return tool;
}

void showToolText(QToolBar* bar, QAction* tool, bool shown)
{
    // The cast holds only for actions of addTool that are in this bar; a stretch has a plain
    // QWidget.
    static_cast<QToolButton*>(bar->widgetForAction(tool))
        ->setToolButtonStyle(shown ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

QAction* addToolStretch(QToolBar* bar)
{
    auto* stretch = new QWidget;
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return bar->addWidget(stretch);
}

} // namespace quendral
