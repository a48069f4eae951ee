/*
 * Finds what a name in an expression stands for, and runs functions for it. read asks fieldOf, the
 * variables, the resolver and the registered objects in turn, and the first that knows the name
 * answers. call passes the scope to a function, or remembers the result of a lookup once
 * cacheLookups has been called. Names to look up must be in lower case already, as aliases,
 * variables and objects are stored so and compared exactly.
 */
#include "platform/expr/scope.h"

#include "platform/base/text.h"
#include "platform/db/record.h"
#include "platform/expr/functions.h"

namespace quendral {
namespace {

QHash<QString, ObjectReader>& objects()
{
    static QHash<QString, ObjectReader> all;
    return all;
}

} // namespace

Scope& Scope::setRecord(const Record& record)
{
    m_record = &record;
    return *this;
}

Scope& Scope::addRecord(const QString& alias, const Record& record)
{
    const QString name = alias.toLower();
    // An alias added again moves to the end, which matters for a name without qualifier: fieldOf
    // takes the first record that has it.
    std::erase_if(m_others, [&](const auto& other) { return other.first == name; });
    m_others.emplace_back(name, &record);
    return *this;
}

Scope& Scope::setVariable(const QString& name, Value value)
{
    m_variables.insert(name.toLower(), std::move(value));
    return *this;
}

Scope& Scope::setResolver(Resolver resolver)
{
    m_resolver = std::move(resolver);
    return *this;
}

Scope& Scope::cacheLookups()
{
    // Starts empty; copies made of this scope from here on share it.
    m_lookups = std::make_shared<Lookups>();
    return *this;
}

std::optional<Value> Scope::read(const Name& name) const
{
    if (const auto [record, field] = fieldOf(name); field)
        return record->getPadded(*field);
    // A variable that holds null is still found, unlike an unknown name.
    if (name.qualifier.isEmpty() && m_variables.contains(name.member))
        return m_variables.value(name.member);
    if (auto value = m_resolver ? m_resolver(name) : std::nullopt)
        return value;
    const auto object = objects().constFind(name.qualifier);
    return object == objects().cend() ? std::nullopt : (*object)(name.member);
}

std::pair<const Record*, const Field*> Scope::fieldOf(const Name& name) const
{
    if (const Field* field = m_record ? fieldNamed(m_record->table(), name) : nullptr)
        return {m_record, field};
    // Stops short of the other records: a variable hides their fields, and read then finds it.
    if (name.qualifier.isEmpty() && m_variables.contains(name.member))
        return {};
    for (const auto& [alias, record] : m_others) {
        if (!name.qualifier.isEmpty() && name.qualifier != alias)
            continue;
        if (const Field* field = record->table().findField(name.member))
            return {record, field};
    }
    return {};
}

Value Scope::call(const Function& function, std::vector<Value> arguments) const
{
    // A result may be remembered if it follows from the arguments alone. With readsRowBelow 2, a
    // call with one argument gets the scope and runs each time.
    if (!m_lookups || function.kind != FunctionKind::Lookup || arguments.size() < function.readsRowBelow)
        return function.body(Arguments(arguments, this));

    // A lookup by each row's own code never repeats, and must not fill the memory.
    constexpr size_t mostRemembered = 20'000;
    Lookups::key_type call{&function, std::move(arguments)};
    if (const auto known = m_lookups->find(call); known != m_lookups->end())
        return known->second;
    // No scope is passed, as the result will serve other rows too.
    const Value result = function.body(Arguments(call.second));
    if (m_lookups->size() >= mostRemembered)
        m_lookups->clear();
    m_lookups->emplace(std::move(call), result);
    return result;
}

const Field* fieldNamed(const Table& table, const Name& name)
{
    const bool ofTable = name.qualifier.isEmpty() || sameName(name.qualifier, table.name());
    return ofTable ? table.findField(name.member) : nullptr;
}

void registerObject(const QString& name, ObjectReader reader)
{
    objects().insert(name.toLower(), std::move(reader));
}

bool isRegisteredObject(const QString& name)
{
    return objects().contains(name);
}

QStringList registeredObjects()
{
    return objects().keys();
}

} // namespace quendral
