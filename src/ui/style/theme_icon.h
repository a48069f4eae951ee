#pragma once

#include <QIcon>

namespace quendral {

/// The icon of that name in the current icon theme, drawn as Qt's own theme icons draw it, but found and read faster:
/// it looks only in the folders that fit the size asked for, and reads each picture once. Where it cannot be sure to
/// pick the same picture as Qt (a bitmap, a size that no folder has, a scaled screen), it hands over to Qt's icon.
QIcon fastThemeIcon(const QString& name);

/// Has Qt load its image plugins, which it asks about every bitmap before it reads one itself: the first bitmap then
/// costs no more than any other. It may run on any thread.
void loadImagePlugins();

} // namespace quendral
