/*
 * Tests work areas through the functions that act on the current WorkAreas: xSELECT() picks an
 * area by its alias, and xSEEK(), xEOF() and the like use the selected area unless given an alias.
 * A snapshot from setDBF() puts the selection, filter, order and position back, either when it
 * goes out of scope or when it is passed to RestDBF(). The last tests cover writing an area's
 * changed row and reading or writing rows by key without one.
 */
#include "on_both_engines.h"

#include "platform/db/areas/by_key.h"
#include "platform/db/areas/work_areas.h"
#include "platform/db/lock.h"
#include "platform/db/upkeep/upkeep.h"

namespace quendral {
namespace {

class Areas : public OnBothEngines {
protected:
    Areas()
    {
        // Inserted out of order, so that row numbers (B 1, A 2, C 3) differ from the order of the
        // codes.
        addLoad("B", "Zand", "P");
        addLoad("A", "Grind");
        addLoad("C", "Zandsteen");
    }

    // Must stay before `areas`: members are initialised in this order, and current() gives the new
    // WorkAreas only once setDBF() has installed it.
    const AreaSnapshot ownAreas = setDBF({}, std::make_shared<WorkAreas>());
    WorkAreas& areas = *WorkAreas::current();
};
ON_BOTH_ENGINES(Areas);

TEST_P(Areas, ASnapshotPutsTheCallerBack)
{
    WorkArea& loads = xSELECT("Load");
    loads.setOrder(Load::key);
    ASSERT_TRUE(xSEEK("B", true));
    {
        const auto snapshot = setDBF("party");
        // The same area as `loads`, since an alias ignores case. Its filter, order and position
        // all change here, and the end of the block must undo each.
        xSELECT("load").where(col(&Load::code) == "C").setOrder(Load::naam);
        loads.first();
        xSELECT("party");
    }
    EXPECT_EQ(areas.selectedAlias(), "load");
    EXPECT_EQ(loads->get("code"), "B");
    EXPECT_EQ(codes(loads), "A B C");

    // Past the end is a position too: it must come back although D was added and the area moved
    // meanwhile.
    loads.goAfterLast();
    auto pastTheEnd = setDBF({}, WorkAreas::application());
    EXPECT_NE(WorkAreas::current().get(), &areas);
    addLoad("D");
    loads.first();
    RestDBF(pastTheEnd);
    EXPECT_EQ(WorkAreas::current().get(), &areas);
    EXPECT_TRUE(loads.isAfterLast());
}

TEST_P(Areas, ASnapshotSkipsWhatIsGone)
{
    WorkArea& loads = xSELECT("load");
    auto snapshot = setDBF();
    // Removes row 1, where the snapshot stands. IfRecord() still finds it while it is only marked
    // as deleted, and no longer after pack().
    remove(*loads);
    EXPECT_TRUE(IfRecord(1));
    pack(*db);
    EXPECT_FALSE(IfRecord(1) || IfRecord(0) || IfRecord(4));
    loads.setOrder(Load::naam);
    loads.last();
    // The snapshot's row is gone, so the area keeps the order and the row that it has now.
    RestDBF(snapshot);
    EXPECT_EQ(loads->get("code"), "C");
    EXPECT_EQ(loads.index(), &*Load::naam);

    auto closed = setDBF();
    areas.close("load");
    RestDBF(closed);
    EXPECT_EQ(areas.find("load"), nullptr);
}

TEST_P(Areas, SeeksAndLooksAhead)
{
    EXPECT_FALSE(TableEmpty("party"));
    WorkArea& loads = xSELECT("load");
    loads.setOrder(Load::naam);
    // Leaves out C: Zandsteen sorts after Zand, and it is the only name that begins with zands.
    loads.range("Grind", "Zand");
    EXPECT_FALSE(xSEEK("zands", true));
    EXPECT_FALSE(xSEEK("zands", false, "load"));
    EXPECT_TRUE(xSEEK("zands", false));
    EXPECT_EQ(codes(loads), "A B");
    EXPECT_TRUE(xSEEK("B", true, "load", "key"));
    // B was found and is the current row, yet xEOF() is true, because no row of the range follows
    // it.
    EXPECT_TRUE(xEOF() && !xBOF());

    CreateCursor("load", "copy");
    EXPECT_EQ(codes(areas.open("copy")), "A B");
    xInsert("copy", *loads);
    EXPECT_EQ(xReccount("copy"), 3);
    EXPECT_EQ(areas.selectedAlias(), "load");
    loads.where(Condition::never());
    EXPECT_TRUE(TableEmpty("load"));
    // Unlike TableEmpty(), the count ignores the area's filter.
    EXPECT_EQ(xReccount("load"), 3);
    EXPECT_EQ(xSCAN({{"A"}, {"B"}, {"B"}}, "B"), 2);
}

TEST_P(Areas, AFailedWriteIsReported)
{
    WorkArea& loads = xSELECT("load");
    EXPECT_EQ(UpdatedFields("load"), "GEEN");
    loads->set("name", "mine");
    EXPECT_EQ(UpdatedFields("load"), "name ; ");
    // Writes B in the database behind the area's back, so UpdData() finds a conflict in the name,
    // while xTableUpdate() overwrites it.
    ASSERT_TRUE(UpdateDataField("load", "key", "B", "name", "theirs"));
    EXPECT_THROW(UpdData(), ConflictError);
    xTableUpdate();
    EXPECT_EQ(find(Load::key, "B")->name, "mine");
    loads->set("code", "A");
    EXPECT_THROW(xTableUpdate(), DuplicateError);
}

TEST_P(Areas, ReadsAndWritesByKey)
{
    bool found = false;
    // Names ignore case, blanks after the key do not matter, and the text comes back padded to its
    // width of 12. Without a row it is empty and not padded.
    EXPECT_EQ(GetDataField("LOAD", "Key", "B   ", "Name", &found), "Zand        ");
    EXPECT_TRUE(found);
    EXPECT_EQ(GetDataField("load", "key", "?", "name", &found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(GetDataRecord("load", "key", "?").get("kind"), 0);
    // Part of a key is not enough here: the index needs both values.
    EXPECT_FALSE(RecordExists("load", "pending", 1));
    EXPECT_TRUE(RecordExists("load", "pending", {1, "B"}));

    Load edited = find(Load::key, "A").value();
    edited.name = "Klei  ";
    EXPECT_EQ(trim_object(edited).get("name"), "Klei");
    // Declared outside the lambda, so that the lock is held until reset().
    std::optional<Lock> theirs;
    asOtherWorkstation([&] { theirs = Lock::tryTake(edited); });
    EXPECT_EQ(UpdateDataRecord("load", edited), UpdateResult::Locked);
    EXPECT_FALSE(UpdateDataField("load", "key", "A", "name", "x"));
    theirs.reset();
    EXPECT_EQ(UpdateDataRecord("load", edited), UpdateResult::Updated);
    EXPECT_EQ(find(Load::key, "A")->name, "Klei");
    EXPECT_EQ(UpdateDataRecord("load2", edited), UpdateResult::NoPrimaryIndex);
    // The record still has its row number, but UpdateDataRecord() looks for the row by its primary
    // key.
    edited.code = "?";
    EXPECT_EQ(UpdateDataRecord("load", edited), UpdateResult::NotFound);
    EXPECT_EQ(GetPrimaryIndex("load"), "key");
}

} // namespace
} // namespace quendral
