#include "platform/io/odbc/odbc.h"

#include "platform/base/text.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace quendral {
namespace {

QVariant toVariant(const Value& value)
{
    switch (value.type()) {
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
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::Bool: return variant.toBool();
    case QMetaType::QByteArray: return variant.toByteArray();
    case QMetaType::QDate: return Date(variant.toDate());
    case QMetaType::QDateTime: return DateTime(variant.toDateTime());
    case QMetaType::QString:
    case QMetaType::QTime: return variant.toString();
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
    static const QRegularExpression token(R"('[^']*'|"[^"]*"|\[[^\]]*\]|--[^\n]*|/\*[\s\S]*?\*/|(?<!:)[?:](\w+))");
    const QStringList names = parameters.keys();
    PositionalStatement result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(statement)) {
        const auto name = std::ranges::find_if(names, [&](const QString& n) { return sameName(n, match.captured(1)); });
        if (name == names.end())
            continue;
        result.text += statement.mid(copied, match.capturedStart() - copied) + u'?';
        result.values << toVariant(parameters[*name]);
        copied = match.capturedEnd();
    }
    result.text += statement.mid(copied);
    return result;
}

QString reasonOf(const QSqlError& error)
{
    return (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
}

void connect(QSqlDatabase& database, QString connectionString)
{
    // Qt puts "DSN=" in front of every string that names no driver or server.
    static const QRegularExpression namesDriver("DRIVER=|SERVER=", QRegularExpression::CaseInsensitiveOption);
    if (connectionString.startsWith("DSN=", Qt::CaseInsensitive) && !connectionString.contains(namesDriver))
        connectionString.remove(0, 4);
    database.setDatabaseName(connectionString);
    database.setConnectOptions("SQL_ATTR_LOGIN_TIMEOUT=10;SQL_ATTR_CONNECTION_TIMEOUT=30");
    if (!database.open())
        throw OdbcConnectionError(reasonOf(database.lastError()));
}

OdbcValues currentRow(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    OdbcValues row;
    for (int column = 0; column < record.count(); ++column)
        row[record.fieldName(column).toLower()] = toValue(record.value(column));
    return row;
}

} // namespace

namespace {

QSqlQuery executed(QSqlDatabase& database, const QString& statement, const OdbcValues& parameters)
{
    const PositionalStatement positional = byPosition(statement, parameters);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(positional.text))
        throw OdbcError(reasonOf(query.lastError()));
    for (const QVariant& value : positional.values)
        query.addBindValue(value);
    if (!query.exec())
        throw OdbcError(reasonOf(query.lastError()));
    return query;
}

} // namespace

void runOdbcTogether(const QString& connectionString, const std::vector<OdbcStatement>& statements)
{
    const QString name = QUuid::createUuid().toString();
    const auto disconnect = qScopeGuard([&name] { QSqlDatabase::removeDatabase(name); });
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", name);
        connect(database, connectionString.trimmed());
        if (!database.transaction())
            throw OdbcError(reasonOf(database.lastError()));
        try {
            for (const OdbcStatement& statement : statements)
                executed(database, statement.text, statement.parameters);
        } catch (...) {
            database.rollback();
            throw;
        }
        if (!database.commit())
            throw OdbcError(reasonOf(database.lastError()));
    }
}

std::vector<OdbcValues> runOdbc(const QString& connectionString, const QString& statement, const OdbcValues& parameters,
                                size_t mostRows)
{
    const QString name = QUuid::createUuid().toString();
    const auto disconnect = qScopeGuard([&name] { QSqlDatabase::removeDatabase(name); });
    QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", name);
    connect(database, connectionString.trimmed());

    QSqlQuery query = executed(database, statement, parameters);
    std::vector<OdbcValues> rows;
    while (query.isSelect() && rows.size() < mostRows && query.next())
        rows.push_back(currentRow(query));
    if (query.lastError().isValid())
        throw OdbcError(reasonOf(query.lastError()));
    return rows;
}

} // namespace quendral
