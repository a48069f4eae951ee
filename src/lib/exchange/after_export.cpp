#include "lib/exchange/after_export.h"

#include "lib/translation/translation.h"
#include "platform/expr/isolated_script.h"

#include <QRegularExpression>

namespace quendral {
namespace {

/// `name.field = value`, with a value that Lua reads as it stands: a logical, a number, or a text without escapes.
const QRegularExpression assignment(
    R"(\s*([A-Za-z_]\w*)\s*\.\s*([A-Za-z_]\w*)\s*=\s*(true|false|-?\d{1,15}(?:\.\d{1,15})?|'[^'\\\r\n]*'|"[^"\\\r\n]*")\s*;?)");

/// The value as the worker would hand it over, when it suits the type of the field.
std::optional<Value> literalFor(const QString& literal, ValueType type)
{
    if (literal == "true" || literal == "false")
        return type == ValueType::Logical ? std::optional<Value>(Value(literal == "true")) : std::nullopt;
    if (literal.startsWith(u'\'') || literal.startsWith(u'"'))
        return type == ValueType::Text ? std::optional<Value>(literal.mid(1, literal.size() - 2)) : std::nullopt;
    if (type != ValueType::Number)
        return std::nullopt;
    // Lua keeps a number without a point whole, and makes one with a point a double.
    return literal.contains(u'.') ? Value(Decimal::fromDouble(literal.toDouble()))
                                  : Value(Decimal(literal.toLongLong()));
}

} // namespace

AfterExportCommand::AfterExportCommand(QString command) : m_command(std::move(command))
{
    std::vector<Assignment> found;
    qsizetype at = 0;
    for (;;) {
        const QRegularExpressionMatch match = assignment.match(m_command, at, QRegularExpression::NormalMatch,
                                                               QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            break;
        found.push_back({match.captured(1), match.captured(2), match.captured(3)});
        at = match.capturedEnd();
    }
    if (m_command.mid(at).trimmed().isEmpty())
        m_assignments = std::move(found);
}

AfterExportCommand::~AfterExportCommand() = default;

std::optional<std::vector<std::pair<const Field*, Value>>> AfterExportCommand::fixedValues(const Table& table) const
{
    if (!m_assignments)
        return std::nullopt;
    std::vector<std::pair<const Field*, Value>> values;
    for (const auto& [name, field, literal] : *m_assignments) {
        const Field* target = name == table.name() ? table.findField(field) : nullptr;
        std::optional<Value> value = target ? literalFor(literal, target->valueType()) : std::nullopt;
        // An unknown field or a value of another type is left to the worker, which says what is wrong.
        if (!value)
            return std::nullopt;
        values.emplace_back(target, std::move(*value));
    }
    return values;
}

bool AfterExportCommand::applyAtOnce(Record& record) const
{
    const auto values = fixedValues(record.table());
    if (!values)
        return false;
    for (const auto& [field, value] : *values)
        record.set(*field, value);
    return true;
}

void AfterExportCommand::apply(Record& record)
{
    if (applyAtOnce(record))
        return;
    if (!m_script) {
        m_script = std::make_unique<IsolatedScript>(ScriptLimits{}, IsolatedScript::Globals::Kept);
        m_bound.emplace(record);
        m_script->bindRecord(record.table().name(), *m_bound);
    }
    *m_bound = Row(record);
    m_script->run(m_command, translated("Na export"));
    for (const Field& field : record.table().fields()) {
        if (!(m_bound->get(field) == record.get(field)))
            record.set(field, m_bound->get(field));
    }
}

void AfterExportCommand::applyLater(const Record& record,
                                    std::function<void(Row& changed, std::exception_ptr failure)> done) const
{
    struct Pending {
        explicit Pending(const Record& record) : row(record) {}
        Row row;
        IsolatedScript script;
    };
    auto pending = std::make_shared<Pending>(record);
    if (applyAtOnce(pending->row))
        return done(pending->row, {});
    pending->script.bindRecord(record.table().name(), pending->row);
    // It holds itself until it has answered.
    pending->script.start(
        m_command, translated("Na export"),
        [pending, done = std::move(done)](const Value&, std::exception_ptr failure) { done(pending->row, failure); });
}

} // namespace quendral
