/*
 * Runs the translation tools against a test dossier and checks the rows they leave in Vertaal. A
 * test inserts its rows through text, calls a tool and reads the result back with stored or find;
 * the import test first writes a DBF file with fileOf. Import from a file, the move of texts out
 * of Vertaalu and the filling of empty texts each have their own test.
 */
#include "settings/tools/translation_tools.h"

#include "lib/appl/appl.h"
#include "platform/io/formats/dbf.h"
#include "schema/vertaalu.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct TranslationToolsTest : BothEnginesTest {
    template <class T = Vertaal>
    static T text(const QString& taal, const QString& code, const QString& oms, const QString& standard = {})
    {
        T row;
        row.vt_taal = taal;
        row.vt_code = code;
        row.vt_oms = oms;
        row.vt_default = standard;
        return row;
    }

    static QString stored(const QString& taal, const QString& code)
    {
        const auto row = find(Vertaal::code, taal, code);
        // An absent row must differ from an empty text, so it gets a wording that no test row
        // carries.
        return row ? row->vt_oms : "no row";
    }

    static QString fileOf(const std::vector<Field>& fields, const std::vector<Vertaal>& rows)
    {
        // Each call writes to the same path, so a file must be imported before the next call
        // replaces it.
        DbfWriter file(appl.path("import.dbf"), fields);
        for (const Vertaal& row : rows)
            file.addRow(row);
        file.finish();
        return appl.path("import.dbf");
    }
};
ON_BOTH_ENGINES(TranslationToolsTest);

TEST_P(TranslationToolsTest, ImportReplacesAndAddsTextsInAnyLetterCase)
{
    insert(text("F", "T.A", "vieux", "Oud"));
    insert(text("F", "T.C", "reste"));
    const std::vector fields{fieldOf(&Vertaal::vt_taal), fieldOf(&Vertaal::vt_code), fieldOf(&Vertaal::vt_oms)};
    const QString path = fileOf(
        fields, {text("F", "t.a", "neuf"), text("F", "t.b", "un"), text("F", "T.B", "déjà"), text("F", "T.C", "")});

    // Three of the four rows count: t.a replaces T.A, while t.b and T.B both count but end as one
    // row with the later text. The empty T.C is passed over, so "reste" stays.
    EXPECT_EQ(importTranslations(path), 3);
    EXPECT_EQ(stored("F", "T.A"), "neuf");
    // The file has no vt_default field, and the import must leave that column as it was.
    EXPECT_EQ(find(Vertaal::code, "F", "T.A")->vt_default, "Oud");
    EXPECT_EQ(stored("F", "T.B"), "déjà");
    EXPECT_EQ(stored("F", "T.C"), "reste");

    // Without the vt_code field no row can be matched, and the file is refused.
    EXPECT_THROW(importTranslations(fileOf({fields[0], fields[2]}, {text("F", "", "x")})), FileError);
}

TEST_P(TranslationToolsTest, SiteTextsMoveOnceAndCancellingLosesNone)
{
    transaction([] {
        for (int n = 0; n < 150; ++n)
            insert(text<Vertaalu>("F", QString("T.%1").arg(n), n == 149 ? "" : "texte"));
    });
    user.cancelAtStep = 1;
    EXPECT_EQ(adoptSiteTranslations(), std::nullopt);
    user.cancelAtStep = 0;
    // 49 and not 149: what the cancelled call had already moved stays moved, and this call takes
    // up the rest.
    EXPECT_EQ(adoptSiteTranslations(), 49);
    EXPECT_EQ(adoptSiteTranslations(), 0);
    EXPECT_EQ(stored("F", "T.0"), "texte");
    EXPECT_EQ(stored("F", "T.149"), "no row");
    EXPECT_FALSE(exists(Vertaalu::code, "F", "T.149"));
}

TEST_P(TranslationToolsTest, FillSharesTextsWithinALanguageOnly)
{
    for (Vertaal row :
         {text("N", "A", "Klant"), text("N", "B", "KLANT"), text("N", "C", "klant"), text("F", "A", "Client"),
          text("F", "B", ""), text("F", "C", "Acheteur"), text("E", "B", ""), text("F", "X", "Poids", "Gewicht"),
          text("F", "Y", "", "GEWICHT"), text("E", "Y", "", "Gewicht"), text("F", "P", "", "Silo"),
          text("F", "Q", "Trémie", "Silo"), text("F", "R", "", "Silo")})
        insert(row);
    fillTranslations();

    EXPECT_EQ(stored("F", "A"), "Client");
    // A, B and C have the same text in language N but for letter case, so F offers both "Client"
    // and "Acheteur" for B; the test pins the second.
    EXPECT_EQ(stored("F", "B"), "Acheteur");
    EXPECT_EQ(stored("E", "B"), "");
    EXPECT_EQ(stored("E", "A"), "no row");
    // X and Y are linked by their default text, again in any letter case.
    EXPECT_EQ(stored("F", "Y"), "Poids");
    EXPECT_EQ(stored("E", "Y"), "");
    EXPECT_EQ(stored("F", "R"), "");
}

} // namespace
} // namespace quendral
