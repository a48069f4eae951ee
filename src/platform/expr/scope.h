#pragma once

#include "platform/base/value.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quendral {

class Record;
class Table;
struct Field;
struct Function;

/// `qualifier.member`, or `member` alone; in lower case.
struct Name {
    QString qualifier;
    QString member;

    QString toString() const { return qualifier.isEmpty() ? member : qualifier + u'.' + member; }
};

/// What the names in an expression stand for. A name without qualifier is a field of the main record, else a variable,
/// else a field of another record; after that the resolver and the registered objects are asked. Records are referred
/// to, not copied, so one scope serves all the rows that pass through them. Text fields read padded to their width.
class Scope {
public:
    using Resolver = std::function<std::optional<Value>(const Name&)>;

    Scope() = default;
    Scope(const Record& record) { setRecord(record); }

    /// The main record: `field`, `.field` and `table.field`.
    Scope& setRecord(const Record& record);
    /// Another record, read as `alias.field`. It replaces an earlier one of that alias.
    Scope& addRecord(const QString& alias, const Record& record);
    Scope& setVariable(const QString& name, Value value);
    Scope& setResolver(Resolver resolver);
    /// From here on, functions that look something up do so once for each set of arguments: for the run of a list.
    Scope& cacheLookups();

    /// Nothing when the name is unknown.
    std::optional<Value> read(const Name& name) const;
    /// The record and the field that a name stands for; both null when it is no field.
    std::pair<const Record*, const Field*> fieldOf(const Name& name) const;
    Value call(const Function& function, std::vector<Value> arguments) const;

private:
    using Lookups = std::map<std::pair<const Function*, std::vector<Value>>, Value>;

    const Record* m_record = nullptr;
    std::vector<std::pair<QString, const Record*>> m_others;
    QHash<QString, Value> m_variables;
    Resolver m_resolver;
    std::shared_ptr<Lookups> m_lookups;
};

/// The field that `field` or `table.field` names in a table, or null.
const Field* fieldNamed(const Table& table, const Name& name);

/// Makes `name.member` readable in every expression, as `appl` and `sysvar` are. The reader gets the member in lower
/// case and returns nothing for one it lacks. With an empty name it is asked for names without a qualifier.
using ObjectReader = std::function<std::optional<Value>(const QString& member)>;
void registerObject(const QString& name, ObjectReader reader);

/// Whether an object of that name, in lower case, is registered.
bool isRegisteredObject(const QString& name);
/// Their names, in lower case.
QStringList registeredObjects();

} // namespace quendral
