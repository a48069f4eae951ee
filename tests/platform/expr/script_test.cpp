/*
 * Runs scripts directly through Script, where run() returns the result or throws a ScriptError.
 * The tests check that bound values, records and functions work together, that failures name their
 * line, and that one Script stays usable after a series of failures.
 */
#include "platform/db/memory_table.h"
#include "platform/expr/script.h"

#include <gtest/gtest.h>

namespace quendral {

class ScriptTest : public testing::Test {
protected:
    MemoryTable trucks{"truck", "plate text(8) \n net decimal(8,2) \n seen date"};
    Row truck = trucks.add({"1-ABC", 1000.1_d, Date(2026, 1, 31)});
    Script script{{.steps = 200'000, .memory = 1'000'000}};
};

TEST_F(ScriptTest, WorksWithWhatItIsHanded)
{
    script.bindRecord("truck", truck);
    script.bindValue("share", 3);
    script.bindFunction("lane.twice", [](Arguments a) { return a[0].number() * 2; });
    // 31 January moves to 1 February and prints with the day first; the tab is what print puts
    // between its arguments.
    EXPECT_EQ(script.run(R"(truck.net = truck.net * share
                            if truck.seen < DATE(2026, 2, 1) then truck.seen = truck.seen + 1 end
                            print(truck.plate:lower() .. '!', truck.seen)
                            return lane.twice(ROUND(2.5)))",
                         "rule"),
              6);
    EXPECT_EQ(truck.get("net"), 3000.3_d);
    EXPECT_EQ(script.takeOutput(), "1-abc!\t01/02/2026\n");
}

TEST_F(ScriptTest, FailsWithTheLineAndStaysUsable)
{
    script.bindRecord("truck", truck);
    script.bindRecord("stored", std::as_const(truck));
    // Covers syntax, refused values, a read-only record, library functions that must be out of
    // reach, and endless loops. The loop around pcall shows that a script cannot catch the step
    // limit and carry on.
    for (const QString source :
         {"if then", "truck.colour = 1", "truck.net = 'much'", "truck.net = 0/0", "stored.net = 1", "LEFT('a')",
          "os.execute('true')", "io.open('/etc/passwd')", "require('os')", "load('return 1')",
          "while true do pcall(error) end", "while true do end"}) {
        try {
            script.run("\n" + source, "rule");
            ADD_FAILURE() << qPrintable(source);
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), 2) << error.what();
        }
    }
    EXPECT_THROW(script.run("local text = 'x' while true do text = text .. text end", "rule"), ScriptError);
    // Few steps but much work: 2000 calls that each convert 100,000 characters.
    EXPECT_THROW(script.run("local text = ('x'):rep(1e5) for i = 1, 2000 do text:upper() end", "rule"), ScriptError);
    // None of the failed assignments above reached the row.
    EXPECT_EQ(script.run("return truck.net", "rule"), 1000.1_d);
}

} // namespace quendral
