#pragma once

#include <QString>

#include <span>
#include <vector>

namespace quendral {

class Table;

/// All tables of a database; see schemaTables(). A description is built when it is first asked for.
struct Schema {
    struct Entry {
        const char* name;
        const Table& (*table)();
    };

    int version = 0;        ///< Of the program, so that an older one recognises a dossier that it must leave alone.
    const char* stamp = ""; ///< A digest of all that is stored of the declarations.
    std::span<const Entry> entries; ///< Sorted by name.

    std::vector<const Table*> tables() const;
    /// Case-blind; null when there is none.
    const Table* find(const QString& name) const;
    /// Raises DbError when there is none.
    const Table& table(const QString& name) const;
};

} // namespace quendral
