/*
 * Checks the translation of names that a new dossier brings as rows, such as tickets and printers.
 * One test walks through the schema and asks for the French of each such name; the other compares
 * what is shown in several languages, through the functions and through an expression. Names that
 * were typed by the site must come back unchanged.
 */
#include "lib/appl/appl.h"
#include "lib/translation/shipped_texts.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/tables.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct ShippedNamesTest : DossierTest {
    ShippedNamesTest() : DossierTest(ShippedRows::Starter) {}
};

TEST_F(ShippedNamesTest, EveryNameThatANewDossierBringsHasItsFrench)
{
    QStringList checked;
    for (const Table* table : schemaTables().tables()) {
        for (const Field& field : table->fields()) {
            // The schema marks which fields hold shipped names, so a field that is newly marked is
            // checked without a change here.
            if (!field.shippedNames)
                continue;
            for (const Row& row : Cursor<Row>(*table)) {
                const QString name = row.get(field.name).toString();
                if (name.isEmpty())
                    continue;
                // An empty answer from shippedRowName means that there is no French for the name.
                EXPECT_FALSE(shippedRowName('F', name).isEmpty())
                    << table->name().toStdString() << ": " << name.toStdString();
                checked << table->name();
            }
        }
    }
    // Guards against a pass with nothing checked: if these tables had no rows or lost their mark,
    // the loops above would be silent.
    EXPECT_THAT(checked, testing::IsSupersetOf({"prttkt", "aanduid", "printers", "tickets", "ldpx", "usergrp"}));
}

TEST_F(ShippedNamesTest, AShippedNameSpeaksTheLanguageAndASitesOwnStaysAsTyped)
{
    const struct {
        const char* taal;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"F", "Weegbon op de bonprinter", "Bon sur imprimante ticket"},
        {"F", "Standaard Modbus-aanduider", "Indicateur Modbus standard"},
        {"F", "België", "Belgique"},
        {"N", "Weegbon op de bonprinter", "Weegbon op de bonprinter"},
        {"", "Weegbon op de bonprinter", "Weegbon op de bonprinter"},
        // Changed by the site, or a word of the program's that no row of a new dossier holds.
        {"F", "Weegbon op de bonprinter 2", "Weegbon op de bonprinter 2"},
        {"F", "Weegbon", "Weegbon"},
        {"F", "Bascule ouest", "Bascule ouest"},
        // No English is shipped for it.
        {"E", "Weegbon op de bonprinter", "Weegbon op de bonprinter"},
    };
    for (const auto& [taal, stored, shown] : cases) {
        // The three ways must agree: with the language given, with the user's language from
        // appl.taal, and from within an expression, which also follows appl.taal.
        EXPECT_EQ(shippedName(taal, stored), shown) << taal << " " << stored;
        appl.taal = taal;
        EXPECT_EQ(shippedName(stored), shown) << taal << " " << stored;
        const Value printed = Expression::parse("shippedName(x)").evaluate(Scope().setVariable("x", QString(stored)));
        EXPECT_EQ(printed.toString(), shown) << taal << " " << stored;
    }
    EXPECT_EQ(takeUntranslated(), QStringList()) << "a site's own name is no text that the program lacks";
}

} // namespace
} // namespace quendral
