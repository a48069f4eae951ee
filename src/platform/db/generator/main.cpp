// quendral-tablegen OUTPUT_FOLDER VERSION FILE...: writes the C++ for the .table files.

#include "platform/base/files.h"
#include "platform/db/generator/source_text.h"
#include "platform/db/schema/declaration.h"

#include <QDir>

#include <cstdio>
#include <map>

using namespace quendral;

namespace {

// Reads table declarations from the paths on the command line and writes a header and a source for
// each table, then one more pair that lists them all. Declarations parses every file and checks
// the links between tables before generate() writes anything, so a faulty declaration leaves the
// output folder untouched. Errors travel as exceptions up to main(), which prints them and returns
// 1.
class Declarations {
public:
    explicit Declarations(const QStringList& paths)
    {
        for (const QString& path : paths) {
            const QFileInfo file(path);
            if (const auto [known, isNew] = m_paths.emplace(file.baseName(), file.filePath()); !isNew)
                throw FileError(file.filePath(), "the table is also declared in " + known->second);
        }
        for (const auto& [name, path] : m_paths)
            read(name);
        // Waits until every table is read, because a restriction may name a table that comes later
        // in the map.
        for (const auto& [name, declared] : m_all)
            checkRestrictions(*declared.table);
    }

    const std::map<QString, Declared>& all() const { return m_all; }

private:
    const Table* read(const QString& name)
    {
        if (!m_paths.contains(name))
            return nullptr;
        // The entry goes in before the text is parsed, which ends a circle: if a is like b and b
        // like a, the inner read("a") finds the entry and returns its still empty table, null. A
        // std::map keeps its nodes in place, so `declared` stays valid while nested calls add
        // more.
        const auto [place, isNew] = m_all.try_emplace(name);
        Declared& declared = place->second;
        if (!isNew)
            return declared.table.get();
        declared.text = readTextFile(m_paths[name]);
        try {
            declared.table =
                parseTable(declared.text, {}, [&](const QString& like) { return declared.like = read(like); });
        } catch (const DeclarationError& error) {
            // A failure in the table that this one is like arrives as a plain Error, which this
            // catch does not take, so no second path is put before it.
            throw Error(m_paths[name] + ':' + error.message());
        }
        if (declared.table->name() != name)
            throw FileError(m_paths[name], "the file must be named after its table, in lower case");
        return declared.table.get();
    }

    void checkRestrictions(const Table& table)
    {
        for (const Restriction& restriction : table.restrictions()) {
            const Table* other = read(restriction.table);
            for (const auto& [theirs, ours] : restriction.links) {
                const Field* field = other ? other->findField(theirs) : nullptr;
                if (!field || field->valueType() != ours->valueType())
                    throw FileError(m_paths[table.name()], QString("there is no field %1.%2 of the type of %3")
                                                               .arg(restriction.table, theirs, ours->name));
            }
        }
    }

    std::map<QString, QString> m_paths;
    std::map<QString, Declared> m_all;
};

/// A file that stays as it is keeps its time, so that nothing is compiled again for it.
void write(const QString& path, const QString& text)
{
    const QByteArray content = text.toUtf8();
    if (QFile::exists(path) && readFile(path) == content)
        return;
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        throw FileError(path, file.errorString());
}

void generate(const QDir& output, int version, const Declarations& declarations)
{
    makeFolder(output.path());
    // The folder's own name serves twice: for "build/books" the includes read "books/name.h" and
    // the function is booksTables().
    const QString prefix = output.dirName();
    std::vector<const Table*> tables;
    for (const auto& [name, declared] : declarations.all()) {
        write(output.filePath(name + ".h"), headerText(declared, prefix));
        write(output.filePath(name + ".cpp"), sourceText(declared, prefix));
        tables.push_back(declared.table.get());
    }
    write(output.filePath("tables.h"), schemaHeaderText(prefix));
    write(output.filePath("tables.cpp"), schemaSourceText(tables, prefix, version));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: quendral-tablegen OUTPUT_FOLDER VERSION FILE...\n", stderr);
        return 2;
    }
    try {
        generate(QDir(argv[1]), std::atoi(argv[2]), Declarations(QStringList(argv + 3, argv + argc)));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
