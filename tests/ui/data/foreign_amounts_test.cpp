#include "support/ui/form_test.h"
#include "ui/data/foreign_amounts.h"

namespace quendral {
namespace {

/// A line of a document in pounds, as a form that places the panel would hold it.
class LineInPounds final : public tmqform {
public:
    LineInPounds() : tmqform("Bedragen") { changeStatus(FormStatus::Edit); }

    std::array<Decimal, 8> amounts;

private:
    Layout layout() override { return panel.layout(); }

    tmqcheck panel{*this,
                   {amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5], amounts[6], amounts[7]},
                   [] { return QString("GBP"); }};
};

struct ForeignAmountsTest : FormTest {
    ForeignAmountsTest() { registerForm<LineInPounds>(FormRef{u"LineInPounds"}); }
};

TEST_F(ForeignAmountsTest, TheBalanceFollowsTheDeductionsAsTheyAreLeft)
{
    const FormDriver form = open("LineInPounds");
    EXPECT_EQ(form.text("muntdoc"), "GBP");
    EXPECT_FALSE(form.isEditable("muntdoc"));
    const std::pair<const char*, const char*> deductions[] = {{"tijdfkvm", "100"}, {"tijdbvvm", "50"},
                                                              {"tijdbkvm", "0"},   {"tijdbtwvm", "21"},
                                                              {"tijdkvvm", "0"},   {"klinbedvm", "200"}};
    for (const auto& [name, amount] : deductions)
        form.enter(name, amount);
    EXPECT_EQ(form.text("saldovm").toDouble(), -371);

    // Typing the starting amount, or the figure beside it, changes nothing until a deduction is left.
    form.enter("omr", "7").enter("inbedvm", "1000");
    EXPECT_EQ(form.focus(), "tijdfkvm");
    EXPECT_EQ(form.text("saldovm").toDouble(), -371);
    form.press(Qt::Key_Tab);
    EXPECT_EQ(form.text("saldovm").toDouble(), 629);

    form.form().setStatus(FormStatus::Browse);
    EXPECT_FALSE(form.isEditable("inbedvm") || form.isEditable("saldovm"));
    EXPECT_TRUE(form.isEditable("tijdfkvm") && form.isEditable("omr"));
}

} // namespace
} // namespace quendral
