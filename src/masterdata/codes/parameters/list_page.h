#pragma once

#include "platform/db/cursor.h"
#include "platform/db/record.h"

#include <QStringList>

#include <functional>

namespace quendral {

/// The rows of a small code table, edited in place: a list that shows one field of each row, and the fields of the
/// chosen row, which are stored as soon as they are left. New rows get a code of six digits, the highest + 20.
/// It has no widgets; a page of a form shows it.
class ListPage {
public:
    struct Setup {
        const Table& table;
        const Field& code;
        /// What the list shows of each row.
        const Field& shown;
        /// The rows, in their stored order when empty.
        const Index* order = nullptr;
        /// The rows that belong to the page; all when empty.
        std::function<Condition()> rows = {};
        /// A new code is that of the last row + 20, not the highest.
        bool ordered = false;
        /// Presets the fields of a new row.
        std::function<void(Row&)> setkey = {};
    };

    explicit ListPage(Setup setup);

    /// The texts of the list, in the order of the rows.
    QStringList names() const;
    /// The position of the chosen row in the list, from 1; 0 without rows. A list shows it.
    int position = 0;
    /// The chosen row, or a blank one without rows. Controls are bound to it.
    Row& current() { return m_current; }
    bool isEmpty() const { return m_rows.empty(); }

    /// Reads the rows again, and keeps the chosen one (the first when it is gone).
    void requery();
    /// Makes the row at `position` the chosen one, after storing what was changed in the one before.
    void choose();
    /// Chooses the row whose field holds this value, if there is one.
    void chooseWhere(const Field& field, const Value& value);
    /// Writes what was changed in the chosen row.
    void store();
    /// Stores, adds a row with the next code at once, and chooses it.
    void add();
    /// Asks, and deletes the chosen row; the next one, or the last, is chosen then. False when nothing was deleted.
    /// A row that others refer to stays, and the failure is raised after the list is read again.
    bool remove();
    /// The code that `add` gives.
    QString nextCode() const;

private:
    void show(int index);

    Setup m_setup;
    std::vector<Row> m_rows;
    Row m_current;
};

} // namespace quendral
