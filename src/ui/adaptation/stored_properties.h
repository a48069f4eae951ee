#pragma once

#include "schema/proper.h"
#include "ui/form/control.h"

#include <map>

namespace quendral {

/// The rows of table `proper` for a form and all its controls, read in one go.
class StoredRows {
public:
    explicit StoredRows(const QString& formPath);

    bool has(const QString& path) const { return m_rows.contains(path); }
    /// Gives each property that has a row the value in the column of its type.
    void apply(const QString& path, const std::vector<StoredProperty>& properties) const;

private:
    std::multimap<QString, Proper> m_rows;
};

/// Stores the value of a property of an object.
void WriteProp(const QString& path, const QString& property, const Value& value);

/// Removes all rows of that one object; for a form, its rights and sizes too.
void resetProperties(const QString& path);

} // namespace quendral
