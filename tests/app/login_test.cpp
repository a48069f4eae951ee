/*
 * Drives the login form through FormDriver as a user would, with clicks and typed keys, and then
 * judges it by its result and by what it left in the shared appl object. A result of false means
 * logged in, true means turned away. Notices are read from user.messages, stored passwords from
 * the users table, and pass codes are set up in sysvar before the form opens. Time passes only
 * where a test advances the clock, so the time-out can be measured to the second.
 */
#include "app/form_names.h"
#include "support/app/app_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct LoginTest : AppTest {
    LoginTest()
    {
        addUser("ANN");
        addUser("BERT", "geheim");
    }

    // The newline after the password submits it, so an empty password is also a complete attempt.
    // The driver comes back, which lets attempts be chained.
    static const FormDriver& tryPassword(const FormDriver& login, const QString& password)
    {
        return login.click("userpaswoord").type(password + '\n');
    }
};

TEST_F(LoginTest, ThePasswordGivesAllRightsWhateverItsCase)
{
    addGroup("WEGERS");
    const FormDriver login = open("login", {"bert"});
    EXPECT_THAT(login.choices("usernaam"), ElementsAre("ANN", "BERT"));
    EXPECT_EQ(login.focus(), "userpaswoord");
    // The stored password is geheim: neither capitals nor a trailing space make it wrong.
    login.type("GeHeim \n");

    EXPECT_FALSE(login.isOpen());
    EXPECT_EQ(login.form().result(), Value(false));
    // The user code is the first three letters of the name, BERT becoming BER, while username
    // keeps it whole.
    EXPECT_THAT((QStringList{appl.user, appl.username, appl.usergrp, appl.taal}),
                ElementsAre("BER", "BERT", "WEGERS", "F"));
    EXPECT_TRUE(appl.allowdelconweeg && appl.alloweditweight && appl.advancedaccess);
    EXPECT_TRUE(appl.permissions && appl.loadproperties);
}

TEST_F(LoginTest, AGivenNameWithoutAPasswordGetsInSilentlyButWithoutItsRights)
{
    EXPECT_EQ(runForm(forms::login, {"ann"}), Value(false));
    EXPECT_THAT((QStringList{appl.user, appl.usergrp, appl.taal}), ElementsAre("ANN", "WEGERS", "N"));
    EXPECT_FALSE(appl.allowdelconweeg || appl.alloweditweight || appl.advancedaccess);
    EXPECT_TRUE(appl.permissions);
}

TEST_F(LoginTest, PermissionsGoOffOnlyWhenThereIsNoGroupAtAll)
{
    tryPassword(open("login").choose("usernaam", "ANN"), "");
    EXPECT_FALSE(appl.permissions);

    // The first log-in has left this false. It is put back so that the second one can show that it
    // leaves it alone once a group exists.
    appl.permissions = true;
    addGroup("ANDERE");
    tryPassword(open("login").choose("usernaam", "ANN"), "");
    EXPECT_TRUE(appl.permissions);
    EXPECT_FALSE(appl.advancedaccess);
}

TEST_F(LoginTest, TheThirdWrongPasswordEndsItAndNoNameCostsNoTry)
{
    const FormDriver login = open("login", {"NIEMAND"});
    // NIEMAND is no known user, so these three clicks come without a valid name. If they counted
    // as tries, the form would be gone before BERT is chosen.
    login.click("btOk").click("btOk").click("btOk").choose("usernaam", "BERT");
    tryPassword(tryPassword(login, "een"), "twee");
    EXPECT_TRUE(login.isOpen());
    tryPassword(login, "drie");

    EXPECT_FALSE(login.isOpen() || appl.login_loggedin);
    EXPECT_EQ(login.form().result(), Value(true));
    // Three wrong passwords give two messages: een and twee are each answered with one, and drie
    // closes the form without a word.
    EXPECT_EQ(user.messages, QStringList(2, "Paswoord verkeerd ! Probeer opnieuw."));
}

TEST_F(LoginTest, OnlyKeysPutTheTimeOutOff)
{
    const FormDriver login = open("login", {"BERT"});
    // The limit is 60 seconds since the last key. The g at 59 starts the count again, the click 59
    // seconds later does not, and one more second closes the form.
    clock.advance(59s);
    login.type("g");
    clock.advance(59s);
    login.click("btModes");
    EXPECT_TRUE(login.isVisible("logtype"));
    login.snapshot("login-modes");
    clock.advance(1s);
    EXPECT_FALSE(login.isOpen() || appl.login_loggedin);
}

TEST_F(LoginTest, KeysInTheDroppedDownListPutTheTimeOutOffAndOkWithoutANameStays)
{
    const FormDriver login = open("login");
    login.click("usernaam");
    ASSERT_TRUE(QApplication::activePopupWidget());
    clock.advance(59s);
    // This key goes to the popup and not to the form itself. Without it counting, the form would
    // have closed at 60 of the 118 seconds.
    login.press(Qt::Key_Down);
    clock.advance(59s);
    EXPECT_TRUE(login.isOpen());

    QApplication::activePopupWidget()->close();
    login.click("btOk");
    EXPECT_TRUE(login.isOpen());
    EXPECT_FALSE(appl.login_loggedin);
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(LoginTest, PassCodesLogInUnderTheirOwnInitials)
{
    // The tuples hold references, so writing to verifier and initials in the loop changes sysvar
    // itself. The flags are in the order allowpropchange, loadproperties, allproperties, vertaal.
    const std::tuple<QString&, QString&, std::array<bool, 4>> codes[] = {
        {sysvar.passcode_runtime_basic, sysvar.passcode_runtime_basic_user, {true, true, false, false}},
        {sysvar.passcode_runtime_full, sysvar.passcode_runtime_full_user, {true, true, true, false}},
        {sysvar.passcode_design_basic, sysvar.passcode_design_basic_user, {true, false, false, false}},
        {sysvar.passcode_design_full, sysvar.passcode_design_full_user, {true, false, true, false}},
        {sysvar.passcode_runtime_translation, sysvar.passcode_runtime_translation_user, {false, true, false, true}},
        {sysvar.passcode_design_translation, sysvar.passcode_design_translation_user, {false, true, false, true}},
    };
    for (const auto& [verifier, initials, flags] : codes) {
        verifier = passwordVerifier("abcde");
        initials = "XYZ";
        // Otherwise the XYZ of the round before would still be there and hide a code that fails.
        appl.user.clear();
        tryPassword(open("login", {"BERT"}), "abcde");
        EXPECT_EQ(appl.user, "XYZ");
        EXPECT_EQ((std::array{appl.allowpropchange, appl.loadproperties, appl.allproperties, appl.vertaal}), flags);
        EXPECT_FALSE(appl.tmq || appl.alloweditweight);
        // All six codes get the same password, so each has to be emptied again before the next is
        // tried, or an earlier one would match first.
        verifier = initials = {};
    }

    sysvar.passcode_service = passwordVerifier("dienst");
    sysvar.save();
    sysvar.reset();
    tryPassword(open("login"), "dienst");
    EXPECT_TRUE(appl.tmq);
    EXPECT_EQ(appl.user, "TMQ");
}

TEST_F(LoginTest, APasswordInTheClearIsHashed)
{
    Users ann = *find(Users::naam, "ANN");
    ann.us_paswoord = "OPEN";
    update(ann);
    tryPassword(open("login", {"ANN"}), "open");
    EXPECT_EQ(appl.user, "ANN");
    EXPECT_TRUE(isPasswordHash(find(Users::naam, "ANN")->us_paswoord));
}

TEST_F(LoginTest, ThePasswordChangesOnlyWithTheOldOneAndAnEqualConfirmation)
{
    // The cases run in this order on one form, each starting from the password that the last one
    // left: the third sets nieuw, which the fourth gives as the old one. NIEUW confirms nieuw
    // because case does not count, and an empty new password is accepted.
    const struct {
        QString old, wanted, confirmed, message, inForce;
    } cases[] = {
        {"fout", "nieuw", "nieuw", "Paswoord is verkeerd !", "geheim"},
        {"geheim", "nieuw", "niew", "Bevestiging paswoord is niet gelijk !", "geheim"},
        {"geheim", "nieuw", "NIEUW", "Paswoord wordt gewijzigd !", "nieuw"},
        {"nieuw", "", "", "Paswoord wordt gewijzigd !", ""},
    };
    const FormDriver login = open("login", {"BERT"});
    for (const auto& each : cases) {
        // The answer has to be ready before the click, since the dialog is handled while the click
        // is still under way. Tabs carry the typing from one field to the next.
        onDialog("chpw", [&](const FormDriver& change) {
            change.type(QStringList{each.old, each.wanted, each.confirmed}.join('\t')).click("btOk");
        });
        login.click("btPassword");
        EXPECT_EQ(user.messages.last(), each.message);
        EXPECT_TRUE(matchesVerifier(find(Users::naam, "BERT")->us_paswoord, each.inForce));
    }
    EXPECT_TRUE(login.isOpen());
}

} // namespace
} // namespace quendral
