/*
 * Creates the two archive tables over ODBC, each only if it is missing, so a repeated start keeps
 * the rows already filed.
 */
#include "archivist/archive_tables.h"

#include "platform/io/odbc/odbc.h"

namespace quendral {

void createArchiveTables(const QString& connectionString)
{
    // The type for binary contents depends on the database: blob for SQLite, otherwise
    // PostgreSQL's bytea.
    const QString bytes = connectionString.contains("sqlite", Qt::CaseInsensitive) ? "blob" : "bytea";
    runOdbc(connectionString, R"(create table if not exists "file" (id integer primary key, name varchar(255),
        text text, data )" + bytes +
                                  R"(, extension varchar(10), utccreated timestamp, utctimestamp timestamp))");
    runOdbc(connectionString, R"(create table if not exists fileindex (id integer primary key, fileid integer,
        name varchar(50), data varchar(255), sequence integer, utctimestamp timestamp))");
}

} // namespace quendral
