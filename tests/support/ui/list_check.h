#pragma once

#include <QStringList>

class QTableView;

namespace quendral {

/// What a list shows of its columns only in part, as the program paints it: a heading that its column or the arrow of
/// the order beside it cuts, and a value of the rows in view of which the column shows fewer than the first 14
/// characters (fewer than all of a shorter one). A list may scroll sideways inside its window: its columns may run on
/// past its edge.
QStringList cutInList(const QTableView& table);

} // namespace quendral
