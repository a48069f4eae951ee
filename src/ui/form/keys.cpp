/*
 * Compares key presses with wanted combinations, and on that basis picks the action that a key
 * runs.
 */
#include "ui/form/keys.h"

#include <QKeyEvent>

namespace quendral {

bool isKey(const QKeyEvent& key, QKeyCombination wanted)
{
    // The numeric pad's own modifier is masked out, or its Enter would never match a plain
    // `Key_Enter`.
    return key.key() == wanted.key() && (key.modifiers() & ~Qt::KeypadModifier) == wanted.keyboardModifiers();
}

bool isEnter(const QKeyEvent& key)
{
    return isKey(key, Qt::Key_Return) || isKey(key, Qt::Key_Enter);
}

bool isUpOrDown(const QKeyEvent& key)
{
    return isKey(key, Qt::Key_Up) || isKey(key, Qt::Key_Down);
}

QString typedText(const QKeyEvent& key)
{
    const bool isCommand = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return !isCommand && !key.text().isEmpty() && key.text().front().isPrint() ? key.text() : QString();
}

bool runKeyAction(const std::vector<std::pair<QKeyCombination, Action>>& actions, const QKeyEvent& key)
{
    // The last one given wins, so that a subclass can take a key over.
    for (auto entry = actions.rbegin(); entry != actions.rend(); ++entry) {
        if (isKey(key, entry->first)) {
            // Copied before it runs, since an action that adds a key to the same list could move
            // the stored one.
            const Action action = entry->second;
            action();
            return true;
        }
    }
    return false;
}

} // namespace quendral
