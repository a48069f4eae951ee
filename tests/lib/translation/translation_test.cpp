#include "lib/appl/appl.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/shipped_texts.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/badges.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "schema/vertaalx.h"
#include "support/lib/dossier_test.h"

#include <QDirIterator>

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

struct TranslationTest : DossierTest {
    TranslationTest() { appl.taaldb = true; }

    template <typename T>
    static T add(const QString& taal, const QString& code, const QString& text)
    {
        T row;
        row.vt_taal = taal;
        row.vt_code = code;
        row.vt_oms = text;
        insert(row);
        return row;
    }

    static QString listedLanguages(const QString& code)
    {
        saveListedCodes();
        QString letters;
        for (const Vertaal& row : Cursor(Vertaal::code).where(col(&Vertaal::vt_code) == code))
            letters += row.vt_taal;
        return letters;
    }
};

TEST_F(TranslationTest, SystemTextsCannotBeReplaced)
{
    add<Vertaalu>("F", "_SYSTEEM.NODATA", "Autre");
    EXPECT_EQ(KiesTaal("F", " _systeem.NoData"), "Rien à imprimer");
    EXPECT_EQ(KiesTaal("D", "_SYSTEEM.NODATA"), "Nothing to be printed");
    EXPECT_EQ(KiesTaal("NL", "_SYSTEEM.NODATA"), "Niets af te drukken");
}

TEST_F(TranslationTest, SiteComesBeforeDossierBeforeShippedAndEditsShowAtOnce)
{
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
    add<Vertaal>("F", "FAK", "Générale");
    EXPECT_EQ(KiesTaal("F", "FAK"), "Générale");
    Vertaalu own = add<Vertaalu>("F", "FAK", "La nôtre");
    EXPECT_EQ(KiesTaal("F", "FAK"), "La nôtre");

    own.vt_oms = "";
    update(own);
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
    remove(own);
    appl.taaldb = false;
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
}

TEST_F(TranslationTest, AnotherWorkstationsEditShowsWithinSeconds)
{
    add<Vertaalu>("F", "FAK", "Avant");
    EXPECT_EQ(KiesTaal("F", "FAK"), "Avant");
    const auto editor = ::fork();
    if (editor == 0) {
        Database elsewhere(currentDatabase().location(), currentDatabase().schema());
        const UseDatabase use(elsewhere);
        ::_exit(guarded([] { eraseTable(Vertaalu::staticTable()); }) ? 0 : 1);
    }
    ::waitpid(editor, nullptr, 0);
    EXPECT_EQ(KiesTaal("F", "FAK"), "Avant");
    clock.advance(5s);
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
}

TEST_F(TranslationTest, FallsBackOnTheUsersLanguageThenDutch)
{
    appl.taal = "F";
    add<Vertaal>("N", "TEST.DAG", "Dag");
    EXPECT_EQ(KiesTaal("D", "Test.Dag"), "Dag");
    add<Vertaal>("F", "TEST.DAG", "Bonjour");
    EXPECT_EQ(KiesTaal("D", "Test.Dag"), "Bonjour");
}

TEST_F(TranslationTest, ListsUnknownCodesForTheTranslators)
{
    appl.taal = "F";
    EXPECT_EQ(KiesTaal("E", "Test.Nieuw"), "");
    EXPECT_EQ(KiesTaal("E", "Test.Stil", {.doNotCreate = true}), "");
    EXPECT_EQ(listedLanguages("TEST.NIEUW"), "EFN");
    EXPECT_EQ(listedLanguages("TEST.STIL"), "");

    appl.vertaal_setup = true;
    EXPECT_EQ(KiesTaal("E", "Test.Nieuw"), "$TEST.NIEUW");
    EXPECT_EQ(listedLanguages("TEST.NIEUW"), "EFN");
}

TEST_F(TranslationTest, CreationModeCollectsDefaults)
{
    appl.createtranslation = true;
    EXPECT_EQ(translatedCaption("Tarra.Caption", "Voertuigen"), "Voertuigen");
    EXPECT_EQ(listedLanguages("TARRA.CAPTION"), "DEFN");
    EXPECT_EQ(find(Vertaal::code, "F", "TARRA.CAPTION").value().vt_default, "Voertuigen");
    EXPECT_EQ(find(Vertaalx::code, "N", "TARRA.CAPTION").value().vt_default, "Voertuigen");
}

TEST_F(TranslationTest, CaptionsGoByPathThenByDutchText)
{
    appl.taal = "F";
    appl.vertaal_setup = true;
    takeUntranslated();
    EXPECT_EQ(translatedCaption("Tarra.lblKlant.Caption", "&Klant "), "Client ");
    add<Vertaalu>("F", "TARRA.LBLKLANT.CAPTION", "Acheteur");
    EXPECT_EQ(translatedCaption("Tarra.lblKlant.Caption", "Klant"), "Acheteur");
    EXPECT_EQ(translated("E", "Klant"), "Klant");

    const QString unknown = "Test.Onvertaald";
    EXPECT_EQ(translated(unknown), unknown);
    KiesTaal(unknown);
    EXPECT_EQ(takeUntranslated(), (QStringList{"$TEST.ONVERTAALD", unknown}));
}

TEST_F(TranslationTest, ADriverHasTheLanguageOfTheBadge)
{
    Badges card;
    card.bd_code = card.bd_badgenr = "000007";
    card.bd_taal = "D";
    insert(card);
    EXPECT_EQ(BadgeTaal("000007"), "D");
    EXPECT_EQ(BadgeTaal("000008"), "N");
    EXPECT_EQ(Kt("S", "ja", "oui", "yes", "ja", "", "sì"), "ja");
    EXPECT_EQ(Kt("I", "ja", "oui", "yes", "ja", "", "sì"), "sì");
}

QStringList placeholdersOf(const QString& text)
{
    static const QRegularExpression placeholder("%[1-9]");
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

TEST(ShippedTexts, EveryLineHasDutchAndFrenchWithTheSamePlaceholders)
{
    for (const QString& path : filesIn(shippedData("translations"), "*.tsv")) {
        for (const QString& line : readTextFile(path).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith('#'))
                continue;
            const QStringList texts = line.split('\t').mid(line.startsWith('$') ? 1 : 0);
            const auto isComplete = [&](const QString& text) {
                return !text.isEmpty() && placeholdersOf(text) == placeholdersOf(texts[0]);
            };
            EXPECT_TRUE(texts.size() >= 2 && texts.size() <= 4 && std::ranges::all_of(texts, isComplete))
                << qPrintable(path + ": " + line);
        }
    }
}

TEST(ShippedTexts, NoTextHasTwoLines)
{
    QHash<QString, QString> fileOf;
    for (const QString& path : filesIn(shippedData("translations"), "*.tsv")) {
        for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
            if (line.startsWith('#'))
                continue;
            const QString text = line.section('\t', 0, 0).trimmed().remove('&');
            const QString earlier = std::exchange(fileOf[text.startsWith('$') ? text.toUpper() : text], path);
            EXPECT_EQ(earlier, "") << qPrintable(text + " is also in " + path);
        }
    }
}

TEST(ShippedTexts, CoverEveryLiteralThatTheProgramTranslates)
{
    static const QRegularExpression call(
        R"re(\b(KiesTaal|translated|reportText)\(\s*(?:[\w.>-]+,\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
    static const QRegularExpression comment("^ *//.*$", QRegularExpression::MultilineOption);
    static const QRegularExpression quotes(R"re(^"|(?<!\\)"\s*(?:"|$))re");
    const QString sources = QDir(shippedData("")).canonicalPath() + "/../src";
    int calls = 0;
    takeUntranslated();
    for (QDirIterator files(sources, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        for (const auto& match : call.globalMatch(readTextFile(files.next()).remove(comment))) {
            const QString text = match.captured(2).remove(quotes).replace("\\n", "\n").replace("\\\"", "\"");
            match.captured(1) == "KiesTaal" ? KiesTaal(text) : translated(text);
            ++calls;
        }
    }
    EXPECT_GT(calls, 0);
    EXPECT_EQ(takeUntranslated().join('\n'), "");
}

} // namespace
} // namespace quendral
