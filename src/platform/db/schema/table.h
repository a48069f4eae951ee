#pragma once

#include "platform/db/schema/index.h"

#include <QHash>

#include <array>
#include <optional>
#include <string>

namespace quendral {

class Database;

/// What must hold for every row that is written.
struct TableRule {
    Condition condition;
    QString message;
};

/// Forbids deleting a row while a live row of `table` has its values: their field first, then ours.
struct Restriction {
    QString table;
    std::vector<std::pair<QString, const Field*>> links;
};

/// A field that holds the code of a record of another table, as a form's key input takes it: the record is sought by
/// the lookup of `table`. An import refuses a code that names none, and fills `description` with what it describes.
struct Reference {
    const Field* field = nullptr;
    /// With `by`: the table for a value that `choices` do not hold, empty when such a value names nothing.
    QString table;
    /// The field whose value says which table the code is of, as a weighing's kind says where its product is; null
    /// when the code is always of `table`.
    const Field* by = nullptr;
    std::vector<std::pair<Value, QString>> choices = {};
    /// Null when nothing takes the description.
    const Field* description = nullptr;

    /// The table that a record whose `by` holds `choice` names, or empty.
    QString tableFor(const Value& choice) const
    {
        for (const auto& [value, named] : choices) {
            if (value == choice)
                return named;
        }
        return table;
    }
    /// Every table that it can name.
    QStringList tables() const
    {
        QStringList all;
        for (const auto& choice : choices)
            all << choice.second;
        if (!table.isEmpty())
            all << table;
        return all;
    }
};

/// How a table's codes are looked up, as its `lookup` line declares it; `Lookup` (lookup.h) is made of it. The forms
/// are named as the declaration writes them.
struct DeclaredLookup {
    /// Empty for the table's own lookup (`Klpx::lookup`); else the name of a further one (`F_hfpx::creditnote_lookup`).
    QString name;
    std::size_t index = 0; ///< Among the table's indexes.
    const Field* description = nullptr;
    QString search, form, filter, quick, counter;
    bool padded = false;
};

/// The description of a table: of a declared one (`Weeg::staticTable()`) or of a MemoryTable. Names are case-blind.
class Table : public std::enable_shared_from_this<Table> {
public:
    /// `offsets` are those of a struct's members; without them the table lays the fields out itself.
    Table(QString name, QString description, std::vector<Field> fields, const std::vector<int>& offsets = {});
    /// Another table for the same struct, as yet without indexes and rules.
    Table(QString name, QString description, const Table& like);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    const QString& name() const { return m_name; }
    /// The name in quotes, as each statement on the table writes it.
    const std::string& quotedName() const { return m_quotedName; }
    const QString& description() const { return m_description; }
    /// What its users call it, in Dutch: "Klanten"; empty when the declaration gives no name.
    const QString& caption() const { return m_caption; }

    const std::vector<Field>& fields() const;
    /// Null when there is none.
    const Field* findField(const QString& name) const;
    /// Raises DbError when there is none.
    const Field& field(const QString& name) const;
    /// The field itself when it is one of this table, or else its namesake here.
    const Field& own(const Field& field) const;
    const Field* fieldAt(std::ptrdiff_t offset) const;
    /// The fields that tell when a row was created, updated and deleted, and by whom: `created`, `created_user`,
    /// `updated`, `updated_user`, `deleted` and `deleted_user`, in that order. Null where the table lacks one.
    const std::array<const Field*, 6>& auditFields() const;
    /// Whether a record of one can hold a row of the other.
    bool isLike(const Table& other) const { return m_layout == other.m_layout; }

    const std::vector<Index>& indexes() const { return m_indexes; }
    const Index* findIndex(const QString& name) const;
    const Index& index(const QString& name) const;
    const Index* primaryIndex() const;

    /// Null when the table declares no lookup.
    const DeclaredLookup* declaredLookup() const { return m_lookup ? &*m_lookup : nullptr; }
    /// The further lookups, each on one of its indexes and with a name of its own.
    const std::vector<DeclaredLookup>& namedLookups() const { return m_namedLookups; }
    /// Null when it declares none of that name.
    const DeclaredLookup* namedLookup(const QString& name) const;

    const std::vector<TableRule>& rules() const { return m_rules; }
    const std::vector<Restriction>& restrictions() const { return m_restrictions; }
    /// The fields that name records of other tables, in the order declared.
    const std::vector<Reference>& references() const { return m_references; }

    /// Where the rows are: in the open dossier, unless it is a MemoryTable.
    Database& database() const;
    /// Differs from the last time whenever this process may have changed a row, or has opened another dossier.
    /// It costs nothing, so a cache can ask at each use. It does not see other workstations.
    quint64 changeCount() const;

    // For those who build a table.
    void add(Index index);
    void add(TableRule rule) { m_rules.push_back(std::move(rule)); }
    void add(Restriction restriction) { m_restrictions.push_back(std::move(restriction)); }
    void add(Reference reference) { m_references.push_back(std::move(reference)); }
    void declare(DeclaredLookup lookup);
    void setCaption(QString caption) { m_caption = std::move(caption); }
    void keepIn(std::shared_ptr<Database> home) { m_home = std::move(home); }

    // For the inside of this module.
    struct Layout;
    const Layout& layout() const { return *m_layout; }
    /// Keeps an in-memory table alive; free for a declared one.
    std::shared_ptr<const Table> share() const;
    /// Row 0 stands for any row.
    void noteChange(qint64 rowId) const;
    static void noteOtherDatabase();
    /// Whether a row other than this one changed since changeCount() was `count`.
    bool changedBesides(qint64 rowId, quint64 count) const;

private:
    QString m_name;
    std::string m_quotedName;
    QString m_description;
    QString m_caption;
    std::shared_ptr<const Layout> m_layout;
    std::vector<Index> m_indexes;
    std::vector<TableRule> m_rules;
    std::vector<Restriction> m_restrictions;
    std::vector<Reference> m_references;
    std::optional<DeclaredLookup> m_lookup;
    std::vector<DeclaredLookup> m_namedLookups;
    std::shared_ptr<Database> m_home;
    mutable quint64 m_changes = 0;
    mutable qint64 m_lastChangedRow = 0;
    mutable quint64 m_countBeforeThatRow = 0;
};

} // namespace quendral
