#pragma once

#include "ui/form/hooks.h"

#include <vector>

class QKeyEvent;

namespace quendral {

/// Whether it is that key with just those modifiers, on the numeric pad or not.
bool isKey(const QKeyEvent& key, QKeyCombination wanted);
/// Return or Enter without modifiers.
bool isEnter(const QKeyEvent& key);
/// Up or Down without modifiers.
bool isUpOrDown(const QKeyEvent& key);
/// The printable text that the key types; empty for any other key.
QString typedText(const QKeyEvent& key);
/// Runs the action that belongs to the key; false when none does.
bool runKeyAction(const std::vector<std::pair<QKeyCombination, Action>>& actions, const QKeyEvent& key);

} // namespace quendral
