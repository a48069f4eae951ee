#pragma once

#include <QString>

#include <vector>

class QPoint;
class QWidget;

namespace quendral {

/// The owners in table `menu` that are no user: of the catalogue of commands, and of the list that all users share.
inline constexpr auto catalogueOwner = "*SYSTEEM";
inline constexpr auto sharedOwner = "*ALLUSERS";

struct Menu;

/// The catalogue rows of an owner's list, in the order of that list.
std::vector<Menu> shortCutsOf(const QString& owner);

/// Answers a right click on the desk with the shared and the user's own short cuts. After the space bar it opens the
/// definition of the user's list instead, and after "A" that of the shared one.
void showshortcutmenu(QWidget& desk, const QPoint& at, const QString& lastKey);

} // namespace quendral
