/*
 * Follows a stored filter through its life: saved from a screen's filter under a name, replaced,
 * refused, applied and deleted. The list form is opened with the screen's filter as its argument,
 * and the prompts and questions that its buttons raise are answered from user.inputs, user.answers
 * and onDialog, which are therefore set before the click. The outcome is read back from
 * Weeg_filters by name.
 */
#include "../records_test.h"
#include "platform/db/lock.h"
#include "schema/weeg_filters.h"

namespace quendral {
namespace {

struct StoredFiltersFormTest : RecordsTest {
    // The date term is there to be dropped: a stored filter keeps the rest and gets its period
    // from wf_periode.
    static constexpr auto screenFilter = "BETWEEN(DTOS(WG_WG1ADAT), '20260310', '20260310') AND WG_KLT = '000001'";

    FormDriver list() { return open("conweegqerna_filters", {screenFilter}); }
    static std::optional<Weeg_filters> stored(const QString& naam) { return find(Weeg_filters::code, naam); }
};

TEST_F(StoredFiltersFormTest, TheScreensFilterIsStoredUnderANameWithWhatItsFormSets)
{
    // Typed in small letters, and found below under capitals.
    user.inputs = {"dagelijks"};
    onDialog("conweegqerna_filters_update", [](const FormDriver& edit) {
        edit.choose("wf_periode", "Vorige dag");
        edit.enter("wf_email", "kantoor@example.be");
        edit.click("btBewaren");
    });
    list().click("btToevoegen");
    auto row = stored("DAGELIJKS");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->wf_filter, "WG_KLT = '000001'");
    // "Vorige dag" is stored as 5, and the frequency 1 is what the form gives when left alone.
    EXPECT_EQ(std::tuple(row->wf_periode, row->wf_frequentie, row->wf_email),
              std::tuple(5, 1, QString("kantoor@example.be")));

    // The same name again replaces the filter text only, once asked.
    user.inputs = {"DAGELIJKS"};
    user.answers = {Answer::Yes};
    open("conweegqerna_filters", {"WG_PROD = 'ZAND'"}).click("btToevoegen");
    EXPECT_EQ(stored("DAGELIJKS")->wf_filter, "WG_PROD = 'ZAND'");
    EXPECT_EQ(stored("DAGELIJKS")->wf_email, "kantoor@example.be");
    EXPECT_THAT(user.messages, testing::Contains("Filter bewaard"));

    // Held elsewhere: nothing changes.
    const Lock elsewhere(*stored("DAGELIJKS"));
    user.inputs = {"DAGELIJKS"};
    user.answers = {Answer::Yes};
    list().click("btToevoegen");
    EXPECT_EQ(stored("DAGELIJKS")->wf_filter, "WG_PROD = 'ZAND'");
    EXPECT_THAT(user.messages, testing::Contains("Record is in gebruik"));
}

TEST_F(StoredFiltersFormTest, ATooLongNameOrACancelledFormStoresNothing)
{
    user.inputs = {QString(51, 'X')};
    list().click("btToevoegen");
    EXPECT_THAT(user.messages, testing::Contains("Naam is te lang"));

    user.inputs = {"WEG"};
    onDialog("conweegqerna_filters_update", [](const FormDriver& edit) { edit.click("btAnnuleren"); });
    list().click("btToevoegen");
    EXPECT_FALSE(stored("WEG"));
}

TEST_F(StoredFiltersFormTest, ApplyReturnsTheFilterWithItsPeriodAndDeleteAsksNothing)
{
    Weeg_filters filter;
    filter.wf_naam = "KLANT";
    filter.wf_filter = "WG_KLT = '000001'";
    filter.wf_periode = 1;
    filter.wf_frequentie = 1;
    insert(filter);

    FormDriver form = list();
    form.choose("lstFilters", "KLANT").click("btToepassen");
    EXPECT_FALSE(form.isOpen());
    // The stored text goes between brackets behind the period, so that an OR inside it could not
    // escape the period. The period 1 is today, 10 March 2026 in these tests, from start to end.
    EXPECT_THAT(form.form().result().text().toStdString(), testing::HasSubstr("AND (WG_KLT = '000001')"));
    EXPECT_EQ(appl.quendral_lijsten_filter_periode, "10/03/26 - 10/03/26");

    form = list();
    form.choose("lstFilters", "KLANT").click("btVerwijderen");
    EXPECT_FALSE(stored("KLANT"));
    // No answer was prepared, and the row is gone without a message.
    EXPECT_TRUE(user.messages.isEmpty());
}

} // namespace
} // namespace quendral
