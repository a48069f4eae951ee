#include "platform/db/schema/declaration.h"

#include <algorithm>
#include <span>

namespace quendral {
namespace {

/// One line of a declaration, read word by word.
class Line {
public:
    Line(QStringView text, int number) : m_rest(text), m_number(number) { skipBlanks(); }

    bool atEnd() const { return m_rest.isEmpty(); }
    bool atText() const { return m_rest.startsWith(u'"') || m_rest.startsWith(u'\''); }
    bool atNumber() const { return !atEnd() && (m_rest[0].isDigit() || m_rest[0] == u'-'); }

    /// Takes this word or sign if it comes next.
    bool take(const char* token)
    {
        const QLatin1String wanted(token);
        if (!m_rest.startsWith(wanted, Qt::CaseInsensitive) ||
            (wanted[0].unicode() >= 'a' && wordSize() != wanted.size()))
            return false;
        advance(wanted.size());
        return true;
    }
    void expect(const char* token)
    {
        if (!take(token))
            fail(QString("expected %1").arg(token));
    }
    void expectEnd() const
    {
        if (!atEnd())
            fail("expected the end of the line");
    }
    QString name()
    {
        if (wordSize() == 0 || atNumber())
            fail("expected a name");
        return advance(wordSize()).toString().toLower();
    }
    /// A name whose letter case counts, such as that of a form or a counter.
    QString word()
    {
        if (wordSize() == 0)
            fail("expected a name");
        return advance(wordSize()).toString();
    }
    /// A quote inside it is doubled.
    QString text()
    {
        if (!atText())
            fail("expected a text in quotes");
        const QChar quote = m_rest[0];
        qsizetype end = m_rest.indexOf(quote, 1);
        while (end > 0 && m_rest.sliced(end + 1).startsWith(quote))
            end = m_rest.indexOf(quote, end + 2);
        if (end < 0)
            fail("the text does not end");
        return advance(end + 1).sliced(1, end - 1).toString().replace(QString(2, quote), quote);
    }
    Decimal number()
    {
        qsizetype size = atNumber() ? 1 : 0;
        while (size < m_rest.size() && (m_rest[size].isDigit() || m_rest[size] == u'.'))
            ++size;
        const auto parsed = Decimal::parse(advance(size));
        if (!parsed)
            fail("expected a number");
        return *parsed;
    }
    std::optional<Value> literal()
    {
        if (atText())
            return text();
        if (atNumber())
            return number();
        if (take("true"))
            return true;
        if (take("false"))
            return false;
        return std::nullopt;
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw DeclarationError(m_number, atEnd() ? reason : reason + ", at: " + m_rest.toString());
    }
    /// Runs `read`, and gives this line's number to what it raises.
    template <typename Read>
    void reading(Read read)
    {
        try {
            read();
            expectEnd();
        } catch (const DeclarationError&) {
            throw;
        } catch (const Error& error) {
            fail(error.message());
        }
    }

private:
    qsizetype wordSize() const
    {
        qsizetype size = 0;
        while (size < m_rest.size() && (m_rest[size].isLetterOrNumber() || m_rest[size] == u'_'))
            ++size;
        return size;
    }
    QStringView advance(qsizetype size)
    {
        const QStringView taken = m_rest.first(size);
        m_rest = m_rest.sliced(size);
        skipBlanks();
        return taken;
    }
    void skipBlanks()
    {
        m_rest = m_rest.trimmed();
        if (m_rest.startsWith(u'#'))
            m_rest = {};
    }

    QStringView m_rest;
    int m_number;
};

std::optional<FieldType> takeType(Line& line)
{
    static constexpr std::pair<const char*, FieldType> types[] = {
        {"text", FieldType::Text},         {"decimal", FieldType::Decimal}, {"logical", FieldType::Logical},
        {"integer", FieldType::Integer},   {"date", FieldType::Date},       {"memo", FieldType::Memo},
        {"datetime", FieldType::DateTime}, {"blob", FieldType::Blob}};
    for (const auto& [word, type] : types) {
        if (line.take(word))
            return type;
    }
    return std::nullopt;
}

/// A field may be called `index`, `rule` or `reference`, and an index `date`.
bool declaresField(Line line)
{
    if (!line.take("index") && !line.take("rule") && !line.take("restrict") && !line.take("lookup") &&
        !line.take("reference"))
        return true;
    return takeType(line) && (line.atText() || (line.take("(") && line.atNumber()));
}

Field readField(Line& line)
{
    Field field{line.name()};
    const auto type = takeType(line);
    if (!type)
        line.fail("expected a type");
    field.type = *type;
    if (field.type == FieldType::Text || field.valueType() == ValueType::Number) {
        line.expect("(");
        field.width = line.number().toInt();
        if (field.type == FieldType::Decimal && line.take(","))
            field.decimals = line.number().toInt();
        line.expect(")");
        if (field.decimals < 0 || field.decimals >= field.width)
            line.fail("the width leaves no room");
    }
    if (line.atText())
        field.caption = line.text();
    while (!line.atEnd()) {
        if (line.take("upper"))
            field.upper = true;
        else if (line.take("shipped"))
            field.shippedNames = true;
        else if (const auto initial = line.take("default") ? line.literal() : std::nullopt)
            field.initial = field.fit(*initial);
        else
            line.fail("expected upper, shipped, or default and a value");
    }
    return field;
}

Operand readOperand(Line& line, const Table& table)
{
    if (!line.take("upper"))
        return table.field(line.name());
    line.expect("(");
    const Field& field = table.field(line.name());
    line.expect(")");
    return upper(field);
}

Condition readCondition(Line& line, const Table& table);

Condition readClause(Line& line, const Table& table)
{
    if (line.take("not"))
        return !readClause(line, table);
    if (line.take("(")) {
        const Condition inner = readCondition(line, table);
        line.expect(")");
        return inner;
    }
    static constexpr std::pair<const char*, Comparison> signs[] = {
        {"<>", Comparison::NotEqual}, {"<=", Comparison::LessOrEqual}, {">=", Comparison::GreaterOrEqual},
        {"=", Comparison::Equal},     {"<", Comparison::Less},         {">", Comparison::Greater}};
    const Operand left = readOperand(line, table);
    for (const auto& [sign, comparison] : signs) {
        if (!line.take(sign))
            continue;
        const auto right = line.literal();
        return right ? Condition::compare(left, comparison, *right)
                     : Condition::compare(left, comparison, readOperand(line, table));
    }
    if (left.field->type != FieldType::Logical)
        line.fail("expected a comparison");
    return left == true;
}

Condition readCondition(Line& line, const Table& table)
{
    Condition all = readClause(line, table);
    while (line.take("and"))
        all = all && readClause(line, table);
    return line.take("or") ? all || readCondition(line, table) : all;
}

Index readIndex(Line& line, const Table& table)
{
    Index index;
    do {
        const QString name = line.name();
        if (table.findIndex(name) || index.names.contains(name))
            line.fail("there already is an index " + name);
        index.names << name;
    } while (line.take(","));
    index.primary = line.take("primary");
    index.unique = index.primary || line.take("unique");
    if (index.primary && table.primaryIndex())
        line.fail("there already is a primary index");

    line.expect("(");
    do {
        const Operand operand = readOperand(line, table);
        index.segments.push_back(line.take("desc") ? descending(operand) : Segment(operand));
    } while (line.take(","));
    line.expect(")");
    if (line.take("where"))
        index.condition = readCondition(line, table);
    return index;
}

Restriction readRestriction(Line& line, const Table& table)
{
    Restriction restriction;
    line.expect("delete");
    line.expect("when");
    do {
        const QString other = line.name();
        if (!restriction.links.empty() && other != restriction.table)
            line.fail("expected " + restriction.table);
        restriction.table = other;
        line.expect(".");
        const QString theirs = line.name();
        line.expect("=");
        restriction.links.emplace_back(theirs, &table.field(line.name()));
    } while (line.take("and"));
    return restriction;
}

/// `lookup code describe kl_nam search serklt form klweeg filter filtklant quick klweeg_search2 counter KLT padded`:
/// all but the index may be left out. A further lookup on another index is named, `lookup krediet named
/// creditnote_lookup ...`, and its name is that of its member in the generated struct.
DeclaredLookup readLookup(Line& line, const Table& table)
{
    DeclaredLookup lookup;
    const Index& index = table.index(line.name());
    if (line.take("named")) {
        lookup.name = line.name();
        if (table.namedLookup(lookup.name) || table.findIndex(lookup.name) || table.findField(lookup.name) ||
            lookup.name.compare("lookup", Qt::CaseInsensitive) == 0)
            line.fail("the name " + lookup.name + " is taken");
    } else if (table.declaredLookup()) {
        line.fail("there already is a lookup; name a further one");
    }
    lookup.index = static_cast<std::size_t>(&index - table.indexes().data());
    const std::pair<const char*, QString*> forms[] = {{"search", &lookup.search},
                                                      {"form", &lookup.form},
                                                      {"filter", &lookup.filter},
                                                      {"quick", &lookup.quick},
                                                      {"counter", &lookup.counter}};
    while (!line.atEnd()) {
        if (line.take("describe")) {
            lookup.description = &table.field(line.name());
            continue;
        }
        if (line.take("padded")) {
            lookup.padded = true;
            continue;
        }
        const auto named =
            std::find_if(std::begin(forms), std::end(forms), [&](const auto& form) { return line.take(form.first); });
        if (named == std::end(forms))
            line.fail("expected describe, search, form, filter, quick, counter or padded");
        *named->second = line.word();
    }
    return lookup;
}

/// `reference tar_klt klpx describe tar_klnam`: the field, the table whose record it names, and the field that takes
/// that record's description, which may be left out. `reference wg_prod by wg_soort 1 praanv 2 prafvoer else produkt`:
/// the value of another field says which table; without `else` any other value names nothing.
Reference readReference(Line& line, const Table& table)
{
    Reference reference{.field = &table.field(line.name())};
    if (std::ranges::find(table.references(), reference.field, &Reference::field) != table.references().end())
        line.fail("there already is a reference of " + reference.field->name);
    if (!line.take("by")) {
        reference.table = line.name();
    } else {
        reference.by = &table.field(line.name());
        while (const std::optional<Value> value = line.literal())
            reference.choices.emplace_back(reference.by->fit(*value), line.name());
        if (reference.choices.empty())
            line.fail("expected a value of " + reference.by->name + " and the table that it names");
        if (line.take("else"))
            reference.table = line.name();
    }
    if (line.take("describe"))
        reference.description = &table.field(line.name());
    return reference;
}

void readConstraint(Line& line, Table& table)
{
    if (line.take("index"))
        table.add(readIndex(line, table));
    else if (line.take("rule"))
        table.add(TableRule{readCondition(line, table), line.text()});
    else if (line.take("restrict"))
        table.add(readRestriction(line, table));
    else if (line.take("lookup"))
        table.declare(readLookup(line, table));
    else if (line.take("reference"))
        table.add(readReference(line, table));
}

std::vector<Line> linesOf(const QString& text)
{
    std::vector<Line> lines;
    int number = 0;
    for (const QStringView part : QStringView(text).split(u'\n')) {
        if (const Line line(part, ++number); !line.atEnd())
            lines.push_back(line);
    }
    if (lines.empty())
        throw DeclarationError(1, "expected table");
    return lines;
}

} // namespace

std::unique_ptr<Table> parseTable(const QString& text, const std::vector<int>& offsets, const TableFinder& findLike)
{
    std::vector<Line> lines = linesOf(text);
    Line& head = lines.front();
    head.expect("table");
    const QString name = head.name();
    const Table* like = nullptr;
    if (head.take("like") && !(findLike && (like = findLike(head.name()))))
        head.fail("there is no table for it to be like");
    const QString description = head.atText() ? head.text() : QString();
    // `table klpx "Customers" shown "Klanten"`: the name that its users know it by.
    const QString caption = head.take("shown") ? head.text() : QString();

    std::vector<Field> fields;
    std::vector<Line> constraints;
    for (Line& line : std::span(lines).subspan(1)) {
        if (declaresField(line))
            line.reading([&] { fields.push_back(readField(line)); });
        else
            constraints.push_back(line);
    }
    if (fields.empty() == !like)
        head.fail("a table either has fields or is like another");

    std::unique_ptr<Table> table;
    head.reading([&] {
        table = like ? std::make_unique<Table>(name, description, *like)
                     : std::make_unique<Table>(name, description, std::move(fields), offsets);
    });
    table->setCaption(caption);
    for (Line& line : constraints)
        line.reading([&] { readConstraint(line, *table); });
    return table;
}

const Table& declareTable(const char* text, std::initializer_list<std::size_t> offsets)
{
    return *parseTable(text, std::vector<int>(offsets.begin(), offsets.end())).release();
}

const Table& declareTable(const char* text, const Table& like)
{
    return *parseTable(text, {}, [&](const QString&) { return &like; }).release();
}

} // namespace quendral
