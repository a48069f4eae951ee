/*
 * Opens several weight questions side by side and checks that answering one leaves the other
 * unanswered. The test keeps the returned handles, because a question lasts no longer than its
 * handle.
 */
#include "lib/translation/translation.h"
#include "stations/windows/cycle_windows.h"
#include "support/stations/site_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct OperatorQuestionTest : SiteFormTest {
    OperatorQuestionTest() { registerWeighing(); }

    const LoadWeights weighed{45320, 14180, 31140}, maximum{44000, 0, 30000};
};

TEST_F(OperatorQuestionTest, SeveralStandOpenAndAreAnsweredInAnyOrder)
{
    const auto overload =
        askAboutWeights({.overload = KiesTaal("Error.overladen netto"), .weighed = weighed, .maximum = maximum});
    const auto confirmation = askAboutWeights({.id = "Badge 000001", .weighed = weighed, .maximum = maximum});
    auto withdrawn = askAboutWeights({.overload = "Te zwaar"});
    // Dropping the handle withdraws the question, so two of the three forms remain.
    withdrawn.reset();
    ASSERT_EQ(openForms().size(), 2);

    FormDriver first(*openForms().front());
    first.snapshot("cycle_overload");
    first.click("Ja");
    EXPECT_EQ(overload->answer(), true);
    EXPECT_EQ(confirmation->answer(), std::nullopt);
    // The answered form has left the list, so front() is now the confirmation.
    FormDriver(*openForms().front()).click("btnCancel");
    EXPECT_EQ(confirmation->answer(), false);
}

} // namespace
} // namespace quendral
