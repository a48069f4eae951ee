/*
 * Drives a column search dialog over four weighing records, once per database engine. The fixture
 * inserts the records and registers the declared search under a form name. Tests then open that
 * form and type into it, or call run, which plays a script on the dialog and returns what the
 * search gives back. One test alters the declaration and builds its own form from it.
 */
#include "lib/access/register.h"
#include "lib/settings/sysvar.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

using testing::ElementsAre;

const FormRef proefSearch{u"proef_search"};

struct ColumnSearchTest : testing::WithParamInterface<Engine>, FormTest {
    ColumnSearchTest() : FormTest(ShippedRows::None, GetParam())
    {
        // The columns sort these rows differently: by plate the codes run 2, 3, 1, 4, by number 2,
        // 4, 1, 3 and by name 2, 3, 4, 1. A cursor placed in the wrong order therefore lands on
        // another row.
        weighing("1", "G", "1-BB-2", "000012", "peeters");
        weighing("2", "V", "1-AA-1", "000001", "Maes");
        weighing("3", "G", "1-AB-9", "000120", "O'Hara");
        weighing("4", "G", "2-ZZ-0", "000002", "Pauwels");
        registerSearch(proefSearch, declared);
    }

    static void weighing(const char* code, const char* status, const char* plate, const char* number, const char* name)
    {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_status = status;
        wg.wg_nrplaat = plate;
        wg.wg_nr = number;
        wg.wg_klnam = name;
        insert(wg);
    }

    // The script has to be in place before search opens the dialog. The result is empty when the
    // dialog is left without a choice.
    std::optional<SearchResult> run(Script script, const SearchRequest& request = {})
    {
        onDialog("proef_search", std::move(script));
        return search(proefSearch, {Weeg::code}, request);
    }

    // Members are initialised before the constructor's body, so registerSearch can use this
    // although it stands below. Datum has no order, and Tab passes it by.
    ColumnSearch declared{.index = Weeg::code,
                          .regfrm = "SRWEEG",
                          .filterForm = FormRef(u"proef_filter"),
                          .columns = {column("Nummerplaat", &Weeg::wg_nrplaat).order(Weeg::nrplaat).maskinput("X-XX-X"),
                                      column("Datum", &Weeg::wg_datum),
                                      column("Weegnr", &Weeg::wg_nr).order(Weeg::nr2).nullleadpos(6),
                                      column("Klant", &Weeg::wg_klnam).createindex()}};
};
ON_BOTH_ENGINES(ColumnSearchTest);

TEST_P(ColumnSearchTest, TypingFindsARowInTheOrderOfTheColumn)
{
    const FormDriver form = open("proef_search");
    const GridDriver grid(form);
    const auto expect = [&](const QString& sought, const QString& plate) {
        EXPECT_EQ(form.title(), "Opzoeken <" + sought + ">");
        EXPECT_EQ(grid.current(), plate) << sought.toStdString();
    };
    form.type("1ab");
    expect("1-AB-", "1-AB-9");
    form.press(Qt::Key_Backspace);
    expect("1-AB", "1-AB-9");
    form.press(Qt::Key_Delete).type("1b");
    form.press(Qt::Key_Backspace);
    expect("1", "1-AA-1");

    // Digits shift in behind leading zeros: 1, 2, 99 give 000001, 000012, 001299. The last lies
    // beyond the highest number, 000120, and the cursor rests on that row.
    form.type("\t1");
    expect("000001", "1-AA-1");
    form.type("2");
    expect("000012", "1-BB-2");
    form.type("99");
    expect("001299", "1-AB-9");

    // No name starts with PX, so the x is refused and P stays.
    form.type("\tpx");
    expect("P", "2-ZZ-0");
    form.type("e");
    expect("PE", "1-BB-2");
    form.press(Qt::Key_Delete).type("o'%");
    expect("O'", "1-AB-9");
    // Without exact search the z is still left out of the title, but the cursor moves on to
    // Pauwels, the first name after O'Z.
    sysvar.browsetext_searchexact = false;
    form.type("z");
    expect("O'", "2-ZZ-0");
}

TEST_P(ColumnSearchTest, RemembersTheChosenColumnAndHandsItsOrderBack)
{
    auto chosen = run([](const FormDriver& form) { form.type("\t120\n"); });
    EXPECT_EQ(chosen->key, "3");
    EXPECT_EQ(chosen->order, &*Weeg::nr2);
    EXPECT_FALSE(run([](const FormDriver& form) { form.type("\t").press(Qt::Key_Escape); }));
    EXPECT_EQ(RegRead("SRWEEG", appl.user), "3");

    EXPECT_EQ(run([](const FormDriver& form) { form.click("btOk"); }, {.text = "2"})->key, "4");
    // Columns count from zero here, so 3 is Klant. It has no declared order, hence the null order
    // in the result.
    chosen = run([](const FormDriver& form) { GridDriver(form).clickHeader(3).doubleClick(0, 3); });
    EXPECT_EQ(chosen->record.as<Weeg>().wg_klnam, "Maes");
    EXPECT_EQ(chosen->order, nullptr);
}

TEST_P(ColumnSearchTest, SearchesBehindTheSegmentsThatItsConditionFixes)
{
    declared.where = col(&Weeg::wg_status) == "G";
    declared.columns = {column("Nummerplaat", &Weeg::wg_nrplaat).order(Weeg::plaat),
                        column("Weegnr", &Weeg::wg_nr).order(Weeg::nummer).nullleadpos(6)};
    const FormDriver form = open(std::make_unique<tmqbrowsesearch>(declared), {"1-b"});
    const GridDriver grid(form);
    EXPECT_THAT(grid.texts(), ElementsAre("1-AB-9", "1-BB-2", "2-ZZ-0"));
    EXPECT_EQ(grid.current(), "1-BB-2");
    // Number 000001 belongs to a row with status V. The next one among the G rows is 000002, code
    // 4.
    form.type("\t1\n");
    EXPECT_EQ(form.form().result(), Value("4"));
}

TEST_P(ColumnSearchTest, TheUsersFilterReplacesTheCallers)
{
    registerForm(FormRef{u"proef_filter"}, [] { return adHoc([](tmqform& f) { return f.okCancel(); }); });
    const auto answerFilter = [&](const char* filter) {
        onDialog("proef_filter", [filter](const FormDriver& form) { form.form().accept(filter); });
    };
    const FormDriver form = open("proef_search", {"", "", false, false, "=wg_status = 'V'"});
    EXPECT_THAT(GridDriver(form).texts(), ElementsAre("1-AA-1"));
    // Peeters and Pauwels have seven letters, and both rows have status G, so the caller's
    // condition on V no longer applies. EXIT brings it back.
    answerFilter("LEN(ALLTRIM(wg_klnam)) = 7");
    EXPECT_THAT(GridDriver(form.press(Qt::CTRL | Qt::Key_F2)).texts(), ElementsAre("1-BB-2", "2-ZZ-0"));
    answerFilter("EXIT");
    EXPECT_THAT(GridDriver(form.press(Qt::CTRL | Qt::Key_F2)).texts(), ElementsAre("1-AA-1"));

    EXPECT_FALSE(run([](const FormDriver& empty) { empty.type("x").click("btOk"); }, {.filter = ".F."}));
}

} // namespace
} // namespace quendral
