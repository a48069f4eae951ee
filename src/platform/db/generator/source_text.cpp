/*
 * Builds the C++ text for declared tables and returns it as strings, leaving it to the caller to
 * store them. A table becomes a struct with its fields as members, and its source hands the text
 * of the declaration to declareTable() together with the members' offsets. A table that is like
 * another becomes a struct derived from the other's: it inherits the members, and the inherited
 * index and lookup names that it lacks are deleted. Header and source are made by separate calls,
 * and agree because both take their names from structName() and memberName().
 */
#include "platform/db/generator/source_text.h"

#include "platform/db/schema/layout.h"
#include "platform/db/upkeep/definitions.h"

#include <map>

namespace quendral {
namespace {

QString file(const QString& includes, const QString& body)
{
    return "// Generated from the declarations of the tables.\n" + includes + "\nnamespace quendral {\n\n" + body +
           "\n} // namespace quendral\n";
}

QString include(const QString& prefix, const QString& name)
{
    return QString("#include \"%1/%2.h\"\n").arg(prefix, name);
}

// Raises the first letter only: "orderline" gives Orderline.
QString structName(const Table& table)
{
    return table.name().left(1).toUpper() + table.name().mid(1);
}

/// A name that C++ or Record has a use for gets an underscore.
QString memberName(const QString& name)
{
    static const QStringList taken =
        QString("and as asm auto bitand bitor bool break case catch char class compl concept const continue default "
                "delete do double else enum errno explicit export extern false float for friend get goto if inline int "
                "long mutable namespace new not operator or private protected public register requires return set "
                "short signed sizeof static struct switch table template this throw true try typedef typeid typename "
                "union unsigned using virtual void volatile while xor")
            .split(u' ');
    return taken.contains(name) ? name + '_' : name;
}

// An index may share its name with a field, and a struct cannot have two members of one name:
// beside a field "number" the index becomes by_number.
QString indexName(const Table& table, const QString& name)
{
    return table.findField(name) ? "by_" + name : memberName(name);
}

/// The comment after a `#` at the end of each field's line, by the field's name. A `#` within a caption's quotes is
/// part of the caption.
std::map<QString, QString> fieldComments(const QString& declaration)
{
    std::map<QString, QString> comments;
    for (const QString& line : declaration.split(u'\n')) {
        // Only indented lines declare fields; a line that is a comment as a whole belongs to none.
        if (!line.startsWith(u' ') || line.trimmed().startsWith(u'#'))
            continue;
        // In the line ` total "Sum #1" # with tax` the first # is met while `quoted` is true and
        // passed over, and the second gives "total" the comment "with tax".
        bool quoted = false;
        for (qsizetype at = 0; at < line.size(); ++at) {
            if (line[at] == u'"')
                quoted = !quoted;
            else if (line[at] == u'#' && !quoted) {
                comments[line.trimmed().section(u' ', 0, 0).toLower()] = line.mid(at + 1).trimmed();
                break;
            }
        }
    }
    return comments;
}

/// Each member with its caption, and the comment of its declaration, for the reader of the header.
QString fieldLines(const Declared& declared)
{
    // Indexed by the number of memberTypeOf(), so the order must be that of its enumeration.
    static const char* const types[] = {"QString", "int",  "qint64",   "Decimal",
                                        "bool",    "Date", "DateTime", "QByteArray"};
    const std::map<QString, QString> comments = fieldComments(declared.text);
    QString lines;
    for (const Field& field : declared.table->fields()) {
        QString doc = field.caption.isEmpty() ? QString() : '"' + field.caption + '"';
        if (const auto comment = comments.find(field.name); comment != comments.end() && !comment->second.isEmpty())
            doc += (doc.isEmpty() ? "" : ": ") + comment->second;
        lines += QString("    %1 %2{};").arg(types[static_cast<int>(memberTypeOf(field))], memberName(field.name));
        // The caption and comment are appended, not passed through arg(), so a %1 in them stays as
        // written.
        lines += doc.isEmpty() ? QString("\n") : " ///< " + doc + '\n';
    }
    return lines;
}

QString indexLines(const Declared& declared)
{
    const Table& table = *declared.table;
    QString lines;
    // The constant holds the index's position in table.indexes(), and all names of one index share
    // it: a second index with two names gives two constants with {1}. Header and declaration must
    // therefore come from the same text.
    for (std::size_t number = 0; number < table.indexes().size(); ++number) {
        for (const QString& name : table.indexes()[number].names)
            lines += QString("    static constexpr IndexOf<%1> %2{%3};\n")
                         .arg(structName(table), indexName(table, name), QString::number(number));
    }
    if (table.declaredLookup())
        lines += "    static const DeclaredLookupOf lookup;\n";
    for (const DeclaredLookup& named : table.namedLookups())
        lines += QString("    static const DeclaredLookupOf %1;\n").arg(named.name);
    if (!declared.like)
        return lines;
    // Nor would the lookups of the other table do for this one.
    if (!table.declaredLookup() && declared.like->declaredLookup())
        lines += "    static void lookup() = delete;\n";
    // A deleted function hides the inherited member of that name, so using it through this struct
    // fails to compile instead of reaching the other table's lookup. A name that this table
    // declares itself is hidden already by its own member.
    for (const DeclaredLookup& named : declared.like->namedLookups()) {
        if (!table.namedLookup(named.name))
            lines += QString("    static void %1() = delete;\n").arg(named.name);
    }
    // An index that came along with the struct would search the other table.
    for (const Index& index : declared.like->indexes()) {
        for (const QString& name : index.names) {
            if (!table.findIndex(name))
                lines += QString("    static void %1() = delete;\n").arg(indexName(table, name));
        }
    }
    return lines;
}

QString lookupDefinitions(const Table& table)
{
    QString lines;
    // Made on first use: a lookup made as the program starts would read its table's declaration then.
    const auto definition = [&](const QString& name, const QString& made, const DeclaredLookup& declared) {
        // constinit makes the compiler reject the definition if it needed code at program start.
        // The lambda captures nothing and only its address is stored; the Lookup is built at the
        // first call, and the static inside keeps it for later ones.
        return QString("constinit const DeclaredLookupOf %1::%2{[]() -> const Lookup& {\n"
                       "    static const Lookup made = %3;\n"
                       "    return made;\n"
                       "}, {FormRef(u\"%4\"), FormRef(u\"%5\"), FormRef(u\"%6\")}};\n")
            .arg(structName(table), name, made, declared.search, declared.form, declared.filter);
    };
    if (const DeclaredLookup* declared = table.declaredLookup())
        lines += '\n' + definition("lookup", "lookupFor(staticTable())", *declared);
    for (const DeclaredLookup& named : table.namedLookups())
        lines += definition(named.name, QString("lookupFor(staticTable(), \"%1\")").arg(named.name), named);
    return lines;
}

} // namespace

QString headerText(const Declared& declared, const QString& prefix)
{
    const Table& table = *declared.table;
    // The member lines stay empty for a table that is like another, since a second set would hide
    // the inherited one, and the two could then differ. The protected constructor lets a derived
    // struct pass its own table down to Record.
    const QString body = QString(R"(/// %3
struct %1 : %2 {
    %1();
    %1(const %1&);
    %1& operator=(const %1&);
    ~%1();

    static const Table& staticTable();

%4%5
protected:
    explicit %1(const Table&);
};
)")
                             .arg(structName(table), declared.like ? structName(*declared.like) : "Record",
                                  table.description(), declared.like ? "" : fieldLines(declared), indexLines(declared));
    QString includes = declared.like ? include(prefix, declared.like->name()) : include("platform/db", "record");
    // Only real lookups need this header; the deleted names are plain functions.
    if (table.declaredLookup() || !table.namedLookups().empty())
        includes += include("platform/db", "lookup");
    return file("#pragma once\n\n" + includes, body);
}

QString sourceText(const Declared& declared, const QString& prefix)
{
    const Table& table = *declared.table;
    QString offsets;
    // One offset for each field, in the order of table.fields(), under the member name that the
    // header gave it. A table that is like another drops this list and passes the other's
    // staticTable() instead.
    for (const Field& field : table.fields())
        offsets += QString("        offsetof(%1, %2),\n").arg(structName(table), memberName(field.name));
    // All values go into a single arg() call, which replaces the markers in one pass: a %1 within
    // the declaration's text is not taken for a marker. The raw string keeps the quotes and line
    // breaks of that text. setInitialValues() is called by the struct that declares the members,
    // in the constructor's body, when they exist; a derived struct gets there through its base.
    const QString body =
        QString(R"cpp(%1::%1() : %1(staticTable()) {}
%1::%1(const Table& ofTable) : %2
%1::%1(const %1&) = default;
%1& %1::operator=(const %1&) = default;
%1::~%1() = default;

const Table& %1::staticTable()
{
    static const Table& declared = declareTable(R"table(%3)table", %4);
    return declared;
}
%5)cpp")
            .arg(structName(table),
                 declared.like ? structName(*declared.like) + "(ofTable) {}"
                               : "Record(ofTable) { setInitialValues(); }",
                 declared.text,
                 declared.like ? structName(*declared.like) + "::staticTable()" : "{\n" + offsets + "    }",
                 lookupDefinitions(table));
    // The structs have a base class and members of their own, so GCC would warn at each offsetof.
    return file(include(prefix, table.name()) + include("platform/db/schema", "declaration") +
                    "\n#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n",
                body);
}

QString schemaHeaderText(const QString& prefix)
{
    return file("#pragma once\n\n" + include("platform/db/schema", "schema"),
                QString("/// All declared tables.\nconst Schema& %1Tables();\n").arg(prefix));
}

// The entries hold the address of each staticTable(), not its result, so listing a table does not
// yet declare it. The stamp is worked out here, as the generator runs, and goes into the source as
// fixed text beside the version.
QString schemaSourceText(const std::vector<const Table*>& tables, const QString& prefix, int version)
{
    QString includes = include(prefix, "tables");
    QString entries;
    for (const Table* table : tables) {
        includes += include(prefix, table->name());
        entries += QString("        {\"%1\", &%2::staticTable},\n").arg(table->name(), structName(*table));
    }
    return file(includes, QString(R"(const Schema& %1Tables()
{
    static const std::vector<Schema::Entry> entries{
%2    };
    static const Schema schema{%3, "%4", entries};
    return schema;
}
)")
                              .arg(prefix, entries, QString::number(version), stampOf(tables)));
}

} // namespace quendral
