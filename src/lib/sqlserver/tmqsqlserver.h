#pragma once

#include "platform/io/odbc/odbc.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace quendral {

/// A SQL Server database over ODBC, for a caller that holds its connection string. Each operation connects, runs
/// and disconnects, and waits meanwhile, so call them from background work. A failure is told by the result (-1 or
/// false) and by `sql_errormessage`, in the driver's words; nothing is shown.
class tmqsqlserver {
public:
    explicit tmqsqlserver(QString connectionString = {}) : connectionstring(std::move(connectionString)) {}

    void Init(const QString& connectionString) { connectionstring = connectionString; }

    /// Runs a statement into the result set of that name; its number of rows, or -1.
    qint64 query(const QString& statement, const QString& resultSet, const OdbcValues& parameters = {});
    /// Inserts a row of the values, all but an `id`, which the server gives and `insert_id` then holds. The number
    /// of rows written, or -1.
    qint64 insert(const QString& table, const OdbcValues& record);
    /// An empty result set with the table's columns.
    bool cursor(const QString& table, const QString& resultSet);
    /// Sets the columns of the values (all but `id`) in the rows that pass the condition; without values the
    /// condition is the rest of the statement after the table's name. The number of rows changed, or -1.
    qint64 update(const QString& table, const QString& condition, const OdbcValues& record = {});
    bool exec(const QString& statement, const OdbcValues& parameters = {});
    /// Starts an agent job of the server.
    bool job_exec(const QString& job);
    /// The agent's state of a job: its execution status and the outcome of its last run, -1 when unknown.
    bool job_result(const QString& job, int& status, int& outcome);

    /// The rows of a result set, by its name in any letter case.
    const std::vector<OdbcValues>& resultSet(const QString& name) const;

    QString connectionstring;
    QString sql_errormessage;
    qint64 insert_id = 0;

private:
    /// Runs the statement; nothing when it failed, with the reason in `sql_errormessage`.
    std::optional<std::vector<OdbcValues>> run(const QString& statement, const OdbcValues& parameters);

    QMap<QString, std::vector<OdbcValues>> m_results;
};

} // namespace quendral
