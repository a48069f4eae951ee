/*
 * Evaluates expression texts through the registered weighing functions and compares the results
 * with values worked out by hand. The fixture registers the functions, and valueOf parses a text
 * and evaluates it with an empty scope. Settings and rows that a function reads must therefore be
 * in place before valueOf is called.
 */
#include "lib/settings/sysvar.h"
#include "platform/expr/expression.h"
#include "schema/olvaq_product_clausules.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/expressions/functions.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

struct EditionValuesTest : DossierTest {
    EditionValuesTest() { registerWeighingFunctions(); }

    static Value valueOf(const QString& text) { return Expression::parse(text).evaluate({}); }
};

TEST_F(EditionValuesTest, TicketsReachTheValuesOfTheirEditionByName)
{
    sysvar.sterbold_koud_gewicht_aftrek = 2;
    // The first age is 13 whole months up to 20 February plus 14 days, given as 13.5. With 2
    // percent off, 351 becomes 343.98 and is rounded to 344.
    const std::pair<const char*, Value> cases[] = {
        {"Leeftijd(CTOD('20/01/2023'), CTOD('05/03/2024'))", Decimal::parse(u"13.5").value()},
        {"Leeftijd(CTOD('31/01/2024'), CTOD('01/02/2024'))", Decimal::parse(u"0.0").value()},
        {"Leeftijd({}, CTOD('05/03/2024'))", 0},
        {"Koudgewicht(350)", 343},
        {"Koudgewicht(351)", 344},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(valueOf(text), expected) << text;
}

TEST_F(EditionValuesTest, TheSignatureIsTheFileThatThePadWritesForTheRecord)
{
    const QTemporaryDir folder;
    sysvar.signpadbestandslocatie = folder.path();
    EXPECT_EQ(valueOf("handtekening('  001234 ')"), folder.filePath("HandTekening_001234.jpg"));
}

TEST_F(EditionValuesTest, AProductsClausesAreJoinedInTheirOrder)
{
    addRow<Olvaq_product_clausules>({{"cl_product", "TARWE"}, {"cl_volgnummer", 20}, {"cl_tekst", "  tweede  "}});
    addRow<Olvaq_product_clausules>({{"cl_product", "TARWE"}, {"cl_volgnummer", 10}, {"cl_tekst", "eerste"}});
    // A clause without text must not leave an extra blank line between its neighbours, and TARWE2
    // below must not match on its first letters.
    addRow<Olvaq_product_clausules>({{"cl_product", "TARWE"}, {"cl_volgnummer", 15}});
    addRow<Olvaq_product_clausules>({{"cl_product", "TARWE2"}, {"cl_volgnummer", 1}, {"cl_tekst", "andere"}});
    EXPECT_EQ(valueOf("OlvaqClausule('TARWE')"), "eerste\r\n\r\ntweede");
    EXPECT_EQ(valueOf("OlvaqClausule('GERST')"), "");
    EXPECT_EQ(valueOf("OlvaqMenuPrompt()"), "Olvaq");
}

} // namespace
} // namespace quendral
