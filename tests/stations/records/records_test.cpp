/*
 * Works the record forms for indicators and touch displays as a user would, by typing, choosing
 * and clicking, and checks what is saved, what is visible and what the search forms return. Each
 * test opens a form, starts a new record or an edit through act() where it needs one, and reads
 * the result from the table or the controls.
 */
#include "support/stations/site_test.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

struct RecordFormsTest : SiteFormTest {
    RecordFormsTest() : SiteFormTest(ShippedRows::Starter) {}

    // Runs the action inside perform() and hands the driver back, so that typing can be chained to
    // it, as in act(open("aanduid"), &tmqdataform::nvnew).type("12\n").
    static FormDriver act(const FormDriver& form, void (tmqdataform::*action)())
    {
        form.form().perform([&] { (form.as<tmqdataform>().*action)(); });
        return form;
    }
};

// With an address for the weight but no scale the save fails with one message. The form stays
// usable, and the same record is saved once the scale is filled in: the typed 12 as code 000012,
// the chosen "02  Aanduider 2" as 2.
TEST_F(RecordFormsTest, AnIndicatorThatWeighsNeedsAScale)
{
    const FormDriver form = act(open("aanduid"), &tmqdataform::nvnew).type("12\n");
    form.enter("ad_adgw", "40001").choose("ad_slavegse", "02  Aanduider 2");
    EXPECT_FALSE(form.as<tmqdataform>().nvsave());
    EXPECT_EQ(user.messages.size(), 1);

    form.enter("ad_schaal", "20");
    EXPECT_TRUE(form.as<tmqdataform>().nvsave());
    const Aanduid stored = find(Aanduid::code, "000012").value();
    EXPECT_EQ(stored.ad_schaal, 20);
    EXPECT_EQ(stored.ad_slavegse, 2);

    // The search takes a typed number as the code it pads to.
    onDialog("seraand", [](const FormDriver& search) { search.type("12\n"); });
    EXPECT_EQ(runForm(FormRef{u"seraand"}), "000012");
}

TEST_F(RecordFormsTest, AFollowDisplaySwapsTheSettingsAtOnce)
{
    const FormDriver form = act(open("aanduid", {"STD"}), &tmqdataform::nvedit);
    EXPECT_FALSE(form.isVisible("ad_adslgew"));
    form.click("ad_volgdisplay");
    EXPECT_TRUE(form.isVisible("ad_adslgew"));
    EXPECT_FALSE(form.isVisible("ad_pushb1"));
    EXPECT_TRUE(form.isVisible("ad_schaal"));

    form.press(Qt::ALT | Qt::Key_R);
    EXPECT_TRUE(form.control("ad_adgw").widget()->isVisible());
}

// Counts the controls bound to each field of the table and wants exactly one, or none for the five
// listed. A field added to the table without a control fails here, and so does one that is on the
// form twice.
TEST_F(RecordFormsTest, EveryFieldThatCanBeSetIsOnAForm)
{
    const QStringList ofOneEdition{"ad_ctype", "ad_adprgw", "ad_adcalst", "ad_adprstatus", "ad_addbt"};
    for (const char* name : {"aanduid", "touchdisplays"}) {
        const FormDriver form = open(name);
        for (const Field& field : form.as<tmqdataform>().table().fields()) {
            const auto boxes = std::ranges::count(form.form().controls(), field.name, [](const Control* control) {
                return control->source().declared().name;
            });
            EXPECT_EQ(boxes, ofOneEdition.contains(field.name) ? 0 : 1) << qPrintable(field.name);
        }
    }
}

TEST_F(RecordFormsTest, ATouchDisplayIsStoredAndFoundByItsNumber)
{
    const FormDriver form = act(open("touchdisplays"), &tmqdataform::nvnew).type("7\n");
    form.enter("ts_adprod", "40020");
    EXPECT_TRUE(form.as<tmqdataform>().nvsave());
    // Has to be set before runForm(), which opens the search that this answers.
    onDialog("sertouchsc", [](const FormDriver& search) { search.type("7\n"); });
    EXPECT_EQ(runForm(FormRef{u"sertouchsc"}), "000007");
}

} // namespace
} // namespace quendral
