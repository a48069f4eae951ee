/*
 * Checks how insert_weeg takes a weighing from the buffer table Weeg2 over into Weeg, on both
 * database engines. The copy, the mark on the buffered row, any new code or number and an
 * edition's extra row must succeed or fail together. The tests go through repeated, stale,
 * simultaneous and failing calls, and compare the rows left in both tables. A refused call returns
 * false, so callers have to look at the result.
 */
#include "lib/editions/places.h"
#include "lib/numbering/counters.h"
#include "lib/text/text.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "support/lib/dossier_test.h"
#include "support/lib/test_edition.h"

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

struct InsertWeegTest : BothEnginesTest {
    template <typename T>
    static T weighing(const QString& code, const QString& number)
    {
        T wg;
        wg.wg_code = code;
        wg.wg_nr = number;
        wg.wg_netto = 24000;
        return wg;
    }

    template <typename T>
    static T stored(const QString& code, const QString& number)
    {
        T wg = weighing<T>(code, number);
        insert(wg);
        return wg;
    }

    template <typename T>
    static QStringList rowsOf()
    {
        QStringList rows;
        for (const T& wg : Cursor<T>())
            rows << wg.wg_code + "/" + wg.wg_nr + (wg.wg_transfer ? " transferred" : "");
        return rows;
    }
};
ON_BOTH_ENGINES(InsertWeegTest);

TEST_P(InsertWeegTest, CopiesAndMarksOnce)
{
    Weeg2 buffered = stored<Weeg2>("00000040", "000009");
    // This object carries no mark of its own, so the refusal has to come from what the database
    // holds.
    Weeg2 sameCode = weighing<Weeg2>("00000040", "000009");
    EXPECT_TRUE(appl.insert_weeg(buffered));
    EXPECT_FALSE(appl.insert_weeg(sameCode));

    EXPECT_EQ(rowsOf<Weeg>(), QStringList{"00000040/000009"});
    EXPECT_EQ(rowsOf<Weeg2>(), QStringList{"00000040/000009 transferred"});
    EXPECT_EQ(find(Weeg::code, "00000040")->wg_netto, 24000);
    EXPECT_EQ(user.notices, QStringList{"Weging reeds overgezet : 000009"});
    EXPECT_TRUE(Cursor<Olvaq_weeg_orders>().isEmpty());
}

TEST_P(InsertWeegTest, ReplacesTakenKeysAndIsNotDoubledByAStaleCopy)
{
    stored<Weeg>("00000001", "000001");
    Weeg2 buffered = stored<Weeg2>("00000001", "000001");
    Weeg2 readElsewhere = buffered;
    // Takes up a code in the buffer only. Code 1 is in use in Weeg and code 2 here, so the new
    // code is 3; the number only has to avoid 000001 and becomes 000002.
    stored<Weeg2>("00000002", "");

    EXPECT_TRUE(appl.insert_weeg(buffered));
    EXPECT_EQ(std::tuple(buffered.wg_code, buffered.wg_nr), std::tuple("00000003", "000002"));
    EXPECT_FALSE(buffered.isChanged());
    // The copy still has the old code and no mark, yet it must not go in again.
    EXPECT_FALSE(appl.insert_weeg(readElsewhere));
    EXPECT_EQ(rowsOf<Weeg>(), (QStringList{"00000001/000001", "00000003/000002"}));
}

TEST_P(InsertWeegTest, WorkstationsThatEmptyTheBufferAtOnceDoubleNothing)
{
    // Each is renumbered, so no unique index would stop a second copy.
    constexpr int count = 30;
    for (int i = 1; i <= count; ++i) {
        stored<Weeg>(NullLead(i, 8), NullLead(i, 6));
        stored<Weeg2>(NullLead(i, 8), NullLead(i, 6));
    }
    std::array<pid_t, 4> workstations;
    for (pid_t& process : workstations) {
        // The parent goes on to start the next process; only the child runs the rest of the loop
        // body.
        if ((process = ::fork()) != 0)
            continue;
        // Each child opens its own connection, since one inherited through fork cannot be shared
        // between processes. It leaves with _exit, which skips the destructors and test teardown
        // that belong to the parent.
        Database database(currentDatabase().location(), currentDatabase().schema());
        const UseDatabase use(database);
        for (Weeg2& buffered : Cursor<Weeg2>())
            appl.insert_weeg(buffered);
        ::_exit(0);
    }
    // Counting has to wait until the children are done. The 30 rows already in Weeg plus one copy
    // of each buffered row make 60.
    for (const pid_t process : workstations)
        ::waitpid(process, nullptr, 0);
    EXPECT_EQ(rowsOf<Weeg>().size(), 2 * count);
    EXPECT_EQ(rowsOf<Weeg2>().filter("transferred").size(), count);
}

TEST_P(InsertWeegTest, TakesAWeighingThatIsNotInTheBufferYet)
{
    // Both numbers are empty, and an empty number does not count as taken: the new row keeps its
    // own.
    stored<Weeg>("00000001", "");
    Weeg2 unsaved = weighing<Weeg2>("00000040", "");
    EXPECT_TRUE(appl.insert_weeg(unsaved));
    EXPECT_FALSE(appl.insert_weeg(unsaved));
    EXPECT_EQ(rowsOf<Weeg>(), (QStringList{"00000001/", "00000040/"}));
}

TEST_P(InsertWeegTest, AFailureLeavesNoTraceAndCanBeRetried)
{
    // An edition's own row of the weighing goes in with it, or neither does.
    const ScopedEdition grain("Olvaq", [](Extensions& places) {
        ScopedEdition::put(places, places::takenOverWeighing, std::function<void(const Weeg&)>([](const Weeg& wg) {
                               Olvaq_weeg_orders row;
                               row.copyFrom(wg);
                               insert(row);
                           }));
    });
    sysvar.weeg_versie = "Olvaq";
    // Takes number 000009, so the buffered weighing needs a new one from the counter. The check on
    // lastNumber below then shows that the counter is rolled back as well.
    stored<Weeg>("00000001", "000009");
    Weeg2 buffered = stored<Weeg2>("00000040", "000009");
    // Has the code that the edition's row will get, so the insert in the callback fails after the
    // take-over has begun.
    Olvaq_weeg_orders inTheWay;
    inTheWay.wg_code = "00000040";
    insert(inTheWay);

    EXPECT_FALSE(appl.insert_weeg(buffered));
    EXPECT_EQ(user.notices, QStringList{"Weging kan niet worden geimporteerd : 000009"});
    EXPECT_FALSE(buffered.isChanged());
    EXPECT_EQ(rowsOf<Weeg>(), QStringList{"00000001/000009"});
    EXPECT_EQ(lastNumber("WEG"), 0);

    remove(inTheWay);
    EXPECT_TRUE(appl.insert_weeg(buffered));
    EXPECT_TRUE(exists(Olvaq_weeg_orders::code, "00000040"));
}

TEST_P(InsertWeegTest, CopiesNothingWhenMarkingFails)
{
    Weeg2 buffered = stored<Weeg2>("00000040", "000009");
    // The object was read from the buffer but its row is now gone, so there is nothing to mark.
    // That differs from an unsaved weighing, which is accepted.
    removeAll(Cursor<Weeg2>());
    EXPECT_FALSE(appl.insert_weeg(buffered));
    EXPECT_TRUE(rowsOf<Weeg>().isEmpty());
}

} // namespace
} // namespace quendral
