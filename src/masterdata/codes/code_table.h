#pragma once

#include "ui/search/column_search.h"

namespace quendral {

/// A small table of codes. Its lookup names its form, its search, and the counter if one hands out the codes.
struct CodeTable {
    QString caption;
    const Lookup& lookup;
    /// Plain fields, under their declared captions.
    std::vector<Operand> fields;
    /// What follows them and needs more than a plain field.
    Layout (*more)(ControlFactory&, Record&) = nullptr;
    QString (*controledata)(const Record&) = nullptr;
    /// The fields stand on a page "Algemeen", in front of one for the dossier's options.
    bool hasPages = false;
};

/// Registers the data form of each.
void registerCodeTables(const std::vector<CodeTable>& tables);

} // namespace quendral
