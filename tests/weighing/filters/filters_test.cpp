/*
 * Checks which weighings the filter forms select, by running the text that a form returns against
 * five known weighings. filterFrom fills a form and takes its filter, selectedBy turns the
 * weighings found into a string of digits, and expectSelections does both for a table of cases.
 * Later tests lean on the forms' defaults: today's first weighings without refusals, which is
 * "123". The last test follows what a form leaves in appl for the next one to open with.
 */
#include "../records_test.h"
#include "platform/expr/filter.h"
#include "weighing/consultation/selection_actions.h"
#include "weighing/filters/filter_terms.h"

namespace quendral {
namespace {

struct FiltersTest : testing::WithParamInterface<Engine>, RecordsTest {
    // The weighings are known by their last digit, 1 to 5 in the order added here, so a new one
    // belongs at the end. By default the forms select "123": 4 is refused and 5 had its first
    // weighing yesterday. Weighing 3 has no second date, which tells a selection on the second
    // weighing from one on the first.
    FiltersTest() : RecordsTest(GetParam())
    {
        addWeighing({{"wg_nrplaat", "1-ABC-123"}, {"wg_klnam", "d'Hondt [bv]"}, {"wg_gwm3", 12.7_d}});
        addWeighing(
            {{"wg_nrplaat", "ABC"}, {"wg_klt", "000002"}, {"wg_prod", "15"}, {"wg_firma", 12}, {"wg_gwm3", 13}});
        addWeighing({{"wg_soort", 2},
                     {"wg_status", "G"},
                     {"wg_wg2adat", Date()},
                     {"wg_prod3", "ZAND"},
                     {"wg_grond", "00000001"}});
        addWeighing({{"wg_geweigerd", true}});
        addWeighing({{"wg_wg1adat", today() - 1}, {"wg_transfer", true}});
    }

    // The form must close on btOk before its result counts as the answer; a form that stays open
    // is reported here, and the case goes on.
    QString filterFrom(const QString& name, const Script& fill)
    {
        const FormDriver form = open(name);
        fill(form);
        form.click("btOk");
        EXPECT_FALSE(form.isOpen());
        return form.form().result().text();
    }

    /// The last digits of the numbers that a filter selects.
    static QString selectedBy(const QString& filter)
    {
        // The digits follow the order in which the weighings are read, so the expected strings
        // depend on it too.
        QString digits;
        for (const Weeg& wg : weighingsOf(filter))
            digits += wg.wg_nr.back();
        return digits;
    }

    // Each input is a control's name with its text, and an empty text stands for a click. To enter
    // an empty text in a field, a case would need another form of input.
    struct Case {
        const char* form;
        std::vector<std::pair<QString, QString>> inputs;
        const char* selected;
    };

    // The filter's text is printed with a failure, as the digits alone don't show which term went
    // wrong.
    void expectSelections(const std::vector<Case>& cases)
    {
        for (const Case& each : cases) {
            const QString filter = filterFrom(each.form, [&](const FormDriver& form) {
                for (const auto& [name, text] : each.inputs) {
                    if (text.isEmpty())
                        form.click(name);
                    else if (dynamic_cast<ChoiceControl*>(&form.control(name)))
                        form.choose(name, text);
                    else
                        form.enter(name, text);
                }
            });
            EXPECT_EQ(selectedBy(filter), each.selected) << filter.toStdString();
        }
    }
};
ON_BOTH_ENGINES(FiltersTest);

TEST_P(FiltersTest, UntouchedTheySelectTodayWithoutRefusalsInTheDatabase)
{
    // QString::arg fills both places of %1 with the same date, so the period starts and ends
    // today.
    const QString period = QString("BETWEEN(DTOS(wg_wg1adat), '%1', '%1')").arg(today().toCompact());
    for (const char* name :
         {"weeg_consultatie_filter", "qerna_weeg_consultatie_filter", "fltweegqerna", "fltweegqernamzx"})
        EXPECT_EQ(filterFrom(name, [](const FormDriver&) {}), period + " AND NOT wg_geweigerd");
    // An open start takes in weighing 3 too, whose second date is empty. With both ends open, the
    // term selects just the empty date, so "no period" can't be written as two empty dates.
    const QString fromTheStart = periodTerm(&Weeg::wg_wg2adat, {}, today());
    EXPECT_FALSE(compileFilter(Weeg::staticTable(), fromTheStart).rest);
    EXPECT_EQ(selectedBy(fromTheStart), "12345");
    EXPECT_EQ(selectedBy(periodTerm(&Weeg::wg_wg2adat, {}, {})), "3");
}

TEST_P(FiltersTest, EachInputOfTheConsultationsFilterSelects)
{
    const char* plain = "weeg_consultatie_filter";
    // Most results are read against the default "123". By the second date, 3 drops out for want of
    // one and 5 comes in, which gives "125". The code 2 finds the stored 000002, and a name with a
    // quote or a bracket is matched as plain text, so the one that tries to close the string
    // selects nothing. A leading ! turns a product or a range round: 15 lies within 10 to 20, so
    // "!10" to "20" leaves "13".
    expectSelections({{plain, {{"sel_datum_type", "Datum 2de weging"}}, "125"},
                      {plain, {{"selectie_status", "Enkel niet afgewerkte wegingen"}}, "3"},
                      {plain, {{"selectie_weigering", "Enkel geweigerde wegingen"}}, "4"},
                      {plain, {{"selectie_soort", "Afvoer"}}, "3"},
                      {plain, {{"wg_nrplaat", "abc"}}, "12"},
                      {plain, {{"wg_nrplaat", "abc*"}}, "2"},
                      {plain, {{"wg_nrplaat", "!abc"}}, "3"},
                      {plain, {{"wg_nrplaat", "!"}}, ""},
                      {plain, {{"wg_klt", "2"}}, "2"},
                      {plain, {{"wg_klnam", "D'hondt [b"}}, "1"},
                      {plain, {{"wg_klnam", "') OR .T. OR ('"}}, ""},
                      {plain, {{"sel_produkt1", "PUI"}}, ""},
                      {plain, {{"sel_produkt1", "!PUIN"}}, "2"},
                      {plain, {{"sel_produkt1", "10"}, {"sel_produkt2", "20"}}, "2"},
                      {plain, {{"sel_produkt1", "!10"}, {"sel_produkt2", "20"}}, "13"},
                      {plain, {{"gwm3van", "12.5"}, {"gwm3tot", "20"}}, "2"},
                      {plain, {{"sel_adr_ingevuld", ""}}, ""},
                      {plain, {{"selectie_fostpluscode", "X"}}, ""},
                      {"qerna_weeg_consultatie_filter", {{"wg_grond", "1"}}, "3"},
                      {"qerna_weeg_consultatie_filter", {{"sel_grondcode_ingevuld", ""}}, "3"},
                      {"qerna_weeg_consultatie_filter", {{"sel_qerna_gekeurd", ""}}, ""}});
}

TEST_P(FiltersTest, TheQernaLineMatchesWholeFields)
{
    // Gives the choice "Twaalf" the number 12, which is the wg_firma of weighing 2.
    lists::tfirma = {{"Twaalf", 12}};
    // Here abc matches the plate ABC but not 1-ABC-123, which takes a * on both sides. The product
    // za* finds weighing 3 through its wg_prod3, and the inverse leaves the other two. Inverting
    // an empty name excludes nothing.
    expectSelections({{"fltweegqerna", {{"wg_nrplaat", "abc"}}, "2"},
                      {"fltweegqerna", {{"wg_nrplaat", "*abc*"}}, "12"},
                      {"fltweegqerna", {{"sel_klantcode", "2"}}, "2"},
                      {"fltweegqerna", {{"selectie_firma", "Twaalf"}}, "2"},
                      {"fltweegqernamzx", {{"wg_prod", "za*"}}, "3"},
                      {"fltweegqernamzx", {{"wg_prod", "za*"}, {"wg_prod_inverse", ""}}, "12"},
                      {"fltweegqernamzx", {{"wg_klnam_inverse", ""}}, "123"}});
}

TEST_P(FiltersTest, OnlyOkLeavesThePeriodAndTheProductRangeBehind)
{
    filterFrom("weeg_consultatie_filter", [](const FormDriver& form) {
        // Two kinds of leftovers are made at once: a start date and a product range turned round
        // by its !.
        form.enter("selectie_vandatum", "01/02/2020").enter("sel_produkt1", "!1").enter("sel_produkt2", "9");
    });
    EXPECT_TRUE(appl.quendral_lijsten_filter_periode.startsWith("01/02/20 - "));

    const FormDriver again = open("weeg_consultatie_filter");
    EXPECT_EQ(again.control("selectie_vandatum").value(), Value(Date(2020, 2, 1)));
    // Escape returns an empty filter, and the date typed just before it must not replace the one
    // kept by the earlier OK.
    again.enter("selectie_vandatum", "02/02/2020").press(Qt::Key_Escape);
    EXPECT_EQ(again.form().result(), Value(""));
    EXPECT_EQ(appl.consultatie_filter_van, Date(2020, 2, 1));
    EXPECT_EQ(appl.consultatie_filter_produkt1, "!1");

    // With the setting off, the form opens on today again, which gives "123", and its OK clears
    // the product range that was kept.
    sysvar.__consultatie_wegingen_datum_bewaren = false;
    EXPECT_EQ(selectedBy(filterFrom("weeg_consultatie_filter", [](const FormDriver&) {})), "123");
    EXPECT_EQ(appl.consultatie_filter_produkt1, "");
}

} // namespace
} // namespace quendral
