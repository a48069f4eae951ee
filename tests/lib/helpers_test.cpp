/*
 * Checks helpers that depend on the dossier's rows, the signed-in workstation or settings: user
 * rights, stored registers, customer warnings, post codes, week numbers, capitals, and templates
 * with their named expressions. A test first inserts rows or sets the shared program state, then
 * calls the helper and compares its answer, and where a helper speaks to the user, the messages
 * and notices the fixture's user recorded.
 */
#include "lib/access/permissions.h"
#include "lib/access/register.h"
#include "lib/appl/appl.h"
#include "lib/checks/party_checks.h"
#include "lib/dates/weeks.h"
#include "lib/register_lib.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/templates.h"
#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/klpx.h"
#include "schema/permis.h"
#include "schema/popx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct HelpersTest : DossierTest {};

TEST_F(HelpersTest, OnlyARowTakesRightsAway)
{
    Permis rights;
    rights.per_code = "KLANT";
    rights.per_user = "JD";
    rights.per_actief = true;
    insert(rights);
    EXPECT_TRUE(PerUser("JD", "KLANT"));
    // The same row refuses the right only when the third argument is true, and its code is matched
    // without regard to case. User J has no row and so keeps the right.
    EXPECT_FALSE(PerUser("JD", "klant", true));
    EXPECT_TRUE(PerUser("J", "KLANT", true));
    appl.tmq = true;
    EXPECT_TRUE(PerUser("JD", "KLANT", true));
}

TEST_F(HelpersTest, RegistersKeepAValuePerWorkstationAndPerUser)
{
    appl.machine = "BRUG1";
    MachineRegisterKey("ATC", "NO");
    MachineRegisterKey("ATC", "YES");
    EXPECT_EQ(MachineRegisterKey("ATC"), "YES");
    appl.machine = "BRUG2";
    EXPECT_EQ(MachineRegisterKey("ATC"), "");

    // The key is longer than its column may hold; writing and reading have to shorten it alike, or
    // the second write would not replace the first.
    RegSet("A KEY THAT IS TOO LONG", "JD", "1");
    RegSet("A KEY THAT IS TOO LONG", "JD", "2");
    EXPECT_EQ(RegRead("A KEY THAT IS TOO LONG", "JD"), "2");
    EXPECT_EQ(RegRead("A KEY THAT IS TOO LONG", "AB"), "");
}

TEST_F(HelpersTest, WarnsOfAnotherCustomerWithTheSameNumber)
{
    Klpx kl;
    kl.kl_cod = "000012";
    kl.kl_nam = "PEETERS";
    kl.kl_nbtw = "0123.456.749";
    kl.kl_gsm = "0475/12.34.56";
    insert(kl);
    // The row's own customer, 000012, must not be warned about itself, so the two rounds give one
    // warning of each kind. Numbers are compared without their punctuation.
    for (const char* customer : {"000012", "000013"}) {
        EXPECT_TRUE(ControleBTW("BE", "0123456749", customer));
        ControleTel("0475 123456", customer);
    }
    appl.taal = "F";
    EXPECT_FALSE(ControleBTW("BE", "0123456748"));
    EXPECT_EQ(user.messages, QStringList{"Klant 12 PEETERS heeft hetzelfde Ondernemingsnummer"});
    EXPECT_EQ(user.notices, (QStringList{"Klant 12 PEETERS heeft hetzelfde telefoonnummer", "N° TVA invalable"}));
}

TEST_F(HelpersTest, CompletesTheMunicipalityFromThePostCode)
{
    for (const auto& [code, name] : {std::pair{"9000", "GENT"}, {"9820", "MERELBEKE"}, {"9820", "BOTTELARE"}}) {
        Popx place;
        place.po_num = code;
        place.po_nam = name;
        insert(place);
    }
    const auto completed = [](QString code, QString name) -> QString {
        gemeente(code, name);
        return code + '|' + name;
    };
    // One place for a code overrules the typed name; with several, the name decides. Without a
    // match the code is emptied and moved in front of the name, in capitals.
    EXPECT_EQ(completed("9000 ", "x"), "9000|GENT");
    EXPECT_EQ(completed("9820", "bottelare"), "9820|BOTTELARE");
    EXPECT_EQ(completed("9820", "elders"), "|9820 ELDERS");
    EXPECT_EQ(completed("4811 AB", "Breda"), "|4811 AB BREDA");
    EXPECT_EQ(completed("", "Breda"), "|Breda");
}

TEST_F(HelpersTest, WeeksAroundNewYearBelongToTheRightYear)
{
    ms_eersteweek = Date(2025, 12, 29);
    EXPECT_EQ(Datum2WeekJaar(Date(2025, 12, 30)), (WeekOfYear{1, 2026}));
    // 10 March is 71 days after the start of week 1, so ten full weeks have passed and this is
    // week 11.
    EXPECT_EQ(Datum2WeekJaar(Date(2026, 3, 10)), (WeekOfYear{11, 2026}));
    EXPECT_EQ(Datum2WeekJaar(Date(2027, 1, 5)), (WeekOfYear{2, 2027}));
}

TEST(UpperCase, ChangesEachLetterThatHasACapitalAndKeepsTheMicroSign)
{
    // Unicode's capital of the micro sign is a Greek letter and that of ß is two letters, so both
    // stay. The last case holds a surrogate pair, which must survive whole.
    const std::pair<QString, QString> cases[] = {
        {"abc-xyz 09", "ABC-XYZ 09"},
        {"ALREADY UPPER", "ALREADY UPPER"},
        {"Wéégbrug ÿ ç", "WÉÉGBRUG Ÿ Ç"},
        {"µm straße", "µM STRAßE"},
        {"CODEé", "CODEÉ"},
        {"", ""},
        {QStringLiteral(u"\U0001D400a"), QStringLiteral(u"\U0001D400A")},
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(upperCase(text), upper) << text.toStdString();
    EXPECT_EQ(UT("  kl001 "), "KL001");
}

TEST_F(HelpersTest, TemplatesNeverExpandTheValuesPutIntoThem)
{
    Scope scope;
    scope.setVariable("naam", "[naam] [1 + 1] ").setVariable("netto", 12.5_d);
    // Stray brackets stay as text, and 12.5 is shown rounded to 13. Values from the scope keep
    // their trailing space, while the row's field below is trimmed.
    EXPECT_EQ(xEval("] [naam]:[netto] kg [", scope), "] [naam] [1 + 1] :13 kg [");
    EXPECT_EQ(xEval("[DATE()][nergens][1 +][1 / 0]"), QString("{VAR NOT FOUND}").repeated(4));

    Klpx kl;
    kl.kl_opm = "  [kl_cod] ";
    EXPECT_EQ(xEval("<[kl_opm]>", kl), "<[kl_cod]>");
}

TEST_F(HelpersTest, NamedExpressionsComeFromTheProgramFolder)
{
    registerLib();
    EXPECT_EQ(VR("som"), "");
    // The second som line wins, and the word after its name is ignored: 1.6 + 1 = 2.6, shown as 3.
    // The expression lus calls itself, which has to end in an error rather than endless recursion.
    replaceFile(programFolder() + "/TMQVARS.INI", "som=1\r\nsom\tcomment = 1.6 + 1\r\nlus=VR('lus')\r\n");
    EXPECT_EQ(VR(" Som"), "3");
    EXPECT_THROW(VR("lus"), Error);
    EXPECT_EQ(VR("weg"), "");
    EXPECT_EQ(user.messages, QStringList{"Expressie niet gevonden : weg"});
}

} // namespace
} // namespace quendral
