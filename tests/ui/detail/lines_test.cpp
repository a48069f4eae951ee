/*
 * Checks a list of lines under a master key: how lines are numbered, pasted, filtered, stored and
 * deleted, and what they book along the way. Edits stay in the list until storeview(), which
 * writes the lines and books the difference with what was booked before; the tests compare the
 * list, the table and the stock of two silos. LinesTest books and runs on both engines, HeardLines
 * has the same list without booking, and LineAudit uses a table described in text. A list is read
 * with requery() before use, and again when another master's lines are wanted.
 */
#include "platform/db/memory_table.h"
#include "schema/delete_hist.h"
#include "schema/silo.h"
#include "schema/weeg_containers.h"
#include "support/lib/dossier_test.h"
#include "ui/detail/lines.h"

namespace quendral {
namespace {

using Line = Weeg_containers;

/// Lines of weighing W1 whose counts are taken from the stock of the silo that has the container's code.
struct LinesTest : BothEnginesTest {
    LinesTest()
    {
        for (const char* code : {"A", "B"}) {
            Silo silo;
            silo.sl_nr = code;
            insert(silo);
        }
        // The function gets the change in the count and takes it from the silo of the line's code:
        // a new line of 5 brings the stock from 0 to -5. The code is named as a field the booking
        // depends on, so changing it puts the old count back at one silo and takes the new count
        // from the other.
        lines.updatefield(&Line::wc_aantal, {&Line::wc_concode}, [](Decimal change, const Line& line) {
            auto silo = find(Silo::code, line.wc_concode);
            // A code without a silo makes the whole store fail, which the test with code "?"
            // relies on.
            if (!silo)
                throw Error("No such silo");
            increment(*silo, &Silo::sl_voorr, -change);
        });
        lines.voorraaddelupd = true;
        lines.requery();
    }

    void add(const QString& code, int count)
    {
        // The new line becomes the current one, which is the line that the arrow reaches. Nothing
        // is written or booked here.
        lines.newLine();
        lines->wc_concode = code;
        lines->wc_aantal = count;
    }
    static QString describe(const std::vector<Line>& all)
    {
        QStringList parts;
        // The number loses its leading zeros: line "000020" with code A reads "20A".
        for (const Line& line : all)
            parts << QString::number(line.wc_det.toInt()) + line.wc_concode;
        return parts.join(' ');
    }
    QString shown() const { return describe(lines.all()); }
    static QString stored() { return describe(Cursor(Line::code).all()); }
    // Only for a silo that the constructor inserted.
    static Decimal stock(const char* code) { return find(Silo::code, code)->sl_voorr; }

    // Declared before the list, which follows this variable: after another value is assigned, the
    // list works under that master.
    QString master = "W1";
    Lines<Line> lines{&Line::wc_weegcode, master, &Line::wc_det};
};
ON_BOTH_ENGINES(LinesTest);

TEST_P(LinesTest, NumbersInStepsAndInsertsHalfwayUntilNoNumberIsFree)
{
    bool hasLines = false;
    // Ties the flag to the list, so that it tells whether there are lines.
    lines.hoofddetail(hasLines);
    // Without a current line there is nothing to insert before.
    EXPECT_FALSE(lines.insertLine());
    lines.newLine();
    // Going down from the last line adds one, with a number 20 higher.
    lines.down();
    EXPECT_TRUE(hasLines);
    EXPECT_EQ(lines->wc_det, "000040");
    // Each new line takes the number halfway between its neighbours and becomes current. Before 40
    // that gives 30, 25, 22 and 21; between 20 and 21 there is none left, so the call returns
    // false and the loop ends.
    while (lines.insertLine()) {
    }
    EXPECT_EQ(shown(), "20 21 22 25 30 40");
    lines.up();
    while (lines.insertLine()) {
    }
    EXPECT_EQ(shown(), "1 2 5 10 20 21 22 25 30 40");
}

TEST_P(LinesTest, PastesInOrderAlsoUnderAnotherMaster)
{
    add("A", 1);
    add("B", 1);
    add("A", 1);
    lines.storeview();
    lines.copyline({0, 1, 2});
    lines.setCurrentIndex(1);
    lines.pasteline();
    EXPECT_EQ(shown(), "20A 22A 25B 30A 40B 60A");

    master = "W2";
    lines.requery();
    // Adds the copies at the end, numbered from 20 as in an empty list. The lines pasted under W1
    // were not stored, so the stock of A is two lines under W1 and two under W2: -4.
    lines.pastelinenew();
    lines.storeview();
    EXPECT_EQ(describe(Cursor(Line::code).range("W2").all()), "20A 40B 60A");
    EXPECT_EQ(stock("A"), -4);

    master = "W3";
    // Copies the stored lines of W1, so three and not the six that were shown, and puts them in
    // the table without a storeview().
    lines.copyFromMaster("W1");
    EXPECT_EQ(describe(Cursor(Line::code).range("W3").all()), "20A 40B 60A");
}

TEST_P(LinesTest, ALineWhoseNumberWasChangedIsStoredInItsNewPlace)
{
    // Lines that book nothing keep what they were written with from one save to the next.
    Lines<Line> plain{&Line::wc_weegcode, master, &Line::wc_det};
    plain.requery();
    for (const char* code : {"A", "B", "A"}) {
        plain.newLine();
        plain->wc_concode = code;
    }
    plain.storeview();
    // A second save with nothing changed, so that the lines below are moved after a save that had
    // nothing to write.
    plain.storeview();
    // Each case goes on from the one before. From 20A 40B 60A the first line moves to 70, then
    // that same line, now at position 2, moves to 10, and then 40 becomes 50. The list has to be
    // sorted again as well as the table.
    for (const auto& [line, number, order] :
         {std::tuple(0, "000070", "40B 60A 70A"), std::tuple(2, "000010", "10A 40B 60A"),
          std::tuple(1, "000050", "10A 50B 60A")}) {
        plain.setCurrentIndex(line);
        plain->wc_det = number;
        plain.storeview();
        EXPECT_EQ(describe(plain.all()), order) << number;
        EXPECT_EQ(stored(), order) << number;
    }
}

TEST_P(LinesTest, BooksOnlyWhatChanged)
{
    add("A", 5);
    add("B", 9);
    // The line of B is deleted before it was ever stored, so its 9 must not reach the stock.
    lines.deleteLine(true);
    lines.storeview();
    EXPECT_EQ(std::pair(stock("A"), stock("B")), std::pair(Decimal(-5), Decimal(0)));

    lines->wc_aantal = 7;
    // From 5 to 7 books 2 more; the save after it finds no difference and books nothing.
    lines.storeview();
    lines.storeview();
    EXPECT_EQ(stock("A"), -7);

    lines.reenter();
    lines->wc_concode = "B";
    lines->wc_aantal = 2;
    // The 7 goes back to A, which ends at 0, and 2 is taken from B.
    lines.storeview();
    EXPECT_EQ(std::pair(stock("A"), stock("B")), std::pair(Decimal(0), Decimal(-2)));
    EXPECT_EQ(stored(), "20B");

    Line delivered;
    delivered.wc_concode = "A";
    delivered.wc_aantal = 10;
    // A line added this way counts as booked already: raising it from 10 to 11 takes just 1 from
    // A.
    lines.insertrecord(delivered);
    lines->wc_aantal = 11;
    lines.storeview();
    EXPECT_EQ(stock("A"), -1);
    lines.upddeleteall();
    EXPECT_EQ(stock("B"), 0);
}

TEST_P(LinesTest, ALineThatNobodyTouchedBooksNothingAndIsNotWrittenAgain)
{
    add("A", 5);
    add("B", 3);
    add("A", 1);
    lines.storeview();
    // Another writer changes the middle line and books that; the user changes the first one only.
    Line theirs = *find(Line::code, "W1", "000040");
    theirs.wc_aantal = 4;
    update(theirs);
    Silo silo = find(Silo::code, "B").value();
    increment(silo, &Silo::sl_voorr, Decimal(-1));
    lines.setCurrentIndex(0);
    lines->wc_aantal = 7;
    lines.storeview();
    // A had 5 and 1 and gets 2 more: -8. B had 3 and the other writer took 1: -4. Writing the
    // middle line again from the list would put 3 back over their 4.
    EXPECT_EQ(std::pair(stock("A"), stock("B")), std::pair(Decimal(-8), Decimal(-4)));
    EXPECT_EQ(find(Line::code, "W1", "000040")->wc_aantal, 4);
    EXPECT_EQ(lines[1].wc_aantal, 3) << "it stays as it was read";
    lines.storeview();
    EXPECT_EQ(std::pair(stock("A"), stock("B")), std::pair(Decimal(-8), Decimal(-4)));
}

TEST_P(LinesTest, ADeletedLineGoesBackIntoStockOnlyWhenTheUserSaysSo)
{
    // The function fills in the history entry and answers whether it is kept. A deleted line with
    // a count of 1 leaves no trace.
    lines.delete_hist([](const Line& line, Delete_hist& entry) {
        entry.dh_aant = line.wc_aantal;
        return line.wc_aantal > 1;
    });
    for (const int count : {1, 20, 300})
        add("A", count);
    lines.storeview();

    // The first No keeps the line. Yes and Yes delete the 300 and put it back into stock, Yes and
    // No delete the 20 without putting it back. The last call asks nothing and leaves the 1 out of
    // stock too.
    user.answers = {Answer::No, Answer::Yes, Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(lines.deleteLine());
    lines.deleteLine();
    lines.deleteLine();
    lines.deleteLine(true);
    // History is written with the store, not at the moment a line is deleted.
    EXPECT_TRUE(Cursor<Delete_hist>().isEmpty());
    lines.storeview();

    EXPECT_EQ(stored(), "");
    // The three lines had taken 321 and only 300 came back.
    EXPECT_EQ(stock("A"), -21);
    const auto history = Cursor<Delete_hist>().all();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(std::tuple(history[0].dh_aant, history[0].dh_key, history[0].dh_user), std::tuple(300, "W1", "TST"));
}

TEST_P(LinesTest, AFailedStoreWritesNothingAndCanBeRepeated)
{
    add("A", 5);
    // No silo has this code, so booking this line throws. The line of A must then be neither
    // written nor booked.
    add("?", 1);
    EXPECT_THROW(lines.storeview(), Error);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(stock("A"), 0);

    // The failing line is still current and can be corrected. The second try books the full 5 for
    // A, as the first one left nothing behind.
    lines->wc_concode = "B";
    lines.storeview();
    EXPECT_EQ(stored(), "20A 40B");
    EXPECT_EQ(stock("A"), -5);
}

TEST_P(LinesTest, TwoWritersKeepEachOthersFields)
{
    add("A", 5);
    lines.storeview();
    Line theirs = *lines;
    // The other writer sets the weight, the user changes the count. The save writes the user's
    // field over the row as it now stands, and the list takes over the 800.
    theirs.wc_gewicht = 800;
    update(theirs);
    lines->wc_aantal = 6;
    lines.storeview();
    EXPECT_EQ(std::pair(lines->wc_aantal, lines->wc_gewicht), std::pair(6, Decimal(800)));
}

TEST_P(LinesTest, WhatAnotherWriterHasBookedIsNotBookedAgain)
{
    const auto theyMakeIt = [&](int count) {
        // A list of its own without a booking function, so the other writer's difference is booked
        // by hand: from 5 to 7 adds 5 - 7 = -2 to the stock.
        Lines<Line> theirs{&Line::wc_weegcode, master, &Line::wc_det};
        theirs.requery();
        Silo silo = find(Silo::code, "A").value();
        increment(silo, &Silo::sl_voorr, Decimal(theirs->wc_aantal - count));
        theirs->wc_aantal = count;
        theirs.storeview();
        return *theirs;
    };
    add("A", 5);
    lines.storeview();

    // As when an update conflict is settled: their row, with the user's own count on top.
    lines->assignFrom(theyMakeIt(7));
    // The stock stands at -7 for their count of 7, so 8 takes 1 more. Counting from the 5 this
    // list stored would give -10.
    lines->wc_aantal = 8;
    lines.storeview();
    EXPECT_EQ(stock("A"), -8);

    theyMakeIt(20);
    // The table holds 20 while this list still has 8. The deletion has to put back the 20 that was
    // booked, or the stock would stay at -12.
    lines.deleteselected({0});
    lines.storeview();
    EXPECT_EQ(stock("A"), 0);
}

TEST_P(LinesTest, DropsEmptyLinesAsTold)
{
    const auto isEmpty = [](const Line& line) { return line.wc_concode.isEmpty(); };
    for (const char* code : {"A", "", "B", ""})
        add(code, 0);
    lines.lastlinefilter(isEmpty).storeview();
    EXPECT_EQ(stored(), "20A 40 60B");
    lines.linefilter(isEmpty).storeview();
    EXPECT_EQ(stored(), "20A 60B");
}

TEST_P(LinesTest, StoresAndDeletesTheSectionsThatAreNotShown)
{
    int section = 1;
    // The section is asked for through the function, so the variable can change while the list
    // lives.
    lines.rubriek(&Line::wc_type, [&] { return section; }).requery(true);
    add("A", 1);
    section = 2;
    // Shows the other section without losing the line of the first, which has not been stored yet.
    lines.requeryrubriek();
    EXPECT_EQ(lines.count(), 0);
    add("B", 2);
    lines.storeview();
    // Both sections are written by one save. Numbering starts anew in each, hence 20 twice.
    EXPECT_EQ(stored(), "20A 20B");
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines->wc_concode, "B");

    lines.deleteall();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(stock("A") + stock("B"), 0);
}

TEST_P(LinesTest, ChangesAndDeletesASelection)
{
    // A new line copies the one before it, so the two empty calls below give lines of A. The
    // function for updatescreen returns the change that is then made to the chosen lines.
    lines.copylast().updatescreen([] { return [](Line& line) { line.wc_concode = "B"; }; });
    add("A", 1);
    lines.newLine();
    lines.newLine();
    lines.updateline({0, 2});
    EXPECT_EQ(shown(), "20B 40A 60B");
    // Both positions count in the list as it was before the deletion: 20 and 40 go, 60 stays.
    lines.deleteselected({0, 1});
    EXPECT_EQ(shown(), "60B");
    EXPECT_EQ(lines->wc_det, "000060");
}

/// Lines of a master that book nothing.
struct HeardLines : DossierTest {
    QString master = "W1";
    Lines<Line> lines{&Line::wc_weegcode, master, &Line::wc_det};
};

TEST_F(HeardLines, LinesThatNobodyTouchedGoWithTheirMasterToItsNewKey)
{
    lines.requery();
    for (const char* code : {"A", "B", "C"}) {
        lines.newLine();
        lines->wc_concode = code;
    }
    lines.storeview();
    master = "W2";
    // Without a requery the lines are still in the list, and they move to the new key although
    // none was changed. The whole table is read below, so a line left under W1 would show.
    lines.storeview();
    QStringList stored;
    for (const Line& line : Cursor(Line::code).all())
        stored << line.wc_weegcode + line.wc_concode;
    EXPECT_EQ(stored.join(' '), "W2A W2B W2C");
}

TEST_F(HeardLines, OnlyChangedLinesAreWrittenAndLinesChangedBeforeTheCommitBecomeThoseStored)
{
    lines.requery();
    for (const char* code : {"A", "B", "C"}) {
        lines.newLine();
        lines->wc_concode = code;
    }
    lines.storeview();
    // Another writer changes a line that the user leaves alone: it is not written again, and stays as it was shown.
    Line theirs = *find(Line::code, "W1", "000040");
    theirs.wc_gewicht = 800;
    update(theirs);
    lines.setCurrentIndex(0);
    lines->wc_concode = "X";
    lines.storeview();
    EXPECT_EQ(find(Line::code, "W1", "000040")->wc_gewicht, Decimal(800));
    // The list hands out a general row, hence the cast to the line's own type.
    const auto& line40 = static_cast<const Line&>(lines.at(1));
    EXPECT_EQ(std::pair(line40.wc_det, line40.wc_gewicht), std::pair(QString("000040"), Decimal()));

    // A line added after the save and before its commit: the lines become those that were stored.
    const int revision = lines.revision();
    // The new line comes after the save but before the commit. At the commit the list goes back to
    // the three lines that were stored, so the added one is gone, and the changed revision shows
    // that the list is no longer the same.
    transaction([&] {
        lines->wc_concode = "Y";
        lines.storeview();
        lines.newLine();
    });
    QStringList shown;
    for (int position = 0; position < lines.count(); ++position)
        shown << static_cast<const Line&>(lines.at(position)).wc_concode;
    EXPECT_EQ(shown.join(' '), "Y B C");
    EXPECT_EQ(static_cast<const Line&>(lines.at(1)).wc_gewicht, Decimal());
    EXPECT_NE(lines.revision(), revision);
    EXPECT_EQ(find(Line::code, "W1", "000020")->wc_concode, "Y");
}

/// With a hook that is told what each line was, and with one that reads only the line, which keeps no copy of it.
struct HeardLinesOfEitherHook : HeardLines, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, HeardLinesOfEitherHook, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ToldWhatItWas" : "ReadingTheLineOnly"; });

TEST_P(HeardLinesOfEitherHook, EveryChangedLineIsStoredAndTheHookHearsOfTheOthersOnlyWhereItCanChangeThem)
{
    QStringList heard;
    // As a contact is stamped at the next save once it has been marked: here a count of 9 becomes 10.
    const auto hear = [&](Line& line) {
        heard << line.wc_concode;
        if (line.wc_aantal == 9)
            line.wc_aantal = 10;
    };
    // Tells which untouched lines the hook could still change, so that the save can pass over the
    // rest.
    const auto marked = [](const Line& line) { return line.wc_aantal == 9; };
    if (GetParam())
        lines.updaterecproc([&](Line& line, const Line&) { hear(line); }, marked);
    else
        lines.updaterecproc(hear, marked);
    lines.requery();
    for (const char* code : {"A", "B", "C", "D"}) {
        lines.newLine();
        lines->wc_concode = code;
    }
    lines.storeview();
    EXPECT_EQ(heard.join(' '), "A B C D");

    Line line40 = *find(Line::code, "W1", "000040");
    line40.wc_aantal = 9;
    update(line40);
    // Reads the lines again, so that the list holds the 9 just written; without it the mark would
    // not be seen.
    lines.requery(true);
    heard.clear();
    lines.setCurrentIndex(0);
    lines->wc_concode = "X";
    lines.setCurrentIndex(2);
    lines->wc_concode = "Y";
    lines.setCurrentIndex(3); // left as it was
    lines.storeview();
    // A and C were changed, B is heard because of its 9, and D is neither changed nor marked.
    EXPECT_EQ(heard.join(' '), "X B Y");
    QStringList stored;
    for (const Line& line : Cursor(Line::code).all())
        stored << line.wc_concode + QString::number(line.wc_aantal);
    EXPECT_EQ(stored.join(' '), "X0 B10 Y0 D0");

    // B now has 10 and is no longer marked; it is heard this time because its code changes.
    heard.clear();
    lines.setCurrentIndex(1);
    lines->wc_concode = "Z";
    lines.storeview();
    EXPECT_EQ(heard.join(' '), "Z");
    EXPECT_EQ(find(Line::code, "W1", "000040")->wc_concode, "Z");
}

struct LineAudit : DossierTest {};

TEST_F(LineAudit, StampsWhatTheTableHas)
{
    const MemoryTable table("lines", "head text(4) \n note text(9) \n created datetime \n created_user text(3) \n "
                                     "updated_user text(3) \n updated date \n deleted_user text(3)");
    // The master is a fixed value here, and the list gets no field to number its lines by.
    Lines<Row> lines(
        table.table().field("head"), [] { return Value("H"); }, {}, table);
    lines.newLine();
    lines.storeview();
    EXPECT_EQ(lines->get("created"), Value(now()));
    // A first store stamps who created the line and leaves the fields for an update empty.
    EXPECT_EQ(lines->get("updated_user"), Value(""));

    appl.user = "B";
    lines->set("note", "x");
    lines.storeview();
    // The creator stays TST and the second user is noted beside it.
    EXPECT_EQ(lines->get("created_user").text() + lines->get("updated_user").text(), "TSTB");
    // Here updated is a date while created is a datetime, and the save leaves it empty.
    EXPECT_TRUE(lines->get("updated").isEmpty());

    lines.deleteall();
    // The row is marked instead of removed, so a cursor that includes deleted rows still finds it,
    // with the user who did it.
    EXPECT_EQ(Cursor<Row>(table.table()).withDeleted().firstRecord()->get("deleted_user"), Value("B"));
}

} // namespace
} // namespace quendral
