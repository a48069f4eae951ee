/*
 * Checks field lookups, debug commands and the lookup functions offered to expressions, and how
 * database and expression failures are worded for the user. Messages land in user.messages in the
 * order of the failing calls, so each expected list also fixes that order. Two program-wide
 * settings steer the results: appl.debug and appl.taal.
 */
#include "lib/dossier/inspection.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/register_lib.h"
#include "platform/expr/expression.h"
#include "platform/expr/script.h"
#include "schema/silo.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct InspectionTest : DossierTest {};

TEST_F(InspectionTest, KnowsFieldsAndReportsBlankNames)
{
    EXPECT_TRUE(CheckFieldExist("SILO", "Sl_Nr"));
    EXPECT_FALSE(CheckFieldExist("silo", "wg_nr"));
    // Both sides are evaluated, because || goes on after a false: the blank table gives "Geen
    // file" and the blank field "Geen veld". The unknown wg_nr above is false without a message.
    EXPECT_FALSE(CheckFieldExist("", "sl_nr") || CheckFieldExist("silo", " "));
    EXPECT_EQ(user.messages, QStringList({"Geen file", "Geen veld"}));
}

TEST_F(InspectionTest, ACommandRunsInDebugModeOnly)
{
    EXPECT_NO_THROW(DBCmd("error('ran')"));
    appl.debug = true;
    EXPECT_THROW(DBCmd("error('ran')"), ScriptError);
}

TEST_F(InspectionTest, AnExpressionLooksUpByName)
{
    registerLib();
    Silo silo;
    silo.sl_nr = "S1";
    silo.sl_voorr = 12;
    insert(silo);
    const Scope scope(silo);
    EXPECT_EQ(Expression::parse("GetDataField('Silo', 'Code', sl_nr, 'sl_voorr')").evaluate(scope), 12);
    EXPECT_EQ(Expression::parse("RecordExists('silo', 'code', 'S2')").evaluate(scope), false);
}

TEST_F(InspectionTest, ADatabaseFailureIsToldInTheUsersLanguage)
{
    appl.taal = "F";
    Silo silo;
    silo.sl_voorr = 1'000'000'000'000;
    reportingErrors([&] { insert(silo); });
    EXPECT_EQ(user.messages, QStringList{"Le nombre est trop grand pour le champ\nVoorraad: 1000000000000"});
}

TEST_F(InspectionTest, AMistakeInAnExpressionIsToldInTheUsersLanguage)
{
    appl.taal = "F";
    for (const char* text : {"1 + nobody", "1 2", "2 / 0"})
        reportingErrors([&] { Expression::parse(text).evaluate(); });
    // Positions count from 1: nobody starts at character 5 of "1 + nobody".
    EXPECT_EQ(user.messages, (QStringList{"Nom inconnu\nnobody\nPosition 5", "Opérateur attendu\nPosition 3",
                                          "Division par zéro\nPosition 3"}));
}

} // namespace
} // namespace quendral
