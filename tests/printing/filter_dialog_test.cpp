/*
 * Opens the filter dialog modally, types into it and checks the condition it returns.
 * conditionOf() builds the filter, registers the typing and runs the dialog; each test case
 * supplies only the keystrokes.
 */
#include "platform/expr/expression.h"
#include "printing/dialogs/filter_dialog.h"
#include "printing_test.h"

namespace quendral {
namespace {

struct FilterDialog : PrintingTest {
    QString conditionOf(const std::function<void(const FormDriver&)>& typing)
    {
        tmqfilter filter;
        filter.var = {"kl_nam", "kl_gem"};
        filter.varIs = {"kl_postnr"};
        filter.FL_Is = {"9000"};
        // Must be registered before runModal(), which returns only when the dialog has closed.
        onDialog("tmqfilter", [&](const FormDriver& dialog) {
            // There is one box for each name in var, hence two and no third.
            EXPECT_TRUE(dialog.isVisible("txtBevat2"));
            EXPECT_FALSE(dialog.isVisible("txtBevat3"));
            dialog.snapshot("tmqfilter");
            typing(dialog);
        });
        runModal(filter);
        return filter.result().toString();
    }
};

TEST_F(FilterDialog, WhatIsFilledInBecomesAConditionOnItsTextAsItStands)
{
    EXPECT_EQ(conditionOf([](const FormDriver& dialog) { dialog.click("btOk"); }), "kl_postnr = '9000'");
    const QString condition = conditionOf(
        [](const FormDriver& dialog) { dialog.enter("txtBevat1", "a*b'c").enter("txtBegint2", "gent").click("btOk"); });
    // Typed text is put in capitals, and literal() finds quotes that can hold the apostrophe.
    EXPECT_EQ(condition, literal(QString("A*B'C")) + " $ kl_nam AND kl_gem = 'GENT' AND kl_postnr = '9000'");
    EXPECT_NO_THROW(Expression::parse(condition));
    EXPECT_EQ(conditionOf([](const FormDriver& dialog) { dialog.click("btCancel"); }), "EXIT");
}

} // namespace
} // namespace quendral
