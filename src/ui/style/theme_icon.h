#pragma once

#include <QIcon>

#include <functional>
#include <future>

namespace quendral {

class DrawingStore;

/// The icon of that name in the current icon theme, drawn as Qt's own theme icons draw it, but found and read faster:
/// it looks only in the folders that fit the size asked for, and reads each picture once. Where it cannot be sure to
/// pick the same picture as Qt (a bitmap, a size that no folder has, a scaled screen), it hands over to Qt's icon.
QIcon fastThemeIcon(const QString& name);

enum class AlsoDisabled { No, Yes };

/// Finds and reads these icons at these sizes on a worker, for fastThemeIcon() to draw them at once; done when the
/// result is. Qt's own choice of theme must be made first. A picture that a start before had is taken from the user's
/// store of them (DrawingStore::ofUser()), which keeps those read anew. With `alsoDisabled`, the worker draws them
/// disabled as well, as the application's style and palette draw them now; the style must outlive the worker, and the
/// icons draw anew where either has changed by the time they are shown.
std::shared_future<void> readThemeIconsAhead(const QList<std::pair<QString, int>>& icons,
                                             AlsoDisabled alsoDisabled = AlsoDisabled::No);
/// The same, for icons that the worker learns from `icons` first, which may wait for another worker.
std::shared_future<void> readThemeIconsAhead(std::function<QList<std::pair<QString, int>>()> icons,
                                             AlsoDisabled alsoDisabled = AlsoDisabled::No);
/// Waits for every worker that readThemeIconsAhead() began: they make pixmaps and draw with the application's style,
/// so the application must not end before them.
void finishReadingThemeIconsAhead();

/// Draws `icon` at these square sizes, on whichever thread calls it, into an icon that hands those pictures out and
/// draws every other as `icon` does. For the sizes that it lists, a window system takes a window's icon at once.
QIcon drawnAhead(const QIcon& icon, const QList<int>& sides);
/// The same for the icon of a drawing's file, whose pictures are taken from `store` while the file is unchanged, and
/// kept there when drawn anew; the file itself is read only for a picture that the store lacks. The icon also hands
/// out pictures at the `unlisted` sizes, which it does not list as its own.
QIcon drawnAhead(const QString& drawing, const QList<int>& sides, DrawingStore& store, const QList<int>& unlisted = {});

/// Has Qt load its image plugins, which it asks about every bitmap before it reads one itself: the first bitmap then
/// costs no more than any other. It may run on any thread.
void loadImagePlugins();

} // namespace quendral
