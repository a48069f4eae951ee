/*
 * Runs statements through runOdbc and runOdbcTogether on an SQLite file in a temporary folder. The
 * fixture's constructor creates the table, and each call passes the connection string anew, so
 * what the calls share is the file.
 */
#include "platform/io/odbc/odbc.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

struct Odbc : testing::Test {
    Odbc() { run("create table t (id varchar(40), n integer, kg double, at timestamp)"); }

    std::vector<OdbcValues> run(const QString& statement, const OdbcValues& parameters = {}, size_t most = SIZE_MAX)
    {
        return runOdbc("DRIVER=SQLite3;Database=" + folder.filePath("outside.db"), statement, parameters, most);
    }

    QTemporaryDir folder;
};

TEST_F(Odbc, ValuesAreBoundByNameAndComeBackTyped)
{
    const QString hostile = "x'); drop table t; --";
    const DateTime moment(Date(2026, 3, 10), 8, 15);
    // Both `?name` and `:name` mark a parameter, letter case does not matter, and a value that no
    // marker uses is ignored.
    run("insert into t values (?PID, :n, ?kg, ?at)",
        {{"pId", hostile}, {"n", 7}, {"kg", Decimal(25) / 2}, {"at", moment}, {"unused", 1}});
    // Markers within quotes stay plain text, and `:n` fills two columns. The empty moment comes
    // back as an empty Value.
    run("insert into t values ('?pId :n', :n, :n, :at)", {{"pId", "no"}, {"n", 8}, {"at", DateTime()}});

    const auto rows = run("select ID, n, kg, at from t order by n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (OdbcValues{{"id", hostile}, {"n", 7}, {"kg", Decimal(25) / 2}, {"at", moment}}));
    EXPECT_EQ(rows[1], (OdbcValues{{"id", "?pId :n"}, {"n", 8}, {"kg", 8}, {"at", Value()}}));
    EXPECT_EQ(run("select * from t", {}, 1).size(), 1u);
}

TEST_F(Odbc, FailuresAreRaisedWithoutTheConnectionString)
{
    EXPECT_THAT([&] { run("select * from absent"); }, testing::ThrowsMessage<OdbcError>(testing::HasSubstr("absent")));
    // The password must not turn up in a message that may be shown or logged.
    EXPECT_THAT([] { runOdbc("DSN=nowhere;PWD=geheim", "select 1"); },
                testing::ThrowsMessage<OdbcConnectionError>(testing::Not(testing::HasSubstr("geheim"))));
}

TEST_F(Odbc, StatementsRunTogetherOrNotAtAll)
{
    const QString connection = "DRIVER=SQLite3;Database=" + folder.filePath("outside.db");
    runOdbcTogether(connection,
                    {{"insert into t (id) values (:id)", {{"id", "a"}}}, {"insert into t (id) values ('b')"}});
    // The delete succeeds before the insert fails, so the two rows counted below show that it was
    // undone.
    EXPECT_THROW(runOdbcTogether(connection, {{"delete from t"}, {"insert into absent values (1)"}}), OdbcError);
    EXPECT_EQ(run("select id from t").size(), 2u);
}

} // namespace
} // namespace quendral
