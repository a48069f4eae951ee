#include "support/ui/form_test.h"

#include <gtest/gtest-spi.h>

namespace quendral {
namespace {

struct UiGallery : FormTest {
    UiGallery() : FormTest(ShippedRows::Demo) {}
};

TEST_F(UiGallery, ShowsEveryForm)
{
    appl.tIntresses[1] = "Containers";
    appl.tIntresses[2] = "Breekwerk";
    showGallery();
}

/// A row of buttons wider than the desk beside the dock: a row of buttons does not scroll.
class WideForm final : public tmqform {
public:
    explicit WideForm(bool modal) : tmqform("Proef", {.windowing = {.modal = modal}}) {}

private:
    Layout layout() override
    {
        Buttons row;
        for (int number = 1; number <= 12; ++number)
            row.add(button(QString("Knop nummer %1").arg(number), [] {}).named(QString("knop%1").arg(number)));
        return Column{label("Proef"), row};
    }
};

TEST_F(UiGallery, FailsOnAFormOrDialogThatLeavesTheDeskBesideTheDock)
{
    const std::vector<FormEntry> shipped = registeredForms();
    registerForm(FormRef::fromData("breed"), [] { return std::make_unique<WideForm>(false); });
    registerForm(FormRef::fromData("breed_dialoog"), [] { return std::make_unique<WideForm>(true); });
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        showGallery(shipped);
    }
    QStringList outOfReach;
    for (int index = 0; index < results.size(); ++index) {
        const QString message = results.GetTestPartResult(index).message();
        if (message.contains("Beside the dock at 1366x768"))
            outOfReach << message.section("Which is: ", 1).section('\n', 0, 0);
    }
    // In both languages, the form on the desk and the dialog over it.
    ASSERT_EQ(outOfReach.size(), 4) << qPrintable(outOfReach.join('\n'));
    for (const QString& found : outOfReach)
        EXPECT_TRUE(found.contains("the button knop12")) << qPrintable(found);
}

} // namespace
} // namespace quendral
