#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "schema/tktspool.h"
#include "schema/weeg.h"
#include "support/ui/form_test.h"
#include "support/ui/small_screen.h"
#include "support/weighing/weight_panel_of.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/screen/tmqweeg.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest-spi.h>

namespace quendral {
namespace {

struct WeighingGallery : FormTest {
    WeighingGallery() : FormTest(ShippedRows::Demo) {}
};

TEST_F(WeighingGallery, ShowsEveryForm)
{
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerLib();
    registerWeighing();
    addDemoWeighings(3);
    // Tickets for the office to hand over.
    for (const Weeg& wg : Cursor<Weeg>().all()) {
        Tktspool row;
        row.ts_wgcode = wg.wg_code;
        row.ts_nrplaat = wg.wg_nrplaat;
        row.ts_wgnr = wg.wg_nr;
        row.ts_layout = row.ts_printer = "000001";
        row.ts_type = wg.wg_type;
        row.ts_aantal = 1;
        row.ts_aangemaakt = DateTime(Date(2026, 3, 10), 8, 15);
        row.ts_status = SpoolState::Unprinted;
        row.ts_melding = translated("Niet afgedrukt zolang het ticket geldig was");
        insert(row);
    }
    appl.allowdelconweeg = true;
    // The signature pad's layout, without which it says so in a box.
    QImage layout(320, 240, QImage::Format_RGB32);
    layout.fill(Qt::white);
    ASSERT_TRUE(layout.save(appl.path("signpad.png")));
    sysvar.signpadlogo = "signpad.png";
    showGallery(frameworkForms);
}

/// The smallest screen that the program serves leaves the weighing screen a narrow desk beside the dock: its weight,
/// its hint and its buttons show whole there, in either language, and the consultation's buttons and legend too.
TEST_F(WeighingGallery, ShowsTheWeighingScreenWholeOnTheSmallestScreen)
{
    registerLib();
    registerWeighing();
    // The gallery takes its forms and its screen from the environment, which is put back after.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> before;
    for (const auto& [name, value] :
         {std::pair{"QUENDRAL_FORMS", "weeg,weeg_consultatie"}, std::pair{"QUENDRAL_SCREEN", "1024x768"}}) {
        before.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    showGallery();
    for (const auto& [name, value] : before)
        value ? qputenv(name, *value) : qunsetenv(name);

    // The weight reads whole as the screen opens, without scrolling: on a first weighing, and on a second one of a
    // vehicle whose tare is known, which shows the first weight and the net below it. As for the demo's user, who
    // leaves the set properties off, the screen also asks for a container.
    appl.loadproperties = false;
    const SmallScreen screen({1024, 768});
    for (const auto& [taal, name] : {std::pair{"N", "weeg"}, std::pair{"F", "weeg"},
                                     std::pair{"N", "qerna_weeg_uitvoeren"}, std::pair{"F", "qerna_weeg_uitvoeren"}}) {
        for (const FormArguments& arguments : {FormArguments{true, 1}, FormArguments{true, 1, Value(), "1-KDR-482"}}) {
            appl.taal = taal;
            const FormDriver form = open(name, arguments);
            form.snapshot(QString("%1-%2-%3").arg(name, taal).arg(arguments.size()));
            SCOPED_TRACE(qPrintable(QString(taal) + ' ' + form.form().title()));
            const WeightPanel* panel = weightPanelOf(*form.form().window());
            ASSERT_TRUE(panel);
            EXPECT_EQ(SmallScreen::textsOutOfSight(*panel), QStringList());
            form.close();
        }
    }
    // Also where it opens without a kind, as its head alone, and comes to hold all the rest once the kind is chosen.
    ms_weegsoort = 5;
    appl.taal = "N";
    const FormDriver form = open("qerna_weeg_uitvoeren", {true, 1});
    ASSERT_FALSE(form.isVisible("weights"));
    form.choose("optionWeegsoort", "Afvoer");
    QCoreApplication::processEvents();
    EXPECT_EQ(SmallScreen::textsOutOfSight(*weightPanelOf(*form.form().window())), QStringList());
    EXPECT_EQ(SmallScreen::current()->outOfReach(form.form()), QStringList());
    form.snapshot("qerna_weeg_uitvoeren-N-afvoer");
}

/// A weighing screen with a line wider than the room beside the dock.
class WideScreen final : public tmqweeg {
    QString m_remark;

    Layout layout() override
    {
        fill(Places::afterProduct, field("Opmerking", m_remark).named("txtBreed").width(150));
        return tmqweeg::layout();
    }
};

/// An edition whose weighing screen is that one.
class WideEdition final : public Edition {
    QString name() const override { return "Breed"; }
    void fill(Extensions& places) override { places.form(FormRole::Screen, FormRef::fromData("breed_weeg_uitvoeren")); }
};

TEST_F(WeighingGallery, FailsOnAWeighingScreenThatScrollsSideways)
{
    registerLib();
    registerWeighing();
    const std::vector<FormEntry> shipped = registeredForms();
    registerForm(FormRef::fromData("breed_weeg_uitvoeren"), [] { return std::make_unique<WideScreen>(); }, {true, 1});
    registerEdition(std::make_unique<WideEdition>());
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        showGallery(shipped);
    }
    clearEditions();
    QStringList sideways;
    for (int index = 0; index < results.size(); ++index) {
        const QString message = results.GetTestPartResult(index).message();
        if (message.contains("Sideways beside the dock"))
            sideways << message.section("Which is: ", 1).section('\n', 0, 0);
    }
    // On both its pages, in both languages; its buttons stay in sight, so that is all that is wrong with it.
    ASSERT_EQ(sideways.size(), 4) << qPrintable(sideways.join('\n'));
    for (const QString& found : sideways)
        EXPECT_TRUE(found.contains("beside the dock")) << qPrintable(found);
}

} // namespace

} // namespace quendral
