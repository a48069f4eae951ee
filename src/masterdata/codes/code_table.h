#pragma once

#include "ui/search/column_search.h"

namespace quendral {

/// A field named by its member, found in the table's declaration only when the form is made.
struct MemberField {
    template <class T, class Member>
    MemberField(Member T::*member) : find([member] { return &fieldOf(member); })
    {
    }

    std::function<const Field*()> find;
};

/// A small table of codes. Its lookup names its form, its search, and the counter if one hands out the codes.
struct CodeTable {
    QString caption;
    DeclaredLookupOf lookup;
    /// Plain fields, under their declared captions.
    std::vector<MemberField> fields;
    /// What follows them and needs more than a plain field.
    Layout (*more)(ControlFactory&, Record&) = nullptr;
    QString (*controledata)(const Record&) = nullptr;
    /// The fields stand on a page "Algemeen", in front of one for the dossier's options.
    bool hasPages = false;
};

/// Registers the data form of each, under the name that its lookup declares; the table's declaration is read when the
/// form is first made.
void registerCodeTables(const std::vector<CodeTable>& tables);

} // namespace quendral
