/*
 * Checks tmqsqlserver against a database file in a temporary folder. Statements return success or
 * a row count, query keeps its rows under a name for resultSet, and a failure leaves its text in
 * sql_errormessage.
 */
#include "lib/sqlserver/tmqsqlserver.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quendral {
namespace {

// The driver here is SQLite's: what SQL Server alone does fails with the driver's words.
struct SqlServerTest : testing::Test {
    // Declared before the server, whose connection string needs its path, and so removed after the
    // server is gone.
    QTemporaryDir folder;
    tmqsqlserver server{"DRIVER=SQLite3;Database=" + folder.filePath("outside.db")};
};

TEST_F(SqlServerTest, QueriesGoIntoNamedResultSetsAndFailuresKeepTheDriversWords)
{
    ASSERT_TRUE(server.exec("create table klant (id integer primary key, naam text)"))
        << server.sql_errormessage.toStdString();
    ASSERT_TRUE(server.exec("insert into klant (naam) values (?naam)", {{"naam", "JANSSENS"}}));
    EXPECT_EQ(server.query("select naam from klant", "Klanten"), 1);
    // Result sets are found whatever the capitals of their name.
    EXPECT_EQ(server.resultSet("klanten").at(0).value("naam").text(), "JANSSENS");
    EXPECT_TRUE(server.cursor("klant", "leeg"));
    EXPECT_TRUE(server.resultSet("leeg").empty());

    EXPECT_EQ(server.query("select * from geen_tabel", "x"), -1);
    EXPECT_FALSE(server.sql_errormessage.isEmpty());
    EXPECT_FALSE(server.job_exec("Nachtelijke backup"));
    EXPECT_FALSE(server.sql_errormessage.isEmpty());
    // Start at 0 to show that a failing job_result sets both to -1.
    int status = 0;
    int outcome = 0;
    EXPECT_FALSE(server.job_result("Nachtelijke backup", status, outcome));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(outcome, -1);
    EXPECT_EQ(server.insert("klant; drop table klant", {{"naam", "X"}}), -1) << "a name cannot change the statement";
    // Still one row: the table exists and X was not added.
    EXPECT_EQ(server.query("select naam from klant", "Klanten"), 1);

    tmqsqlserver none;
    EXPECT_EQ(none.query("select 1", "x"), -1);
    EXPECT_EQ(none.sql_errormessage, "No connectionstring");
}

} // namespace
} // namespace quendral
