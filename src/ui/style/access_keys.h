#pragma once

#include <QList>

class QAction;

namespace quendral {

/// Gives each entry that one menu shows an access key that no other entry there has: the one that its text marks when
/// that is free, else a free letter that begins a word, else any free letter or digit of it, else a number in front.
/// Call it again when other entries are shown.
void giveAccessKeys(const QList<QAction*>& entries);

} // namespace quendral
