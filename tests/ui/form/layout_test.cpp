/*
 * Opens sample forms and checks what becomes of the layouts they describe: where controls line up,
 * which pages and groups show, how controls are named and captioned, and when a form refuses to
 * open. A layout is a tree of parts returned by layout(), and the tests reach its controls by name
 * through a FormDriver. Handles that the layout fills in with as() lead to pages and groups
 * directly. Conditions in the tree read plain members of the form, so a test that changes such a
 * member has to have the form refreshed before it looks.
 */
#include "schema/tarra.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "ui/grid/grid_column.h"

#include <QLabel>

namespace quendral {
namespace {

/// One of everything.
class Sampler : public tmqform {
public:
    Sampler() : tmqform("Tarrabestand") { rename(FormRef(u"sampler")); }

    // Public and static, so that a subclass can name the place from its own layout().
    static constexpr PlaceName extra{"extra"};
    /// A place of another form.
    static constexpr PlaceName elsewhere{"elsewhere"};

    Tarra& r = bind<Tarra>();
    int soort = 1;
    QString uur = "08:30", web = "www.voorbeeld.be", nota = "Rijdt enkel in de voormiddag.";
    QStringList left{"Zand", "Grind"}, right{"Puin"};
    bool busy = false;
    // Filled by as() while the layout is built; away belongs to a page that is left out and so
    // never gets a page.
    PageRef given, away, indicatorsPage;
    Control* contact = nullptr;

protected:
    Layout layout() override
    {
        // One heading for each control of a line; the first is empty because that control brings
        // its own caption.
        Matrix indicators({"", "Adres", "Naam", "Protocol"});
        // Counts from 1 because n is both the index into the system variables and the number in
        // the caption, which gives the controls names such as adtype1 and ms_slave1.
        for (int n = 1; n <= 2; ++n) {
            indicators.add(Across{field(QString("Aanduider %1").arg(n), sysvar.adtypeN[n]),
                                  spinner("", ms_slaveN[n], 0, 99), field("", ms_slavenameN[n]),
                                  choice("", sysvar.gseNprot[n], {"ASCII", "RTU"})});
        }
        return Column{
            Across{field("Nummerplaat", r.tar_nrplaat).editableIn(FormStatus::KeyEntry),
                   lamp("Verbonden", [] { return true; })},
            Pages{
                Page{"Gegeven", field("Gewicht", r.tar_gewicht).unit("kg").mandatory(),
                     Across{field("Afmetingen", r.tar_lengte), field("", r.tar_breedte), field("Hoogte", r.tar_hoogte)},
                     Place{extra}, options("Soort", soort, {"Aanvoer", "Afvoer", "Intern"}),
                     Group{"Controle", check("ADR Certificaat", r.tar_adrcertificaat),
                           dateField("Technische keuring tot", r.tar_gebruik).withWeekday(), timeField("Uur", uur),
                           choice("Type", r.tar_type, {{"T", "Trekker"}, {"V", "Vrachtwagen"}}),
                           field("Gemeld op", r.tar_gemeld_op).readOnly()},
                     Group{"Contact", linkField("Web", web), memo("Nota", nota)}.as(contact).visibleWhen(
                         [this] { return !busy; })}
                    .as(given),
                Page{"Weg", label("Nooit")}.onlyIf(false).as(away),
                Page{"Aanduiders", indicators, options("", soort, {"Aanvoer", "Afvoer"}).asButtons(),
                     Columns{moveList(left, right),
                             Column{button("Toevoegen", [] {}).icon("list-add"), button("Weg", [] {})}}}
                    .enabledWhen([this] { return !busy; })
                    .as(indicatorsPage)},
            okCancel()};
    }
};

struct LayoutTest : FormTest {
    static bool isShown(const QWidget* widget) { return widget && widget->isVisible(); }

    // Measures from the window and not from the parent, so that controls nested in different
    // groups and lines can be compared.
    static int leftOf(const FormDriver& form, const QString& name)
    {
        return form.control(name).widget()->mapTo(form.form().window(), QPoint()).x();
    }
};

TEST_F(LayoutTest, LinesFieldsUpOverLinesAndGroups)
{
    const FormDriver form = open(std::make_unique<Sampler>());
    form.enter("tar_gewicht", "12480").enter("tar_gebruik", "271226").snapshot("sampler-1");
    // Controls bound to a record field go by the field's name, those bound to a plain member by
    // their caption, as Soort and Nota do.
    for (const char* name : {"tar_lengte", "Soort", "tar_adrcertificaat", "tar_gebruik", "Nota"})
        EXPECT_EQ(leftOf(form, name), leftOf(form, "tar_gewicht")) << name;
    // The layout says Weg twice, for the page that is left out and for a button, and that must not
    // lead to a numbered second control.
    EXPECT_EQ(form.form().control("Weg_2"), nullptr);
    form.click("Aanduiders").snapshot("sampler-2");
    EXPECT_EQ(leftOf(form, "ms_slave1"), leftOf(form, "ms_slave2"));
    form.form().setStatus(FormStatus::Browse);
    form.click("Gegeven").snapshot("sampler-3");
}

TEST_F(LayoutTest, AFormTurnsToItsPagesAndReachesItsPanelsByReference)
{
    const FormDriver form = open(std::make_unique<Sampler>());
    auto& sampler = form.as<Sampler>();
    EXPECT_TRUE(sampler.given.isInFront());
    sampler.indicatorsPage.show();
    EXPECT_TRUE(sampler.indicatorsPage.isInFront());
    EXPECT_FALSE(sampler.given.isInFront());
    EXPECT_TRUE(isShown(form.control("ms_slave1").widget()));

    // A page that the layout left out has no widget, and is not turned to.
    EXPECT_EQ(sampler.away.page(), nullptr);
    sampler.away.show();
    EXPECT_TRUE(sampler.indicatorsPage.isInFront());

    // A widget on a page that is not in front is not visible, so the first page has to come back
    // before the group can be judged.
    sampler.given.show();
    ASSERT_NE(sampler.contact, nullptr);
    EXPECT_TRUE(isShown(sampler.contact->widget()));
    sampler.busy = true;
    // Setting busy tells the form nothing; visibleWhen is asked again at the refresh.
    sampler.refreshform();
    EXPECT_FALSE(isShown(sampler.contact->widget()));
}

TEST_F(LayoutTest, ASubclassFillsAPlace)
{
    class Edition final : public Sampler {
        Layout layout() override
        {
            // The place is filled first, and the base layout that holds it is built after that.
            fill(extra, field("Chauffeur", r.tar_chauffeur));
            return Sampler::layout();
        }
    };
    const FormDriver form = open(std::make_unique<Edition>());
    // The place stands right after the line that ends in tar_hoogte, so leaving that field leads
    // to the added one and not to Soort.
    EXPECT_EQ(form.enter("tar_hoogte", "4").focus(), "tar_chauffeur");
}

TEST_F(LayoutTest, FillingAPlaceThatTheLayoutLacksFails)
{
    class Astray final : public Sampler {
        Layout layout() override
        {
            fill(extra, field("Chauffeur", r.tar_chauffeur));
            // The fill above is a good one, as the other test shows, so the refusal comes from
            // this place, which Sampler's layout does not hold.
            fill(elsewhere, field("Code", r.tar_chauffeur_code));
            return Sampler::layout();
        }
    };
    Astray form;
    EXPECT_FALSE(runModal(form));
}

TEST_F(LayoutTest, ConditionsOfAGroupOrPageHoldForAllInside)
{
    const FormDriver form = open(std::make_unique<Sampler>());
    // No refreshform() follows here: after perform() the conditions already hold.
    form.form().perform([&] { form.as<Sampler>().busy = true; });
    EXPECT_FALSE(form.isVisible("Nota"));
    EXPECT_FALSE(form.isEditable("adtype1"));
    // The one other page is disabled while busy is set, so the key leaves the first page in front;
    // below, with busy cleared, the same key does turn the page.
    form.press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_TRUE(form.control("tar_gewicht").widget()->isVisible());

    form.form().perform([&] { form.as<Sampler>().busy = false; });
    form.press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_TRUE(form.control("adtype1").widget()->isVisible());
    // The other page is in front at this point, so giving a control the focus must also turn to
    // the page it is on.
    form.control("tar_type").setFocus();
    EXPECT_TRUE(form.control("tar_type").widget()->hasFocus());
}

TEST_F(LayoutTest, AGroupHidesWithItsLastControlAndAPageTellsWhenItShows)
{
    // The layout keeps references to both variables, so they are declared before the form and
    // outlive it.
    bool on = true;
    int shown = 0;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Pages{Page{"Een", f.check("Aan", on), Group{"Groep", f.label("Tekst").visibleWhen([&] { return on; })}},
                     Page{"Twee", f.label([&] { return QString::number(shown); })}.onShown([&] { ++shown; })};
    }));
    EXPECT_TRUE(form.isVisible("Groep"));
    // The click clears on, which hides the only label in the group, and the group goes with it.
    EXPECT_FALSE(form.click("Aan").isVisible("Groep"));
    EXPECT_TRUE(form.click("Aan").isVisible("Groep"));
    // The count is still 0 after opening on the first page and becomes 1 when the second shows,
    // before its label is read.
    EXPECT_EQ(form.click("Twee").text("label"), "1");
}

TEST_F(LayoutTest, AControlWithoutANameIsNamedAfterTheLettersDigitsAndUnderscoresOfItsCaption)
{
    const FormDriver form = open(adHoc([](tmqform& f) {
        return Column{
            f.label("Max. bruto kg"), f.label("$_term.weeg"), f.label("$zonder.punt.twee"),    f.label("$geen"),
            f.label("Één_2 (kg)"),    f.label("?!"),          f.label(QString(45, u'x') + "!")};
    }));
    // After a dollar sign the part up to the first dot is dropped, so "$zonder.punt.twee" gives
    // punttwee, and without a dot the rest stays. Accented letters fall away, a caption that
    // leaves nothing becomes "control", and 45 letters are cut to 40.
    for (const QString& name :
         QStringList{"Maxbrutokg", "weeg", "punttwee", "geen", "n_2kg", "control", QString(40, u'x')})
        EXPECT_NE(form.form().control(name), nullptr) << name.toStdString();
}

/// Controls that say no caption of their own.
class Declared final : public tmqform {
public:
    explicit Declared(bool withVariable = false) : tmqform("Voertuig"), m_withVariable(withVariable)
    {
        rename(FormRef(u"declared"));
    }

private:
    Tarra& r = bind<Tarra>();
    QString variable;
    bool m_withVariable;

    Layout layout() override
    {
        // An empty caption is not the same as none: tar_breedte stays without one, while
        // tar_gewicht takes that of its field. The empty Layout() stands in when the variable is
        // not wanted.
        return Column{field(r.tar_gewicht),     check(r.tar_adrcertificaat),
                      field(r.tar_gebruik),     field("Eigen", r.tar_lengte),
                      field("", r.tar_breedte), m_withVariable ? Layout(field(variable)) : Layout()};
    }
};

TEST_F(LayoutTest, ABoundControlWithoutACaptionShowsThatOfItsField)
{
    const FormDriver form = open(std::make_unique<Declared>());
    const QStringList expected{"Gewicht", "ADR Certificaat", "ADR geldig tot", "Eigen", ""};
    const QStringList names{"tar_gewicht", "tar_adrcertificaat", "tar_gebruik", "tar_lengte", "tar_breedte"};
    QStringList captions, labels;
    for (const QString& name : names)
        captions << form.control(name).caption();
    // Looks at the labels on the window as well, since caption() alone does not show that the text
    // is displayed.
    for (const QLabel* label : form.form().window()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(captions, expected);
    for (const char* text : {"Gewicht", "ADR geldig tot"})
        EXPECT_TRUE(labels.contains(text)) << text;
    EXPECT_EQ(column(&Tarra::tar_nrplaat).caption, "Nummerplaat");
}

TEST_F(LayoutTest, AControlWithoutACaptionOrADeclaredFieldKeepsTheFormShut)
{
    // The extra field is bound to a plain string, which has no declared caption to fall back on.
    EXPECT_FALSE(open(std::make_unique<Declared>(true)).isOpen());
}

} // namespace
} // namespace quendral
