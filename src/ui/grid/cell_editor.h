#pragma once

#include "ui/grid/grid_column.h"

namespace quendral {

class tmqbrowse;

/// Edits a grid's cell in an ordinary control that is laid over it, so that a cell takes masks, dates, lists and
/// codes just as a field does. The control is bound to a copy of the value; the row only gets what was accepted.
class CellEditor {
public:
    explicit CellEditor(tmqbrowse& grid) : m_grid(grid) {}

    /// The control that is open, or null.
    Control* control() const { return m_open; }
    /// Opens on the grid's current cell.
    void open(const GridRow& row);
    /// Follows the cell when the grid has scrolled or changed size.
    void place();
    void close();

    /// Lets the control see a key; true when it has dealt with it.
    bool runKey(const QKeyEvent& key) { return m_open->runKey(key); }
    bool keepsKey(const QKeyEvent& key) const { return m_open->keepsKey(key); }

private:
    struct Slot {
        Value value;
        std::optional<Row> record; ///< In place of `value` for a field, so that its declaration reaches the control.
        Control* control = nullptr;
    };
    Control& makeControl(const GridColumn& column, const Binding& cell);

    tmqbrowse& m_grid;
    std::map<int, Slot> m_slots;
    Control* m_open = nullptr;
};

} // namespace quendral
