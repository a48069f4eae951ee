#pragma once

#include "platform/db/schema/table.h"

namespace quendral {

/// A .table file and what it declares.
struct Declared {
    QString text;
    std::unique_ptr<Table> table;
    const Table* like = nullptr;
};

/// The C++ of one table. `prefix` is the folder by which its header is included.
QString headerText(const Declared& declared, const QString& prefix);
QString sourceText(const Declared& declared, const QString& prefix);

/// The C++ of the function that lists the tables, which must be sorted by name.
QString schemaHeaderText(const QString& prefix);
QString schemaSourceText(const std::vector<const Table*>& tables, const QString& prefix, int version);

} // namespace quendral
