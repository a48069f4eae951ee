/*
 * Sees the program's key presses through a filter on the application object and runs the action
 * bound to a key, reporting its errors.
 */
#include "app/window/hot_keys.h"

#include "lib/interaction/errors.h"
#include "ui/form/keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quendral {

HotKeys::HotKeys()
{
    QCoreApplication::instance()->installEventFilter(this);
}

void HotKeys::bind(const QString& key, Action action)
{
    m_keys.emplace_back(QKeySequence(key)[0], [action = std::move(action)] { reportingErrors(action); });
}

bool HotKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A window gets each key once, before any of its widgets.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    m_lastKey = typedText(key);
    // A held key is remembered but does not repeat its action. True keeps the key from the
    // widgets.
    return !key.isAutoRepeat() && runKeyAction(m_keys, key);
}

} // namespace quendral
