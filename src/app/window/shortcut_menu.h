#pragma once

#include <QString>

class QPoint;
class QWidget;

namespace quendral {

/// The owners in table `menu` that are no user: of the catalogue of commands, and of the list that all users share.
inline constexpr auto catalogueOwner = "*SYSTEEM";
inline constexpr auto sharedOwner = "*ALLUSERS";

/// Answers a right click on the desk with the shared and the user's own short cuts. After the space bar it opens the
/// definition of the user's list instead, and after "A" that of the shared one.
void showshortcutmenu(QWidget& desk, const QPoint& at, const QString& lastKey);

} // namespace quendral
