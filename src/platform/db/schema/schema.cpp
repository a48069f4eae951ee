/*
 * Finds tables by name with a binary search over the schema's sorted entries, and calls an entry's
 * function only once its name has matched; `tables()` calls them all.
 */
#include "platform/db/schema/schema.h"

#include "platform/db/errors.h"

namespace quendral {

std::vector<const Table*> Schema::tables() const
{
    std::vector<const Table*> all;
    for (const Entry& entry : entries)
        all.push_back(&entry.table());
    return all;
}

const Table* Schema::find(const QString& name) const
{
    // Names compare byte by byte, so entries in lower case are found from any casing.
    const QByteArray wanted = name.toLower().toUtf8();
    const auto found = std::lower_bound(entries.begin(), entries.end(), wanted,
                                        [](const Entry& entry, const QByteArray& other) { return entry.name < other; });
    return found != entries.end() && found->name == wanted ? &found->table() : nullptr;
}

const Table& Schema::table(const QString& name) const
{
    if (const Table* found = find(name))
        return *found;
    throw DbError("Onbekende tabel\n" + name);
}

} // namespace quendral
