#pragma once

#include "platform/base/form_ref.h"
#include "platform/db/record.h"
#include "platform/db/schema/schema.h"

#include <optional>

namespace quendral {

/// The index in which a table's codes are sought, such as `Klpx::code`. Its last segment is the code; any before it
/// are the group that stands in front of the code.
class KeyIndex {
public:
    KeyIndex(const Index& index) : m_index(&index) {}
    template <class T>
    KeyIndex(IndexOf<T> index) : m_index(&*index)
    {
    }

    const Index& operator*() const { return *m_index; }
    const Index* operator->() const { return m_index; }
    const Table& table() const { return *m_index->table; }
    const Field& codeField() const { return *m_index->segments.back().field; }

    std::optional<Row> find(const QString& code, const QString& group = {}) const;
    QString codeOf(const Record& row) const;
    QString groupOf(const Record& row) const;
    /// The rows of a group; all rows when the group is empty or the table has none.
    Condition inGroup(const QString& group) const;

private:
    std::vector<Value> groupValues(const QString& group) const;

    const Index* m_index;
};

/// A field that may be left out of a declaration.
struct OptionalField {
    OptionalField() = default;
    OptionalField(const Field* field) : field(field) {}
    template <class T, class Member>
    OptionalField(Member T::*member) : field(&fieldOf(member))
    {
    }

    const Field* field = nullptr;
};

/// How the codes of a table are entered, looked up and maintained. A table declares it once, on the `lookup` line of
/// its .table file, and the generated struct has it as `Klpx::lookup`. The forms are named, as they live further down;
/// without its search form the generic search opens, and any other one is not offered.
struct Lookup {
    KeyIndex mainindex;
    /// The description that is shown beside a code.
    OptionalField updatefield = {};
    /// The search form (opzoeken: to look up), the data form and the filter form.
    FormRef opzform = {};
    FormRef dataform = {};
    FormRef filtform = {};
    /// The quick search, for a typed text that is no code.
    FormRef nulllead_searchform = {};
    /// The counter from which new codes are drawn (bestand: file).
    QString bestandscode = {};
    /// A typed number is padded with zeros to the width of the code.
    bool nulllead = false;

    const Table& table() const { return mainindex.table(); }
    /// Empty without a description field.
    QString descriptionOf(const Record& row) const;
};

/// A lookup as a table's struct holds it, such as `Klpx::lookup`. It is made when it is first used, since making it
/// reads the table's declaration, and the program should not read a hundred of them before it can start.
class DeclaredLookupOf {
public:
    using Made = const Lookup& (*)();
    /// The names of the forms on the declaration's line, which a module registers its forms under without reading it.
    struct Forms {
        FormRef opzform;
        FormRef dataform;
        FormRef filtform;
    };
    constexpr DeclaredLookupOf(Made made, Forms forms) : m_made(made), m_forms(forms) {}

    operator const Lookup&() const { return m_made(); }
    const Lookup& operator*() const { return m_made(); }
    const Lookup* operator->() const { return &m_made(); }

    /// As the lookup's own, without making it.
    FormRef opzform() const { return m_forms.opzform; }
    FormRef dataform() const { return m_forms.dataform; }
    FormRef filtform() const { return m_forms.filtform; }

private:
    Made m_made;
    Forms m_forms;
};

/// The declared lookup of a table, or else a plain one on its primary or first index.
Lookup lookupFor(const Table& table);
/// A further lookup that the table declares under that name; raises when it declares none.
Lookup lookupFor(const Table& table, const QString& name);

/// The lookups that the tables of a schema declare, named ones included, in the order of the tables' names.
std::vector<Lookup> declaredLookups(const Schema& schema);

} // namespace quendral
