/*
 * Works the forms for users, groups and permissions with their data keys and checks the records
 * that result. The fixture makes the group WEGERS and puts the current user in it, which the
 * permission test needs to have rights to compare. The tests that are not about rights switch
 * permissions off, and bevcre decides whether a new code must first be confirmed.
 */
#include "lib/access/rights.h"
#include "schema/proper.h"
#include "support/app/app_test.h"
#include "support/ui/data_form_keys.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

struct UserForms : AppTest {
    UserForms()
    {
        addGroup("WEGERS");
        appl.usergrp = "WEGERS";
    }
};

TEST_F(UserForms, AUserNeedsInitialsOfHisOwn)
{
    appl.permissions = appl.bevcre = false;
    addUser("JANSSENS");
    const FormDriver form = open("users");
    // The first save fails for want of initials, the second because "jan" is already taken by
    // JANSSENS whatever its case. The form stays on the new record, so the next attempt can simply
    // enter other initials.
    form.press(keys::create).type("jan\n").press(keys::save);
    form.enter("us_init", "jan").press(keys::save);
    EXPECT_EQ(user.messages,
              (QStringList{"Gebruikersinitialen mogen niet leeg zijn !!", "Deze initialen zijn al van JANSSENS"}));

    form.enter("us_init", "jp").press(keys::save);
    EXPECT_EQ(find(Users::user, "JAN").value().us_init, "JP");
}

TEST_F(UserForms, ANewGroupThatIsUndoneIsGone)
{
    appl.permissions = appl.bevcre = false;
    const FormDriver form = open("usrgrp");
    form.press(keys::create).type("kantoor\n").click("ug_defopen").press(keys::save);
    EXPECT_TRUE(find(Usergrp::code, "KANTOOR").value().ug_defopen);
    // The one answer is for the question that undo asks; with bevcre off, creating the group asks
    // nothing.
    user.answers = {Answer::Yes};
    form.press(keys::create).type("poort\n").press(keys::undo);
    EXPECT_FALSE(exists(Usergrp::code, "POORT"));
}

TEST_F(UserForms, ANewGroupIsMadeOnlyOnceItsCodeIsConfirmed)
{
    appl.permissions = false;
    appl.bevcre = true;
    const FormDriver form = open("usrgrp");
    user.answers = {Answer::No};
    form.press(keys::create).type("poort\n");
    EXPECT_EQ(user.messages.value(0), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_FALSE(exists(Usergrp::code, "POORT"));

    // The code is still there to be confirmed.
    user.answers = {Answer::Yes};
    // A bare Enter offers the code that is still in the field again, and this time Yes makes the
    // group.
    form.type("\n").enter("ug_naam", "Poortwachters").press(keys::save);
    const Usergrp group = find(Usergrp::code, "POORT").value();
    EXPECT_EQ(group.ug_naam, "Poortwachters");
    // A default right that was not ticked must be stored as off.
    EXPECT_FALSE(group.ug_defopen || group.ug_defedit || group.ug_defdel || group.ug_defadd || group.ug_adv);
}

TEST_F(UserForms, ThePermissionEditorGivesEachGroupItsOwnRights)
{
    addGroup("KANTOOR");
    const FormDriver form = open("users");
    form.press(Qt::CTRL | Qt::Key_F11); // Nothing opens without advanced access.

    appl.advancedaccess = true;
    onDialog("permis", [](const FormDriver& editor) {
        // Clicks give row and column, with the groups in the order they were added: (1, 1) takes
        // "Openen" from KANTOOR, (0, 2) gives edit to WEGERS.
        GridDriver(editor).click(1, 1).click(0, 2);
        editor.click("btOk");
    });
    form.press(Qt::CTRL | Qt::Key_F11);
    // This editor shows the right to open and nothing more. Its OK must leave the edit right given
    // above as it was, and must not add rows: two groups keep two rows.
    const FormDriver plain = open("permis", {"USERS", 0});
    EXPECT_EQ(GridDriver(plain).headings(), (QStringList{"Gebruikersgroep", "Openen"}));
    plain.click("btOk");

    EXPECT_EQ(Cursor(Proper::code).range("USERS").count(), 2);
    EXPECT_TRUE(rightsOf("USERS", "WEGERS")->edit);
    EXPECT_FALSE(rightsOf("USERS", "KANTOOR")->open);
    // Nothing was set for USRGRP in this test, so this is the right that a group has by default.
    EXPECT_TRUE(rightsOf("USRGRP", "KANTOOR")->open);
}

} // namespace
} // namespace quendral
