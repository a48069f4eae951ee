#include "schema/tarra.h"
#include "support/ui/form_test.h"

#include <gtest/gtest-spi.h>

namespace quendral {
namespace {

/// Three columns of long fields, or those fields on one line, over a grid of the demo's vehicles with many columns:
/// either is wider than the desk beside the dock. The grid scrolls sideways inside the window.
class WideFieldsForm final : public tmqform {
public:
    explicit WideFieldsForm(bool inColumns) : tmqform("Proef"), m_inColumns(inColumns) {}

private:
    Layout layout() override
    {
        GridColumns columns;
        for (const auto field : {&Tarra::tar_nrplaat, &Tarra::tar_chauffeur, &Tarra::tar_klt, &Tarra::tar_klnam,
                                 &Tarra::tar_trsp, &Tarra::tar_leverancier, &Tarra::tar_at, &Tarra::tar_tag})
            columns.push_back(column(field));
        columns.push_back(column(&Tarra::tar_gewicht));
        columns.push_back(column(&Tarra::tar_controle));
        const Layout fields = m_inColumns ? Layout(Columns{Column{field(r.tar_chauffeur), field(r.tar_klnam)},
                                                           Column{field(r.tar_trnam), field(r.tar_chauffeur_code)},
                                                           Column{field(r.tar_instprt), field(r.tar_at)}})
                                          : Layout(Across{field(r.tar_chauffeur), field(r.tar_klnam),
                                                          field(r.tar_trnam), field(r.tar_chauffeur_code)});
        return Column{fields, grid(Tarra::code, columns).named("voertuigen")};
    }

    Tarra& r = bind<Tarra>();
    bool m_inColumns;
};

struct UiGallery : FormTest {
    UiGallery() : FormTest(ShippedRows::Demo) {}

    /// What the gallery finds of a form that the user would have to scroll sideways, in both languages.
    QStringList sidewaysIn(bool inColumns)
    {
        const std::vector<FormEntry> shipped = registeredForms();
        registerForm(FormRef::fromData("breed"), [=] { return std::make_unique<WideFieldsForm>(inColumns); });
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            showGallery(shipped);
        }
        QStringList found;
        for (int index = 0; index < results.size(); ++index) {
            const QString message = results.GetTestPartResult(index).message();
            if (message.contains("Sideways beside the dock"))
                found << message.section("Which is: ", 1).section('\n', 0, 0);
        }
        return found;
    }
};

TEST_F(UiGallery, ShowsEveryForm)
{
    appl.tIntresses[1] = "Containers";
    appl.tIntresses[2] = "Breekwerk";
    showGallery();
}

/// A row of buttons wider than the desk beside the dock, and a button that is so wide by itself: a row of buttons
/// does not scroll.
class WideForm final : public tmqform {
public:
    WideForm(bool modal, int buttons, const QString& caption)
        : tmqform("Proef", {.windowing = {.modal = modal}}), m_buttons(buttons), m_caption(caption)
    {
    }

private:
    Layout layout() override
    {
        Buttons row;
        for (int number = 1; number <= m_buttons; ++number)
            row.add(button(m_caption.arg(number), [] {}).named(QString("knop%1").arg(number)));
        return Column{label("Proef"), row};
    }

    int m_buttons;
    QString m_caption;
};

struct OutOfReach {
    int buttons;
    QString caption;
    /// What the gallery finds of the form on the desk and of the dialog over it, in both languages.
    int found;
};

TEST_F(UiGallery, FailsOnAFormOrDialogThatLeavesTheDeskBesideTheDock)
{
    const QString wide = "Een knop met een opschrift dat breder is dan het bureau naast het dok van de weegbruggen, "
                         "ook in het Frans, en ook wanneer het programma het scherm van 1366 op 768 punten heeft: "
                         "knop %1";
    for (const auto& [buttons, caption, found] : {OutOfReach{12, "Knop nummer %1", 0}, OutOfReach{2, wide, 4}}) {
        SCOPED_TRACE(buttons);
        const std::vector<FormEntry> before = registeredForms();
        registerForm(FormRef::fromData(QString("breed%1").arg(buttons)),
                     [=] { return std::make_unique<WideForm>(false, buttons, caption); });
        registerForm(FormRef::fromData(QString("breed_dialoog%1").arg(buttons)),
                     [=] { return std::make_unique<WideForm>(true, buttons, caption); });
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            showGallery(before);
        }
        QStringList outOfReach;
        for (int index = 0; index < results.size(); ++index) {
            const QString message = results.GetTestPartResult(index).message();
            if (message.contains("Beside the dock at 1366x768"))
                outOfReach << message.section("Which is: ", 1).section('\n', 0, 0);
        }
        // Twelve buttons go on over more lines; one that is wider than the desk leaves it.
        ASSERT_EQ(outOfReach.size(), found) << qPrintable(outOfReach.join('\n'));
        for (const QString& part : outOfReach)
            EXPECT_TRUE(part.contains("the button knop1")) << qPrintable(part);
    }
}

TEST_F(UiGallery, AWindowWiderThanTheDeskPutsItsColumnsBelowEachOtherAndItsGridScrollsInside)
{
    EXPECT_EQ(sidewaysIn(true), QStringList());
}

TEST_F(UiGallery, FailsOnAWindowThatScrollsSideways)
{
    // A line of fields does not fold: its contents scroll, in both languages.
    const QStringList found = sidewaysIn(false);
    ASSERT_EQ(found.size(), 2) << qPrintable(found.join('\n'));
    for (const QString& sideways : found)
        EXPECT_TRUE(sideways.contains("the contents scroll sideways")) << qPrintable(sideways);
}

} // namespace
} // namespace quendral
