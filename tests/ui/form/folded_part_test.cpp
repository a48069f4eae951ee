#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/adaptation/stored_properties.h"
#include "ui/controls/simple_controls.h"
#include "ui/controls/text_box.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace quendral {
namespace {

/// A window whose service area is folded away until its button shows it, built with the window or when it first shows.
class Folding final : public tmqform {
public:
    explicit Folding(bool late) : tmqform("Aanduider"), m_late(late) { rename(FormRef(u"folding")); }

    bool shows = false;
    QString address = "10.0.0.7";
    QString code = "A";
    QString remark;
    QString bridge = "1";
    int coil = 0;
    bool on = false;
    tmqtextbox* addressBox = nullptr;
    tmqspinner* coilBox = nullptr;

private:
    bool m_late;

    Layout layout() override
    {
        Layout service =
            Group{
                "Service", field("Adres", address).named("adres").as(addressBox),
                Across{spinner("Coil", coil, 0, 999).as(coilBox), check("Aan", on)}.enabledWhen([this] { return !on; }),
                Group{"Verbinding", field("Opmerking", remark), button("Code", [] {})}, field("Code", code)}
                .named("service")
                .visibleWhen([this] { return shows; });
        if (m_late)
            service.builtWhenShown();
        // A button of the same name after it, and a panel that is named as the one inside it is.
        // A field beside whose label those of the part line up.
        return Column{label("Weegbrug 1"), field("Brug", bridge),
                      Across{button(">>", [this] { shows = !shows; }).named("fold"), button("Code", [] {})}, service,
                      Across{button("Einde", [] {})}.enabledWhen([] { return true; })};
    }
};

struct FoldedPartTest : FormTest {
    FoldedPartTest() { appl.loadproperties = true; }
    ~FoldedPartTest() override { appl.loadproperties = false; }

    static QStringList names(const tmqform& form)
    {
        QStringList all;
        for (const Control* control : form.controls())
            all << control->name();
        return all;
    }

    /// The controls that Tab visits from the first one, once round.
    static QStringList tabOrder(const FormDriver& form)
    {
        form.form().focusFirst();
        QStringList visited{form.focus()};
        for (int step = 0; step < 12 && (visited.size() == 1 || visited.back() != visited.front()); ++step)
            visited << form.press(Qt::Key_Tab).focus();
        return visited;
    }
};

TEST_F(FoldedPartTest, APartIsBuiltWhenItFirstShowsWithTheNamesTabOrderAndSizeOfOneBuiltWithItsWindow)
{
    const FormDriver eager = open(std::make_unique<Folding>(false));
    const FormDriver late = open(std::make_unique<Folding>(true));
    auto& folding = late.as<Folding>();
    EXPECT_EQ(folding.coilBox->widget(), nullptr);
    EXPECT_TRUE(late.form().window()->findChildren<QSpinBox*>().isEmpty());
    EXPECT_EQ(late.form().window()->sizeHint(), eager.form().window()->sizeHint());
    // The labels of the part that are not there yet leave the field above as far to the right.
    const auto leftOf = [](const FormDriver& form, const QString& name) {
        return form.control(name).widget()->mapTo(form.form().window(), QPoint()).x();
    };
    EXPECT_EQ(leftOf(late, "Brug"), leftOf(eager, "Brug"));
    EXPECT_EQ(folding.coilBox->widget(), nullptr);

    // What the form's code sets before it is built is there when it shows.
    folding.addressBox->setValue("10.0.0.9");
    folding.coil = 12;
    late.click("fold");
    ASSERT_NE(folding.coilBox->widget(), nullptr);
    EXPECT_EQ(late.text("adres"), "10.0.0.9");
    EXPECT_EQ(late.text("Coil"), "12");
    EXPECT_TRUE(late.isVisible("Opmerking"));

    eager.click("fold");
    EXPECT_EQ(names(late.form()), names(eager.form()));
    EXPECT_EQ(names(late.form()).filter("Code"), (QStringList{"Code", "Code_2", "Code_3"}));
    EXPECT_EQ(tabOrder(late), tabOrder(eager));
    EXPECT_EQ(leftOf(late, "Opmerking"), leftOf(eager, "Opmerking"));
    EXPECT_EQ(late.form().window()->sizeHint(), eager.form().window()->sizeHint());
}

TEST_F(FoldedPartTest, ACallForOneOfItsControlsOrForAllBuildsThePart)
{
    const FormDriver byName = open(std::make_unique<Folding>(true));
    Control* remark = byName.form().control("opmerking");
    ASSERT_NE(remark, nullptr);
    EXPECT_NE(remark->widget(), nullptr);
    // Built outside a refresh, it shows at once what it would have shown had it been built with the window.
    EXPECT_EQ(byName.form().control("Verbinding")->caption(), "Verbinding");
    EXPECT_EQ(byName.text("adres"), "10.0.0.7");
    EXPECT_EQ(byName.form().control("Code_2")->name(), "Code_2");
    EXPECT_FALSE(byName.isVisible("Opmerking"));

    const FormDriver all = open(std::make_unique<Folding>(true));
    EXPECT_EQ(names(all.form()), names(byName.form()));
    EXPECT_NE(all.as<Folding>().coilBox->widget(), nullptr);
    EXPECT_EQ(all.form().control("nergens"), nullptr);
}

TEST_F(FoldedPartTest, StoredPropertiesAndRightsReachAControlBuiltLate)
{
    WriteProp("FOLDING.ADRES", "_GEBRUIKT", false);
    WriteProp("FOLDING.COIL", "CAPTION", "Spoel");
    WriteProp("FOLDING.OPMERKING", "_NIET_WIJZIGBAAR", true);
    WriteProp("FOLDING.CODE_3", "CAPTION", "Code van het toestel in de dienst");
    const FormDriver eager = open(std::make_unique<Folding>(false));
    const FormDriver late = open(std::make_unique<Folding>(true));
    EXPECT_EQ(late.as<Folding>().coilBox->widget(), nullptr);
    // A caption that the site stored for one of its controls is as wide beside the field above, before it is built.
    const auto leftOf = [](const FormDriver& form, const QString& name) {
        return form.control(name).widget()->mapTo(form.form().window(), QPoint()).x();
    };
    EXPECT_EQ(leftOf(late, "Brug"), leftOf(eager, "Brug"));
    late.click("fold");
    EXPECT_FALSE(late.isVisible("adres"));
    EXPECT_EQ(late.control("Coil").caption(), "Spoel");
    EXPECT_TRUE(late.isVisible("Opmerking"));
    EXPECT_FALSE(late.isEditable("Opmerking"));
    EXPECT_TRUE(late.isEditable("Code_3"));
    EXPECT_EQ(late.control("Code_3").caption(), "Code van het toestel in de dienst");
}

TEST_F(FoldedPartTest, ALogThatFillsTheWindowIsMadeWhenItFirstShows)
{
    bool shows = false;
    QString log = "Verbonden";
    tmqedit* shown = nullptr;
    const auto window = [&](bool late) {
        return adHoc([&, late](tmqform& f) {
            auto& memo = f.memo("Communicatie", log).lines(0).readOnly().visibleWhen([&] { return shows; }).as(shown);
            if (late)
                memo.builtWhenShown();
            return Column{Across{f.button(">>", [&] { shows = !shows; }).named("fold"), f.label("Badge")}, memo,
                          f.button("Sluiten", [] {})};
        });
    };
    const FormDriver eager = open(window(false));
    const FormDriver late = open(window(true));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->widget(), nullptr);
    EXPECT_TRUE(late.form().window()->findChildren<QPlainTextEdit*>().isEmpty());
    EXPECT_EQ(late.form().window()->sizeHint(), eager.form().window()->sizeHint());

    shown->setValue("Verbonden\nBadge 17");
    shows = true;
    late.form().refreshform();
    eager.form().refreshform();
    ASSERT_NE(shown->widget(), nullptr);
    EXPECT_TRUE(late.isVisible("Communicatie"));
    EXPECT_EQ(late.text("Communicatie"), "Verbonden\nBadge 17");
    EXPECT_EQ(names(late.form()), names(eager.form()));
    EXPECT_EQ(late.form().window()->sizeHint(), eager.form().window()->sizeHint());
}

TEST_F(FoldedPartTest, ThePartsCaptionsAreAskedOnlyWhereLabelsBesideThemLineUpWithThem)
{
    bool shows = false;
    int asked = 0;
    QString address = "10.0.0.7";
    const auto window = [&](bool besideField) {
        return adHoc([&, besideField](tmqform& f) {
            Layout part = Group{"Service", f.field("Adres", address).named("adres").captionFrom([&] {
                                    ++asked;
                                    return QString("Adres van de aanduider");
                                })};
            part.visibleWhen([&] { return shows; }).builtWhenShown();
            Layout above = besideField ? Layout(f.field("Brug", address).named("brug"))
                                       : Layout(f.button(">>", [&] { shows = !shows; }).named("fold"));
            return Column{above, part};
        });
    };
    // Nothing lines up with the caption of the folded field while the window holds no other label.
    const FormDriver alone = open(window(false));
    EXPECT_EQ(asked, 0);
    shows = true;
    alone.form().refreshform();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(alone.control("adres").caption(), "Adres van de aanduider");

    // Beside a label it is asked, and the label above is as wide as it will be.
    shows = false;
    asked = 0;
    const FormDriver beside = open(window(true));
    EXPECT_GT(asked, 0);
    const QWidget* brug = beside.control("brug").widget();
    const int before = brug->mapTo(beside.form().window(), QPoint()).x();
    shows = true;
    beside.form().refreshform();
    EXPECT_EQ(brug->mapTo(beside.form().window(), QPoint()).x(), before);
}

} // namespace
} // namespace quendral
