// Qt's database library, in a library of its own: only an outside database needs it, and every start of the program
// would load and bind it.

#include "platform/io/odbc/odbc_calls.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace quendral {
namespace {

/// Ends the call with the database's reason.
struct Failed {
    OdbcOutcome::Failure failure;
    QString reason;
};

QString reasonOf(const QSqlError& error)
{
    // The driver manager or database may give no text of its own; Qt's description then stands in.
    return (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
}

void connect(QSqlDatabase& database, QString connectionString)
{
    // Qt puts "DSN=" in front of every string that names no driver or server.
    static const QRegularExpression namesDriver("DRIVER=|SERVER=", QRegularExpression::CaseInsensitiveOption);
    // "DSN=stock;UID=me" goes to Qt as "stock;UID=me", which Qt turns back into the first form;
    // left alone it would begin with "DSN=DSN=". A string with a driver or server passes
    // unchanged.
    if (connectionString.startsWith("DSN=", Qt::CaseInsensitive) && !connectionString.contains(namesDriver))
        connectionString.remove(0, 4);
    database.setDatabaseName(connectionString);
    // Both limits are in seconds, and Qt applies them while opening, so they must be set before
    // that.
    database.setConnectOptions("SQL_ATTR_LOGIN_TIMEOUT=10;SQL_ATTR_CONNECTION_TIMEOUT=30");
    if (!database.open())
        throw Failed{OdbcOutcome::Failure::Connection, reasonOf(database.lastError())};
}

QSqlQuery executed(QSqlDatabase& database, const OdbcCall::Statement& statement)
{
    QSqlQuery query(database);
    // Must precede the execution. Rows are then read once, in order, without Qt caching those
    // already passed.
    query.setForwardOnly(true);
    if (!query.prepare(statement.text))
        throw Failed{OdbcOutcome::Failure::Statement, reasonOf(query.lastError())};
    // Values bind by position, so their order must be that of the question marks in the text.
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    if (!query.exec())
        throw Failed{OdbcOutcome::Failure::Statement, reasonOf(query.lastError())};
    return query;
}

QVariantMap currentRow(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QVariantMap row;
    // Of columns whose names differ only in letter case, or not at all, the last one wins.
    for (int column = 0; column < record.count(); ++column)
        row[record.fieldName(column).toLower()] = record.value(column);
    return row;
}

void runTogether(QSqlDatabase& database, const OdbcCall& call)
{
    if (!database.transaction())
        throw Failed{OdbcOutcome::Failure::Statement, reasonOf(database.lastError())};
    try {
        for (const OdbcCall::Statement& statement : call.statements)
            executed(database, statement);
    } catch (...) {
        // Catches everything, not just Failed, so that no exception leaves the transaction open;
        // it then goes on unchanged.
        database.rollback();
        throw;
    }
    if (!database.commit())
        throw Failed{OdbcOutcome::Failure::Statement, reasonOf(database.lastError())};
}

void runOne(QSqlDatabase& database, const OdbcCall& call, OdbcOutcome& outcome)
{
    QSqlQuery query = executed(database, call.statements.at(0));
    // The limit is tested before the next row is fetched: with a limit of 0 nothing is fetched,
    // and a statement without a result set skips the loop.
    while (query.isSelect() && size_t(outcome.rows.size()) < call.mostRows && query.next())
        outcome.rows.push_back(currentRow(query));
    // Fetching stops in the same way at the last row and at an error; only the error text tells
    // them apart.
    if (query.lastError().isValid())
        throw Failed{OdbcOutcome::Failure::Statement, reasonOf(query.lastError())};
}

} // namespace
} // namespace quendral

extern "C" void quendral_runOdbc(const quendral::OdbcCall& call, quendral::OdbcOutcome& outcome)
{
    using namespace quendral;
    // Qt keeps connections in one table by name, so a fresh name keeps simultaneous calls apart.
    const QString name = QUuid::createUuid().toString();
    // Declared outside the try block, so the database object and its queries are gone before the
    // connection is removed, as Qt requires.
    const auto disconnect = qScopeGuard([&name] { QSqlDatabase::removeDatabase(name); });
    try {
        QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", name);
        connect(database, call.connectionString.trimmed());
        if (call.together)
            runTogether(database, call);
        else
            runOne(database, call, outcome);
    } catch (const Failed& failed) {
        // Replaces the whole outcome, so rows read before the failure are dropped.
        outcome = {.failure = failed.failure, .reason = failed.reason, .rows = {}};
    }
}
