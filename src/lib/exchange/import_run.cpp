#include "lib/exchange/import_lines.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/lookup.h"
#include "platform/db/transaction.h"
#include "platform/expr/expression.h"
#include "platform/expr/script.h"
#include "platform/io/formats/dbf.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <variant>

namespace quendral {

using namespace import_lines;

namespace {

/// The variable that takes the place of "$" in a conversion expression.
constexpr auto valueRead = "ei_waarde";
/// How much longer the variable and its blanks make the text than the "$" it replaces.
constexpr qsizetype valueReadGrowth = 2 + 9 - 1;

/// Where the first "$" outside quotes stands, or nothing when it has none.
std::optional<qsizetype> valueAt(const QString& expression)
{
    QChar quote;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'$') {
            return i;
        }
    }
    return std::nullopt;
}

/// The text that is parsed for a conversion expression: its first "$" read as the value.
QString withValueBound(const QString& expression, std::optional<qsizetype> at)
{
    return at ? expression.left(*at) + " " + valueRead + " " + expression.mid(*at + 1) : expression;
}

/// A value read from a file, in the type of its field.
Value typed(const Field& field, const Value& read)
{
    const bool isText = read.type() != ValueType::Number;
    const QString text = read.isNull() ? QString() : isText ? read.toString() : QString();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: return isText ? text : read.number().rounded(0).toString();
    case FieldType::Integer:
    case FieldType::Decimal: return isText ? Decimal::leading(text.trimmed()) : read.number();
    case FieldType::Date:
        if (read.type() == ValueType::Date)
            return read;
        return Date::parse(text.trimmed()).value_or(Date());
    case FieldType::Logical:
        if (!isText)
            return read.number() == Decimal(1);
        return text.startsWith(u'Y') || text.startsWith(u'J') || text.startsWith(u'1');
    default: return field.blank();
    }
}

/// A character that no text of the file's code page stands for: a control character other than the tab, or a byte
/// that Windows-1252 leaves undefined.
bool isUnreadable(QChar c)
{
    const char16_t code = c.unicode();
    return (code < 0x20 && code != u'\t') || code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F ||
           code == 0x90 || code == 0x9D || code == 0xFFFD;
}

bool holdsUnreadable(const QString& text)
{
    return std::ranges::any_of(text, isUnreadable);
}

/// A value as a refusal quotes it, a long one cut short.
QString quoted(const QString& value)
{
    constexpr qsizetype most = 40;
    return value.size() > most ? value.left(most) + "…" : value;
}

/// Refuses a value that its field cannot hold whole: a text longer than its width, which cut would mean another
/// value (a number cut to the width of the key of another record), or a number too large.
void refuseUnfit(const Field& field, const Value& value)
{
    if (field.type == FieldType::Text && field.width > 0 && value.type() == ValueType::Text) {
        const QString text = trimRight(value.text());
        if (text.size() > field.width)
            throw RefusedLine{translated("%1 \"%2\" is te lang: ten hoogste %3 tekens")
                                  .arg(captionOf(field), quoted(text))
                                  .arg(field.width)};
    }
    if (field.valueType() == ValueType::Number && value.type() == ValueType::Number && !value.number().isZero() &&
        !field.holds(value.number()))
        throw RefusedLine{translated("%1 \"%2\" is te groot: ten hoogste %3")
                              .arg(captionOf(field), value.number().toString(), field.largest().toString())};
}

/// The unique index of the table by which another live row holds the record's values, as the user would say it;
/// empty when none does (any more).
QString takenBy(const Row& record)
{
    for (const Index& index : record.table().indexes()) {
        if (!index.unique || !index.condition.matches(record))
            continue;
        Cursor<Row> same(index);
        same.range(index.keyOf(record));
        same.addCondition(index.condition);
        for (const Row& other : same) {
            if (other.rowId() == record.rowId())
                continue;
            QStringList captions;
            QStringList values;
            for (const Segment& segment : index.segments) {
                if (!segment.field)
                    continue;
                captions << captionOf(*segment.field);
                values << trimRight(record.get(*segment.field).toString());
            }
            return translated("%1 \"%2\" bestaat al").arg(captions.join(", "), values.join(", "));
        }
    }
    return {};
}

/// A conversion expression of the definition that cannot be read, or cannot be evaluated for any line.
struct UnreadableConversion {
    const Field& field;
    QString reason;
};

/// The fields of the table that the definition imports, in the table's order. Raises UnreadableConversion.
std::vector<ImportField> importFields(const Table& table, const ImportDefinition& definition)
{
    std::vector<ImportField> fields;
    for (const Field& field : table.fields()) {
        for (const ImportLine& line : definition.lines) {
            if (line.field.trimmed().compare(field.name, Qt::CaseInsensitive) != 0)
                continue;
            ImportField read{.field = &field, .line = line, .valueAt = valueAt(line.expression)};
            try {
                read.expression = Expression::parse(withValueBound(line.expression, read.valueAt));
            } catch (const ExpressionError& error) {
                throw UnreadableConversion{field, errorText(read.asWritten(error))};
            }
            fields.push_back(std::move(read));
            break;
        }
    }
    return fields;
}

/// Refuses a conversion of the key that reads a field of the record, which the key has yet to choose.
void refuseKeyReadingFields(const Table& table, const ImportField& key)
{
    for (const Name& name : key.expression.names()) {
        if (fieldNamed(table, name))
            throw UnreadableConversion{
                *key.field, translated("de sleutel kan geen veld van het record lezen (%1)").arg(name.toString())};
    }
}

/// The lines of a file of fixed columns or separated fields, without their ends. A file in UTF-8 is read as such;
/// the definition's own code page is Windows-1252.
QStringList textLines(const QString& file)
{
    QStringList lines = fromUtf8OrWindows1252(readFile(file)).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

/// The key of a line: read from it, or drawn from the counter.
Value lineKey(const ImportPlan& plan, const SourceLine& source)
{
    const Field& keyField = *plan.keyField;
    if (!plan.keyImport) {
        return drawCode(plan.definition.counter, 6, [&](const QString& code) {
            return Cursor<Row>(plan.table).where(col(keyField).beginsWith(code)).first();
        });
    }
    const ImportField& read = *plan.keyImport;
    const Value key = keyField.convert(read.converted(typed(keyField, source.value(read.line))));
    refuseUnfit(keyField, key);
    return key;
}

/// The key of a line as it is stored. A key that is blank within its width, as one of blanks and then more, is no key
/// either.
Value storedKey(const ImportPlan& plan, const SourceLine& source)
{
    return plan.keyField->fit(lineKey(plan, source));
}

/// The records of the keys of some lines, read together in a few statements rather than one a line: what find() would
/// give the first line of each key. A later line of the same key seeks its record again, since an earlier one may have
/// written it.
class KnownRecords {
public:
    KnownRecords(const ImportPlan& plan, const std::vector<SourceLine>& sources)
    {
        if (!plan.keyImport || !plan.keyIndex)
            return;
        std::vector<Key> keys;
        std::vector<QString> names;
        for (const SourceLine& source : sources) {
            try {
                const Value key = storedKey(plan, source);
                if (key.isEmpty() || m_rows.contains(key.toString()))
                    continue;
                keys.emplace_back(key);
                names.push_back(key.toString());
                m_rows.insert(names.back(), nullptr);
            } catch (const Error&) {
                // The line raises it again when it is stored, and is refused for it.
            } catch (const RefusedLine&) {
            }
        }
        Row buffer(plan.table);
        readEach(buffer, *plan.keyIndex, keys,
                 [&](std::size_t at) { m_rows[names[at]] = std::make_shared<Row>(buffer); });
    }

    /// Gives `record` what was read for the key, once: false when nothing was read. It stays empty when the key has no
    /// record.
    bool take(const QString& key, std::shared_ptr<Row>& record)
    {
        const auto known = m_rows.find(key);
        if (known == m_rows.end())
            return false;
        record = std::move(*known);
        m_rows.erase(known);
        return true;
    }

private:
    // A record of a wide table is costly to copy, and is moved by its pointer instead.
    QHash<QString, std::shared_ptr<Row>> m_rows;
};

/// Updates the record of the line's key, or adds one; nothing when its key is empty. Raises what refuses the line,
/// after it may have written part of it: call it inside a transaction that the failure undoes. `written` is the record
/// as it was to be saved. The record of the key is sought, unless `known` has it.
std::optional<StoredLine> writeLine(const ImportPlan& plan, const SourceLine& source, std::shared_ptr<Row>& written,
                                    KnownRecords* known = nullptr)
{
    const Value key = storedKey(plan, source);
    if (key.isEmpty())
        return std::nullopt;
    StoredLine stored{.key = key.toString()};
    if (plan.waiting && plan.waiting->keysWait && plan.waiting->keys.contains(stored.key))
        throw LineWaits{stored.key};
    if (!known || !known->take(stored.key, written)) {
        written = std::make_shared<Row>(plan.table);
        if (plan.keyIndex)
            readByKey(*written, *plan.keyIndex, Key(key));
        else if (auto existing = Cursor<Row>(plan.table).where(col(*plan.keyField) == key).firstRecord())
            *written = *existing;
    }
    if (!written)
        written = std::make_shared<Row>(plan.table);
    Row& record = *written;
    stored.isNew = record.isNew();
    record.set(*plan.keyField, key);
    for (const ImportField& f : plan.fields) {
        if (&f == plan.keyImport)
            continue;
        const Value value = f.converted(typed(*f.field, source.value(f.line)), &record);
        refuseUnfit(*f.field, f.field->convert(value));
        record.set(*f.field, value);
    }
    fillReferences(plan, record);
    // A new record names only the fields that hold something, and the table's defaults fill the rest.
    record.isNew() ? insertFields(record, {}) : update(record);
    return stored;
}

/// Stores one line in a transaction of its own: it updates the record of its key, or adds one. Nothing when its key
/// is empty. Raises what refuses the line.
std::optional<StoredLine> storeLine(const ImportPlan& plan, const SourceLine& source)
{
    std::shared_ptr<Row> written;
    try {
        return transaction([&] { return writeLine(plan, source, written); });
    } catch (const DuplicateError& error) {
        // Asked once the line's transaction is undone, since a server refuses every statement of a failed one.
        const QString taken = written ? takenBy(*written) : QString();
        throw RefusedLine{taken.isEmpty() ? errorText(QString::fromUtf8(error.what()).section(u'\n', 0, 0)) : taken};
    }
}

/// storeLine(), with a failure that belongs to the line given as the reason for refusing it.
LineOutcome tryStoreLine(const ImportPlan& plan, const SourceLine& source)
{
    try {
        return storeLine(plan, source);
    } catch (const ExpressionError& error) {
        return errorText(error);
    } catch (const TypeError& error) {
        return errorText(error);
    } catch (const ArithmeticError& error) {
        return errorText(error);
    } catch (const RuleError& error) {
        return errorText(error);
    } catch (const RefusedLine& refused) {
        return refused.reason;
    } catch (const LineWaits& waits) {
        return waits;
    }
}

/// The lines stored together in one transaction, as long as none of them fails: what each in a transaction of its own
/// would store, with a fraction of the writes. A savepoint keeps the first state of each page that it changes, so one
/// a line would keep the same pages once a line, where one for many lines keeps them once. Nothing, and nothing
/// stored, when one line fails: the caller then stores them one by one.
std::optional<std::vector<LineOutcome>> storeTogether(const ImportPlan& plan, const std::vector<SourceLine>& sources)
{
    struct LineFailed {};
    std::vector<LineOutcome> outcomes;
    const QSet<QString> waitingBefore = plan.waiting ? plan.waiting->keys : QSet<QString>();
    KnownRecords known(plan, sources);
    try {
        transaction([&] {
            for (const SourceLine& source : sources) {
                if (source.holdsUnreadable(plan.fields)) {
                    outcomes.emplace_back(translated("onleesbare tekens"));
                    continue;
                }
                std::shared_ptr<Row> written;
                try {
                    outcomes.emplace_back(writeLine(plan, source, written, &known));
                } catch (const LineWaits& waits) {
                    // It wrote nothing, and waits while the others are stored.
                    plan.waiting->keys.insert(waits.key);
                    outcomes.emplace_back(waits);
                } catch (...) {
                    // Undone with the others, and stored again alone, where its failure gets its reason or goes on.
                    throw LineFailed{};
                }
            }
        });
    } catch (const LineFailed&) {
        if (plan.waiting)
            plan.waiting->keys = waitingBefore;
        return std::nullopt;
    }
    return outcomes;
}

/// Empties the table first when the definition says so, and stores the lines, each whole or not at all, counting them
/// in `result`. Lines go together while they are stored without failing, in twice as many each time up to 256; a
/// failure sends them one by one, and the next ones together again from two. Lines that wait for a later line are
/// stored after the last.
void importLines(const ImportPlan& plan, const std::function<SourceLine(size_t)>& lineAt, size_t count,
                 ImportResult& result)
{
    if (plan.definition.emptyFirst) {
        showStatus(translated("Bezig met schrappen records van doelbestand [%1] ..").arg(plan.table.name()));
        removeAll(Cursor<Row>(plan.table));
        if (!plan.definition.counter.isEmpty())
            ResetNummer(plan.definition.counter);
    }
    constexpr size_t mostTogether = 256;
    Tally tally{.result = result};
    tally.keysRead.reserve(qsizetype(count));
    size_t together = 16;
    for (size_t first = 0; first < count;) {
        std::vector<SourceLine> sources;
        for (size_t i = first; i < std::min(count, first + together); ++i) {
            if ((i + 1) % 100 == 1)
                showStatus(translated("Bezig met inlezen van records .. [%1] (%2)").arg(plan.file).arg(i + 1));
            sources.push_back(lineAt(i));
        }
        std::optional<std::vector<LineOutcome>> outcomes =
            sources.size() > 1 ? storeTogether(plan, sources) : std::nullopt;
        together = sources.size() > 1 && !outcomes ? 2 : std::min(together * 2, mostTogether);
        if (!outcomes) {
            outcomes.emplace();
            for (const SourceLine& source : sources)
                outcomes->push_back(storeAlone(plan, source));
        }
        for (size_t at = 0; at < sources.size(); ++at)
            tally.add(int(first + at) + 1, sources[at], plan, (*outcomes)[at]);
        first += sources.size();
    }
    if (!tally.waiting.empty()) {
        storeWaiting(plan, tally);
        for (auto* notes : {&result.refused, &result.incomplete, &result.repeated})
            std::ranges::stable_sort(*notes, {}, &ImportLineNote::line);
    }
}

} // namespace

namespace import_lines {

QString captionOf(const Field& field)
{
    return field.caption.isEmpty() ? field.name : translated(field.caption);
}

ExpressionError ImportField::asWritten(const ExpressionError& error) const
{
    const qsizetype position = error.position();
    const qsizetype written =
        !valueAt || position <= *valueAt + 1 ? position : std::max(*valueAt + 1, position - valueReadGrowth);
    return {error.message().section(u'\n', 0, -2), written};
}

Value ImportField::converted(const Value& read, const Record* record) const
{
    if (expression.isEmpty())
        return read;
    Scope scope;
    if (record)
        scope.setRecord(*record);
    if (valueAt)
        scope.setVariable(valueRead, read);
    const auto refusal = [&](const QString& reason) {
        return RefusedLine{translated("%1: %2").arg(captionOf(*field), reason)};
    };
    try {
        return expression.evaluate(scope);
    } catch (const ExpressionError& error) {
        throw refusal(errorText(asWritten(error)));
    } catch (const TypeError& error) {
        throw refusal(errorText(error));
    } catch (const ArithmeticError& error) {
        throw refusal(errorText(error));
    }
}

bool SourceLine::holdsUnreadable(const std::vector<ImportField>& fields) const
{
    if (!m_table)
        return quendral::holdsUnreadable(m_text);
    return std::ranges::any_of(fields, [&](const ImportField& f) {
        const Value read = value(f.line);
        return read.type() == ValueType::Text && quendral::holdsUnreadable(read.text());
    });
}

LineOutcome storeAlone(const ImportPlan& plan, const SourceLine& source)
{
    if (source.holdsUnreadable(plan.fields))
        return translated("onleesbare tekens");
    LineOutcome outcome = tryStoreLine(plan, source);
    if (const auto* waits = std::get_if<LineWaits>(&outcome))
        plan.waiting->keys.insert(waits->key);
    return outcome;
}

void Tally::add(int number, const SourceLine& source, const ImportPlan& plan, const LineOutcome& outcome)
{
    if (const auto* waits = std::get_if<LineWaits>(&outcome)) {
        waiting.push_back({number, source, waits->key});
        return;
    }
    if (const QString* reason = std::get_if<QString>(&outcome)) {
        result.refused.push_back({number, *reason});
        return;
    }
    const auto& stored = std::get<std::optional<StoredLine>>(outcome);
    if (!stored) {
        result.refused.push_back({number, translated("lege sleutel")});
        return;
    }
    ++(stored->isNew ? result.added : result.updated);
    if (const qsizetype missing = source.missingFields(plan.fields))
        result.incomplete.push_back({number, translated("te weinig velden, %1 leeg bewaard").arg(missing)});
    if (const auto earlier = keysRead.constFind(stored->key); earlier != keysRead.cend())
        result.repeated.push_back(
            {number, translated("sleutel %1 stond al op lijn %2").arg(stored->key.trimmed()).arg(*earlier)});
    else
        keysRead.insert(stored->key, number);
}

} // namespace import_lines

QString ImportResult::summary(const QString& table, int most) const
{
    if (!failure.isEmpty())
        return failure;
    QStringList lines;
    lines << translated("Import %1: %2 lijnen gelezen, %3 bewaard (%4 nieuw, %5 bijgewerkt), %6 geweigerd")
                 .arg(table)
                 .arg(read)
                 .arg(stored())
                 .arg(added)
                 .arg(updated)
                 .arg(refused.size());
    if (!scriptFailure.isEmpty())
        lines << translated("Het importscript is mislukt: %1").arg(scriptFailure);
    if (!incomplete.empty())
        lines << translated("Lijnen met te weinig velden: %1").arg(incomplete.size());
    QStringList notes;
    for (const ImportLineNote& note : refused)
        notes << translated("Lijn %1 geweigerd: %2").arg(note.line).arg(note.text);
    for (const auto* kind : {&incomplete, &repeated}) {
        for (const ImportLineNote& note : *kind)
            notes << translated("Lijn %1: %2").arg(note.line).arg(note.text);
    }
    if (notes.size() > most) {
        const qsizetype more = notes.size() - most;
        notes.resize(most);
        notes << (more == 1 ? translated("… en nog 1 opmerking in het logboek")
                            : translated("… en nog %1 opmerkingen in het logboek").arg(more));
    }
    return (lines + notes).join('\n');
}

QString importfile(const QString& tableName, const QString& definitionName)
{
    return importRun(tableName, definitionName).failure;
}

ImportResult importRun(const QString& tableName, const QString& definitionName)
{
    ImportResult result;
    const auto fail = [&](const QString& text) {
        result.failure = text;
        return result;
    };
    const auto failConversion = [&](const UnreadableConversion& unreadable) {
        return fail(
            translated("Importdefinitie %1 (%2), veld %3: %4")
                .arg(definitionName.trimmed(), tableName.trimmed(), captionOf(unreadable.field), unreadable.reason));
    };
    fillStandardDefinition();
    const QString name = tableName.trimmed();
    const auto found = findImportDefinition(name, definitionName);
    const Table* table = findTable(name.toLower());
    if (!found || !table)
        return fail(translated("Bestandsdefinitie niet gevonden (%1)").arg(name));
    const ImportDefinition& definition = *found;
    ImportPlan plan{.table = *table, .definition = definition};
    try {
        plan.fields = importFields(*table, definition);
    } catch (const UnreadableConversion& unreadable) {
        return failConversion(unreadable);
    }

    const QString keyName = keyFieldOf(definition.keyReference);
    plan.keyField = keyName.isEmpty() ? nullptr : table->findField(keyName);
    const auto keyImport = std::ranges::find(plan.fields, plan.keyField, &ImportField::field);
    plan.keyImport = plan.keyField && keyImport != plan.fields.end() ? &*keyImport : nullptr;
    plan.references = referencesOf(*table, plan.fields);
    WaitingLines waiting;
    if (plan.keyImport && std::ranges::any_of(plan.references, [&](const CheckedReference& reference) {
            return std::ranges::any_of(reference.tables,
                                       [&](const auto& named) { return &named->lookup.table() == table; });
        }))
        plan.waiting = &waiting;
    for (const Index& index : table->indexes()) {
        if (index.segments.size() == 1 && index.segments.front().field == plan.keyField &&
            !index.segments.front().folded && index.condition.isAlways())
            plan.keyIndex = &index;
    }
    if (!plan.keyField || (!plan.keyImport && definition.counter.isEmpty()))
        return fail(translated("Geen sleutelveld gedefineerd (%1)").arg(name));
    try {
        if (plan.keyImport)
            refuseKeyReadingFields(*table, *plan.keyImport);
    } catch (const UnreadableConversion& unreadable) {
        return failConversion(unreadable);
    }

    if (definition.kind != FileKind::Fixed && definition.kind != FileKind::Separated &&
        definition.kind != FileKind::Table)
        return fail(translated("Dit bestandstype kan niet worden ingelezen (%1)").arg(name));
    plan.file = exportFilePath(definition.file, Scope());
    if (!QFileInfo(plan.file).isFile())
        return fail(translated("Import bestand niet gevonden (%1)").arg(name));

    const bool isTable = definition.kind == FileKind::Table;
    const DbfTable dbf = isTable ? readDbf(plan.file) : DbfTable();
    const QStringList lines = isTable ? QStringList() : textLines(plan.file);
    const size_t count = isTable ? dbf.rows.size() : size_t(lines.size());
    result.read = int(count);

    // Emptying the table and reading the file are one action: a failed import leaves the table as it was. Within it
    // each line is stored whole or not at all.
    transaction([&] {
        const auto lineAt = [&](size_t i) {
            return isTable ? SourceLine(definition, dbf, i) : SourceLine(definition, lines[i]);
        };
        importLines(plan, lineAt, count, result);
    });

    // The lines are stored by now: a script that fails is said after them, and keeps no other table from its run.
    const QString script = importScriptPath(name);
    if (QFileInfo::exists(script) && !isBlank(readTextFile(script))) {
        try {
            Script().run(readTextFile(script), QFileInfo(script).fileName());
        } catch (const ScriptError& error) {
            result.scriptFailure = errorText(error);
        }
    }
    showStatus({});
    return result;
}

} // namespace quendral
