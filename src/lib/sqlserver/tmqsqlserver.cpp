/*
 * Builds statements for SQL Server and runs them over ODBC. The values of a record travel as named
 * parameters, while table and column names, which cannot be parameters, pass through nameOf().
 * Each statement goes through run(), which clears the last message and turns an Error into an
 * empty result with a new one. query() keeps its rows by name until another query of that name
 * succeeds.
 */
#include "lib/sqlserver/tmqsqlserver.h"

#include "platform/base/text.h"

#include <QRegularExpression>

#include <optional>

namespace quendral {
namespace {

/// A table or column name as the statement writes it: only letters, digits, "_", "." and "#", so that a name cannot
/// change what the statement does.
QString nameOf(const QString& name)
{
    // "dbo.orders" and "#work" pass; a name in brackets, such as "[order lines]", is refused.
    static const QRegularExpression plain(R"(^[A-Za-z_#][A-Za-z0-9_.#]*$)");
    const QString trimmed = name.trimmed();
    if (!plain.match(trimmed).hasMatch())
        throw OdbcError("Dit is geen tabel- of kolomnaam\n" + trimmed);
    return trimmed;
}

// SQL Server by default refuses a given value for an identity column, so insert() and update()
// both leave this one out.
bool isIdentity(const QString& column)
{
    return column.trimmed().compare("id", Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<std::vector<OdbcValues>> tmqsqlserver::run(const QString& statement, const OdbcValues& parameters)
{
    sql_errormessage.clear();
    if (isBlank(connectionstring)) {
        sql_errormessage = "No connectionstring";
        return std::nullopt;
    }
    try {
        return runOdbc(connectionstring, statement, parameters);
    } catch (const Error& error) {
        sql_errormessage = error.message();
        return std::nullopt;
    }
}

qint64 tmqsqlserver::query(const QString& statement, const QString& resultSet, const OdbcValues& parameters)
{
    const auto rows = run(statement, parameters);
    // After a failure the rows of an earlier query of this name are still there, so look at the
    // result before calling resultSet().
    if (!rows)
        return -1;
    m_results[resultSet.trimmed().toLower()] = *rows;
    return qint64(rows->size());
}

qint64 tmqsqlserver::insert(const QString& table, const OdbcValues& record)
{
    QStringList columns;
    QStringList values;
    OdbcValues parameters;
    // A name that nameOf() refuses throws before run() is reached, so it is caught here and told
    // in the same way.
    try {
        for (auto field = record.begin(); field != record.end(); ++field) {
            if (isIdentity(field.key()))
                continue;
            const QString column = nameOf(field.key());
            columns << column;
            // Numbered by the columns written, not by the fields of the record: id, name and qty
            // give "?p1, ?p2" for name and qty.
            values << "?p" + QString::number(columns.size());
            parameters.insert("p" + QString::number(columns.size()), field.value());
        }
        // NOCOUNT keeps the INSERT's own count out of the results, so that the SELECT's row is
        // what comes back. @@ROWCOUNT must be read directly after the INSERT, as the next
        // statement changes it. SCOPE_IDENTITY() ignores an id that a trigger's insert made in
        // another table.
        const auto rows = run(QString("SET NOCOUNT ON; INSERT INTO %1 (%2) VALUES (%3); SELECT @@ROWCOUNT AS written, "
                                      "SCOPE_IDENTITY() AS id")
                                  .arg(nameOf(table), columns.join(", "), values.join(", ")),
                              parameters);
        if (!rows || rows->empty())
            return -1;
        insert_id = rows->front().value("id").integer();
        return rows->front().value("written").integer();
    } catch (const OdbcError& error) {
        sql_errormessage = error.message();
        return -1;
    }
}

bool tmqsqlserver::cursor(const QString& table, const QString& resultSet)
{
    try {
        // No row passes 1 = 0, so success is 0 rows and only -1 is a failure.
        return query(QString("SELECT * FROM %1 WHERE 1 = 0").arg(nameOf(table)), resultSet) >= 0;
    } catch (const OdbcError& error) {
        sql_errormessage = error.message();
        return false;
    }
}

qint64 tmqsqlserver::update(const QString& table, const QString& condition, const OdbcValues& record)
{
    try {
        QString statement = "SET NOCOUNT ON; UPDATE " + nameOf(table) + ' ';
        OdbcValues parameters;
        if (record.isEmpty()) {
            // The caller's text brings its own SET here, as in "SET qty = 0 WHERE id = 5".
            statement += condition;
        } else {
            QStringList assignments;
            for (auto field = record.begin(); field != record.end(); ++field) {
                if (isIdentity(field.key()))
                    continue;
                const QString name = "p" + QString::number(assignments.size() + 1);
                assignments << nameOf(field.key()).toLower() + " = ?" + name;
                parameters.insert(name, field.value());
            }
            // A record with Name and the condition "id = 5" gives "SET name = ?p1 WHERE id = 5".
            statement += "SET " + assignments.join(", ") + " WHERE " + condition;
        }
        const auto rows = run(statement + "; SELECT @@ROWCOUNT AS changed", parameters);
        // 0 means that the statement ran but no row passed the condition.
        return rows && !rows->empty() ? rows->front().value("changed").integer() : -1;
    } catch (const OdbcError& error) {
        sql_errormessage = error.message();
        return -1;
    }
}

bool tmqsqlserver::exec(const QString& statement, const OdbcValues& parameters)
{
    return run(statement, parameters).has_value();
}

bool tmqsqlserver::job_exec(const QString& job)
{
    // The agent starts the job and does not wait for its end, so true says nothing of how the job
    // ends; job_result() asks for that.
    return exec("EXEC msdb.dbo.sp_start_job @job_name = ?job", {{"job", job.trimmed()}});
}

bool tmqsqlserver::job_result(const QString& job, int& status, int& outcome)
{
    status = outcome = -1;
    // Both a failure (-1) and an answer without rows (0) stop here, as front() below needs a row.
    // The answer replaces any result set that a caller keeps as "sqlResult".
    if (query("EXEC msdb.dbo.sp_help_job @job_name = ?job, @job_aspect = 'JOB'", "sqlResult",
              {{"job", job.trimmed()}}) <= 0)
        return false;
    const OdbcValues& row = resultSet("sqlResult").front();
    outcome = int(row.value("last_run_outcome").integer());
    status = int(row.value("current_execution_status").integer());
    return true;
}

const std::vector<OdbcValues>& tmqsqlserver::resultSet(const QString& name) const
{
    // Static, because the method returns a reference, which must outlive the call for an unknown
    // name too.
    static const std::vector<OdbcValues> none;
    const auto found = m_results.find(name.trimmed().toLower());
    return found == m_results.end() ? none : *found;
}

} // namespace quendral
