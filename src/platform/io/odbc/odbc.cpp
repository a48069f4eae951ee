/*
 * Runs statements on an outside database through a separately loaded library. Named parameters
 * become question marks with a list of values in the same order, and the call crosses over in Qt's
 * types only. On the way back a failure becomes an exception and the columns of each row become
 * Values. No connection is kept between calls; what stays is the pointer to the loaded function.
 */
#include "platform/io/odbc/odbc.h"

#include "platform/base/os/deferred.h"
#include "platform/base/text.h"
#include "platform/io/odbc/odbc_calls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

namespace quendral {
namespace {

QVariant toVariant(const Value& value)
{
    switch (value.type()) {
    // A null that still carries a type, so the driver can bind it as a text parameter.
    case ValueType::Null: return QVariant(QMetaType::fromType<QString>());
    case ValueType::Logical: return value.logical();
    case ValueType::Bytes: return value.bytes();
    case ValueType::Date:
    case ValueType::DateTime:
        return value.isEmpty() ? QVariant(QMetaType::fromType<QDateTime>())
                               : QDateTime(value.date().toQDate(), value.dateTime().time());
    // A number goes as text, which keeps it exact. Qt would take a null text for NULL.
    default: return "" + value.toString();
    }
}

Value toValue(const QVariant& variant)
{
    // Tested before the type, since a NULL from a typed column still reports that type.
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::Bool: return variant.toBool();
    case QMetaType::QByteArray: return variant.toByteArray();
    case QMetaType::QDate: return Date(variant.toDate());
    case QMetaType::QDateTime: return DateTime(variant.toDateTime());
    case QMetaType::QString:
    case QMetaType::QTime: return variant.toString();
    // Whole and broken numbers alike pass through their text; what does not parse as a number
    // stays text.
    default: return Value::parse(ValueType::Number, variant.toString()).value_or(variant.toString());
    }
}

struct PositionalStatement {
    QString text;
    QVariantList values;
};

/// ODBC knows parameters by position only. Quoted texts and comments are passed over.
PositionalStatement byPosition(const QString& statement, const OdbcValues& parameters)
{
    // Only the last alternative fills group 1; the others swallow quoted texts, bracketed names
    // and comments whole. A doubled quote, as in 'it''s', simply matches as two texts. The
    // lookbehind leaves a cast such as x::int alone.
    static const QRegularExpression token(R"('[^']*'|"[^"]*"|\[[^\]]*\]|--[^\n]*|/\*[\s\S]*?\*/|(?<!:)[?:](\w+))");
    const QStringList names = parameters.keys();
    PositionalStatement result;
    // End of the last replaced parameter. Skipped matches do not move it, so their text is copied
    // along with the next piece.
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(statement)) {
        const auto name = std::ranges::find_if(names, [&](const QString& n) { return sameName(n, match.captured(1)); });
        // A name that is not among the parameters stays in the statement as written.
        if (name == names.end())
            continue;
        // With id = 5, "a = :id AND b = ':id'" becomes "a = ? AND b = ':id'" with the values [5].
        // A name used twice gives two marks and its value twice.
        result.text += statement.mid(copied, match.capturedStart() - copied) + u'?';
        result.values << toVariant(parameters[*name]);
        copied = match.capturedEnd();
    }
    result.text += statement.mid(copied);
    return result;
}

/// Qt's database library, from beside this one, at the first call. What fails is raised as the database says it.
OdbcOutcome called(const OdbcCall& call)
{
    // A static local is initialised once, also when several threads arrive together; later calls
    // reuse the pointer.
    static const auto run = reinterpret_cast<decltype(&quendral_runOdbc)>(libraryFunction(
        qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-odbc.so"), "quendral_runOdbc"));
    OdbcOutcome outcome;
    run(call, outcome);
    switch (outcome.failure) {
    case OdbcOutcome::Failure::None: return outcome;
    case OdbcOutcome::Failure::Connection: throw OdbcConnectionError(outcome.reason);
    case OdbcOutcome::Failure::Statement: break;
    }
    // Reached for a refused statement only. The connection error derives from this one, so
    // catching OdbcError covers both.
    throw OdbcError(outcome.reason);
}

OdbcCall::Statement positional(const QString& statement, const OdbcValues& parameters)
{
    PositionalStatement positional = byPosition(statement, parameters);
    return {.text = std::move(positional.text), .values = std::move(positional.values)};
}

} // namespace

void runOdbcTogether(const QString& connectionString, const std::vector<OdbcStatement>& statements)
{
    OdbcCall call{.connectionString = connectionString, .statements = {}, .together = true};
    for (const OdbcStatement& statement : statements)
        call.statements.push_back(positional(statement.text, statement.parameters));
    // The outcome holds no rows here, as a call in one transaction collects none; failures arrive
    // as exceptions.
    called(call);
}

std::vector<OdbcValues> runOdbc(const QString& connectionString, const QString& statement, const OdbcValues& parameters,
                                size_t mostRows)
{
    const OdbcOutcome outcome = called({.connectionString = connectionString,
                                        .statements = {positional(statement, parameters)},
                                        .together = false,
                                        .mostRows = mostRows});
    std::vector<OdbcValues> rows;
    // The maps are sorted by column name, so the column order of the statement is not kept.
    for (const QVariantMap& row : outcome.rows) {
        OdbcValues& values = rows.emplace_back();
        for (auto column = row.begin(); column != row.end(); ++column)
            values[column.key()] = toValue(column.value());
    }
    return rows;
}

} // namespace quendral
