#pragma once

// What the run of an import and its checks of the records that the lines name share: the definition as the run reads
// it, the lines of the file, and what became of each. The lines that name a record of their own table that a later
// line adds wait for it, and are stored after the last.

#include "lib/exchange/exports.h"
#include "platform/base/text.h"
#include "platform/db/lookup.h"
#include "platform/db/record.h"
#include "platform/expr/expression.h"
#include "platform/io/formats/dbf.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace quendral::import_lines {

/// A line that the run refuses, with the reason in the user's words.
struct RefusedLine {
    QString reason;
};

/// A field as its user knows it: by its caption.
QString captionOf(const Field& field);

struct ImportField {
    const Field* field;
    ImportLine line;
    Expression expression;
    /// Where the expression's "$" stood, as the user wrote it.
    std::optional<qsizetype> valueAt;

    /// An error of the expression, as it is in the text that the user wrote.
    ExpressionError asWritten(const ExpressionError& error) const;

    /// The value read, through the conversion expression. A name of a field reads `record`, which the line writes, as
    /// the line has filled it so far. A conversion that fails refuses the line, naming the field.
    Value converted(const Value& read, const Record* record = nullptr) const;
};

/// One line of the file, or one record of a table file.
class SourceLine {
public:
    SourceLine(const ImportDefinition& definition, QString text) : m_definition(definition), m_text(std::move(text))
    {
        if (definition.kind == FileKind::Separated)
            m_fields = m_text.split(separator());
    }
    SourceLine(const ImportDefinition& definition, const DbfTable& table, size_t row)
        : m_definition(definition), m_table(&table), m_row(row)
    {
    }

    Value value(const ImportLine& line) const
    {
        Value value;
        if (m_table) {
            value = line.sourceColumn.trimmed().isEmpty() ? Value(QString())
                                                          : m_table->value(m_row, line.sourceColumn.trimmed());
        } else if (m_definition.kind == FileKind::Fixed) {
            value = line.from >= 1 ? m_text.mid(line.from - 1, std::max(0, line.to - line.from + 1)) : QString();
        } else {
            QString field = line.from >= 1 && line.from <= m_fields.size() ? trimRight(m_fields[line.from - 1]) : "";
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2);
            value = field;
        }
        if (value.type() == ValueType::Text)
            return value.text().remove(u'"');
        return value;
    }

    /// Whether the text of the line, or of a table file's columns that the import reads, holds a character that the
    /// file cannot mean.
    bool holdsUnreadable(const std::vector<ImportField>& fields) const;

    /// The number of fields that a separated line lacks for the last field that the import reads, or 0.
    qsizetype missingFields(const std::vector<ImportField>& fields) const
    {
        if (m_table || m_definition.kind != FileKind::Separated)
            return 0;
        int last = 0;
        for (const ImportField& f : fields)
            last = std::max(last, f.line.from);
        return std::max<qsizetype>(0, last - m_fields.size());
    }

private:
    QString separator() const
    {
        return m_definition.separator.trimmed().isEmpty() ? QString(";") : m_definition.separator;
    }

    const ImportDefinition& m_definition;
    QString m_text;
    QStringList m_fields;
    const DbfTable* m_table = nullptr;
    size_t m_row = 0;
};

/// A table that a reference names, with the records that it named so far: a run seeks each code once, and again only
/// after the table has changed, so that a file of a thousand lines of two firms reads two firms.
struct NamedTable {
    Lookup lookup;
    /// By code as sought: the description of the record that has it, or nothing when none has.
    mutable QHash<QString, std::optional<QString>> named{};
    mutable quint64 namedAt = 0;

    std::optional<QString> descriptionOf(const QString& code) const;
};

/// A reference of the imported table that the definition reads, or whose table it chooses by a field it reads.
struct CheckedReference {
    const Reference* declared;
    /// Null when the definition reads it, or nothing is described.
    const Field* described;
    /// By name; a table that the dossier lacks is left out, and names nothing.
    QHash<QString, std::shared_ptr<const NamedTable>> tables;

    /// Null when the record's code names no table.
    const NamedTable* tableOf(const Row& record) const;
};

/// The lines of the run that name a record of the table they are imported into, as a customer names the customer
/// whose address is his postal address, and wait for a later line that adds it.
struct WaitingLines {
    /// The keys of the lines that wait.
    QSet<QString> keys;
    /// Whether a line whose key an earlier line waits with waits too, so that the last line of a key is stored last.
    bool keysWait = true;
    /// Whether a code of a waiting line's key is taken as there, since that line is stored in the same step, and
    /// the codes so taken, to be checked once it has been.
    bool takesWaitingKeys = false;
    struct Taken {
        size_t line;
        const NamedTable* table;
        QString code;
        /// As the refusal quotes it.
        QString reason;
    };
    std::vector<Taken> taken{};
    /// The line being stored, as `taken` counts them.
    size_t line = 0;
};

/// What an import reads, once its definition has been checked.
struct ImportPlan {
    const Table& table;
    const ImportDefinition& definition;
    std::vector<ImportField> fields;
    const Field* keyField = nullptr;
    /// The import field that reads the key, or null when each line draws a new number.
    const ImportField* keyImport = nullptr;
    /// An index on the key field alone, as it is stored, by which a line finds its record; null when the table has
    /// none.
    const Index* keyIndex = nullptr;
    QString file;
    std::vector<CheckedReference> references{};
    /// Null when no line can wait: the run draws its keys, or no reference names its own table.
    WaitingLines* waiting = nullptr;
};

/// A line that names a record of its own table that is not there yet, but may come with a later line, or whose key an
/// earlier line that waits has. Raised before the line has written anything.
struct LineWaits {
    QString key;
};

/// How a line was stored.
struct StoredLine {
    bool isNew = false;
    QString key;
};

/// What became of a line: stored, passed over for its empty key (nothing), refused for the reason given, or left to
/// wait for a later line.
using LineOutcome = std::variant<std::optional<StoredLine>, QString, LineWaits>;

/// The lines that wait for a later line, by their number from 1.
struct WaitingLine {
    int number;
    SourceLine source;
    QString key;
};

/// What `importLines` counts as it goes.
struct Tally {
    ImportResult& result;
    QHash<QString, int> keysRead{}; // the line that first had each key
    std::vector<WaitingLine> waiting{};

    /// Counts what became of line `number`.
    void add(int number, const SourceLine& source, const ImportPlan& plan, const LineOutcome& outcome);
};

/// The references of the table that the definition reads, each with the tables that it can name.
std::vector<CheckedReference> referencesOf(const Table& table, const std::vector<ImportField>& fields);

/// Fills in what the records that the line names give it, and raises RefusedLine for one that does not exist. A code
/// is sought and stored as its key input takes it: in capitals where it is typed so, a number padded with zeros where
/// the codes are. An empty code, and 0 in a number field, name nothing.
void fillReferences(const ImportPlan& plan, Row& record);

/// A line stored whole or refused with its reason, in a transaction of its own.
LineOutcome storeAlone(const ImportPlan& plan, const SourceLine& source);

/// Stores the lines that waited, in their order, all in one step, so that lines that name each other are stored
/// together: a code that one of them names is taken as there when another of them has it as its key. When one of them
/// is refused, or a code so taken is not there after all, the step is undone; the refused lines, and those whose code
/// is not there, are counted as refused, and the others try again without them.
void storeWaiting(const ImportPlan& plan, Tally& tally);

} // namespace quendral::import_lines
