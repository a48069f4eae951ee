/*
 * Tests how a text is found by code or by its Dutch wording, and checks the shipped text files
 * against the program's sources. Lookups go through the site's own rows in Vertaalu, the dossier's
 * in Vertaal and the shipped texts, with other languages to fall back on. Codes and texts that are
 * not found are collected, to be saved in the dossier by saveListedCodes or taken by
 * takeUntranslated. That second list lasts between calls, so tests that check it empty it first.
 */
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/shipped_texts.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/expr/expression.h"
#include "platform/expr/script.h"
#include "platform/io/ports/byte_port.h"
#include "schema/badges.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "schema/vertaalx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

#include <QDirIterator>

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

struct TranslationTest : DossierTest {
    // Switches on the texts kept in the dossier; with taaldb off, only the shipped ones answer in
    // these tests.
    TranslationTest() { appl.taaldb = true; }

    template <typename T>
    static T add(const QString& taal, const QString& code, const QString& text)
    {
        return addRow<T>({{"vt_taal", taal}, {"vt_code", code}, {"vt_oms", text}});
    }

    static QString listedLanguages(const QString& code)
    {
        // Unknown codes are gathered first and written later, so they must be saved before the
        // rows are read. The letters come in key order: EFN, not the order of asking.
        saveListedCodes();
        QString letters;
        for (const Vertaal& row : Cursor(Vertaal::code).where(col(&Vertaal::vt_code) == code))
            letters += row.vt_taal;
        return letters;
    }
};

TEST_F(TranslationTest, SystemTextsCannotBeReplaced)
{
    // The site's row for a system code is ignored. Spaces and letter case in the code do not
    // matter, D gets the English text here, and NL counts as Dutch.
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

    // An empty text in the site's row leads straight to the shipped Facture, not to the Générale
    // that the dossier still holds.
    own.vt_oms = "";
    update(own);
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
    remove(own);
    // The site's row is gone and Générale would now be found, but with taaldb off the dossier's
    // row no longer counts.
    appl.taaldb = false;
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
}

TEST_F(TranslationTest, AnotherWorkstationsEditShowsWithinSeconds)
{
    add<Vertaalu>("F", "FAK", "Avant");
    EXPECT_EQ(KiesTaal("F", "FAK"), "Avant");
    // A child process plays the other workstation, so its edit cannot reach this process through
    // shared memory.
    const auto editor = ::fork();
    if (editor == 0) {
        // The child opens the dossier for itself instead of working on the connection it
        // inherited. It ends with _exit, so that it neither runs the rest of the tests nor cleans
        // up what belongs to the parent.
        Database elsewhere(currentDatabase().location(), currentDatabase().schema());
        const UseDatabase use(elsewhere);
        ::_exit(guarded([] { eraseTable(Vertaalu::staticTable()); }) ? 0 : 1);
    }
    ::waitpid(editor, nullptr, 0);
    // The rows are erased by now, as waitpid has returned, but the text read earlier is still
    // given. It is read again once the clock has moved 5 seconds.
    EXPECT_EQ(KiesTaal("F", "FAK"), "Avant");
    clock.advance(5s);
    EXPECT_EQ(KiesTaal("F", "FAK"), "Facture");
}

TEST_F(TranslationTest, FallsBackOnTheUsersLanguageThenDutch)
{
    appl.taal = "F";
    // German is asked for and missing. First only the Dutch text exists and is given; once there
    // is one in F, the user's language, that goes first.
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
    // The code is listed for the language asked, the user's own and Dutch: E, F and N. With
    // doNotCreate nothing is listed.
    EXPECT_EQ(listedLanguages("TEST.NIEUW"), "EFN");
    EXPECT_EQ(listedLanguages("TEST.STIL"), "");

    // In this mode a missing text shows as its code behind a $ instead of as nothing. Asking again
    // adds no second set of rows.
    appl.vertaal_setup = true;
    EXPECT_EQ(KiesTaal("E", "Test.Nieuw"), "$TEST.NIEUW");
    EXPECT_EQ(listedLanguages("TEST.NIEUW"), "EFN");
}

TEST_F(TranslationTest, CreationModeCollectsDefaults)
{
    // Now the code is listed in all four languages, and the Dutch caption is kept as the default
    // in both Vertaal and Vertaalx.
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
    // Throws away what earlier lookups in this process left in the list, so that the check at the
    // end sees only this test's.
    takeUntranslated();
    // No text exists for this path, so the Dutch caption is looked up. The access key is dropped
    // for the search, and the space at the end returns in the answer.
    EXPECT_EQ(translatedCaption("Tarra.lblKlant.Caption", "&Klant "), "Client ");
    add<Vertaalu>("F", "TARRA.LBLKLANT.CAPTION", "Acheteur");
    EXPECT_EQ(translatedCaption("Tarra.lblKlant.Caption", "Klant"), "Acheteur");
    EXPECT_EQ(translated("E", "Klant"), "Klant");

    // The same string is asked once as a text and once as a code, which gives two entries. The
    // code is listed in capitals behind a $ and comes first, though it was asked last.
    const QString unknown = "Test.Onvertaald";
    EXPECT_EQ(translated(unknown), unknown);
    KiesTaal(unknown);
    EXPECT_EQ(takeUntranslated(), (QStringList{"$TEST.ONVERTAALD", unknown}));
}

TEST_F(TranslationTest, ATextMayBeginWithTheNumberSign)
{
    // Comment lines in the text files begin with this sign too, so reading them must tell such a
    // text from a comment.
    EXPECT_EQ(translated("F", "# colli"), "# colis");
    EXPECT_EQ(translated("F", "# in backorder = # besteld"), "# en reliquat = # commandé");
}

TEST_F(TranslationTest, ADriverHasTheLanguageOfTheBadge)
{
    Badges card;
    card.bd_code = card.bd_badgenr = "000007";
    card.bd_taal = "D";
    insert(card);
    // A badge without a row falls back on Dutch.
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
    // Sorted because a translation may put the placeholders in another order; one used twice must
    // still occur twice.
    found.sort();
    return found;
}

TEST(ShippedTexts, EveryLineHasDutchAndFrenchWithTheSamePlaceholders)
{
    for (const QString& path : filesIn(shippedData("translations"), "*.tsv")) {
        for (const QString& line : readTextFile(path).split('\n', Qt::SkipEmptyParts)) {
            if (isCommentLine(line))
                continue;
            // Drops the code, so that texts[0] is the Dutch text on both kinds of line.
            const QStringList texts = line.split('\t').mid(line.startsWith('$') ? 1 : 0);
            const auto isComplete = [&](const QString& text) {
                return !text.isEmpty() && placeholdersOf(text) == placeholdersOf(texts[0]);
            };
            // The size is tested first, because isComplete reads texts[0], which a line with
            // nothing but a code would not have. An empty column, as from a tab at the end, fails
            // too.
            EXPECT_TRUE(texts.size() >= 2 && texts.size() <= 4 && std::ranges::all_of(texts, isComplete))
                << qPrintable(path + ": " + line);
        }
    }
}

TEST(ShippedTexts, AreReadWithTheirNewLinesAccessKeysAndCodes)
{
    const struct {
        QString dutch, french;
    } cases[] = {
        {"Er staat geen dossier in %1.\n\nMaak er een met: quendral-admin create NAAM",
         "Il n'y a pas de dossier dans %1.\n\nCréez-en un avec : quendral-admin create NOM"},
        {"&Refresh", "&Rafraîchir"},
        {"Refresh", "Rafraîchir"},
        {"Status & Controle", "Statut & contrôle"},
    };
    for (const auto& [dutch, french] : cases)
        EXPECT_EQ(shippedTranslation('F', dutch), french) << qPrintable(dutch);
    EXPECT_EQ(shippedText('F', "RECUPEL"), "Cotisation Recupel");
    EXPECT_EQ(shippedText('N', "RECUPEL"), "Recupel-bijdrage");
}

TEST(ShippedTexts, NoTextHasTwoLines)
{
    QHash<QString, QString> fileOf;
    for (const QString& path : filesIn(shippedData("translations"), "*.tsv")) {
        for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
            if (isCommentLine(line))
                continue;
            // Texts that differ only in their access key count as one, and so do codes that differ
            // only in case. That is why one line has to serve both &Refresh and Refresh.
            const QString text = line.section('\t', 0, 0).trimmed().remove('&');
            // Stores this path and hands back the one that was there. The first time that is
            // empty; a second line is caught even within the same file.
            const QString earlier = std::exchange(fileOf[text.startsWith('$') ? text.toUpper() : text], path);
            EXPECT_EQ(earlier, "") << qPrintable(text + " is also in " + path);
        }
    }
}

/// The text that a C++ literal's characters between its quotes stand for.
QString unescaped(const QString& literal)
{
    QString text;
    for (qsizetype at = 0; at < literal.size(); ++at) {
        // A backslash at the very end has nothing to escape and is kept as it is. Elsewhere it is
        // dropped, and an n after it becomes a new line, while a quote or a second backslash
        // stands for itself.
        if (literal[at] != u'\\' || at + 1 == literal.size())
            text += literal[at];
        else if (const QChar next = literal[++at]; next == u'n')
            text += u'\n';
        else
            text += next;
    }
    return text;
}

/// Gives `take` each text that the program's sources pass to a call. `opening` is the pattern of all that precedes the
/// text, and `closing` of what follows it.
void forEachLiteral(const QString& opening, const QString& closing, const std::function<void(const QString&)>& take)
{
    // The text must be the first captured group, so `opening` may use only groups that do not
    // capture. The pattern takes several literals in a row, as long sentences are split over
    // lines.
    const QRegularExpression call(opening + R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re" + closing);
    // Removes lines that are wholly comment, so that calls quoted there do not count.
    static const QRegularExpression comment("^ *//.*$", QRegularExpression::MultilineOption);
    // Takes off the outer quotes and the joints between adjacent literals, which turns "ab" "cd"
    // into abcd. A quote behind a backslash is part of the text and stays.
    static const QRegularExpression quotes(R"re(^"|(?<!\\)"\s*(?:"|$))re");
    static const QRegularExpression forDevelopers("/db/(generator/|schema/declaration)");
    // The sources are sought beside the shipped data, so this needs the source tree and not just
    // an installed program.
    const QString sources = QDir(shippedData("")).canonicalPath() + "/../src";
    int calls = 0;
    for (QDirIterator files(sources, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        if (files.next().contains(forDevelopers))
            continue;
        for (const auto& match : call.globalMatch(readTextFile(files.filePath()).remove(comment))) {
            take(unescaped(match.captured(1).remove(quotes)));
            ++calls;
        }
    }
    // A pattern that no longer matches anything would otherwise pass unnoticed.
    EXPECT_GT(calls, 0) << qPrintable(opening);
}

TEST(ShippedTexts, CoverEveryLiteralThatTheProgramTranslates)
{
    // Skips one optional argument before the text, such as a language.
    const QString arguments = R"(\(\s*(?:[\w.>-]+,\s*)?)";
    takeUntranslated();
    // The answers are not looked at: asking is enough, since a text that is not found ends up in
    // the list checked at the end.
    forEachLiteral(R"(\bKiesTaal)" + arguments, R"(\))", [](const QString& code) { KiesTaal(code); });
    forEachLiteral(R"(\b(?:translated|reportText))" + arguments, R"(\))",
                   [](const QString& text) { translated(text); });
    // The first text of an error that is not translated on the spot; its sentence is translated when it is shown.
    forEachLiteral(R"(\b(?:(?!log|show|report)\w*Error|fail|luaL_error)\((?:(?!translated|reportText|KiesTaal)[^;"])*)",
                   "", [](const QString& message) {
                       if (message.contains(u' ')) // else a path or a format
                           errorText(Error(message));
                   });
    // Joined by new lines, so that a failure shows all the missing texts at once.
    EXPECT_EQ(takeUntranslated().join('\n'), "");
}

TEST_F(TranslationTest, AnErrorIsToldInFrenchBehindItsPlace)
{
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { Expression::parse("1 + foo()"); }, "Fonction inconnue\nfoo\nPosition 5"},
        {[] { Script().run("\nreturn upper()", "prijs"); }, "prijs:2: Nombre d'arguments incorrect\nUPPER"},
        {[] { Value("a").number(); }, "Type incorrect, nombre attendu"},
        {[] { makeFolder("/dev/null/a"); }, "/dev/null/a: le dossier ne peut pas être créé"},
        {[] { throw Error("Rapport a, champ b : Onbekende naam\nWeek\nPositie 1"); },
         "Rapport a, champ b : Nom inconnu\nWeek\nPosition 1"},
        {[] { throw Error("Onbekende naam\nWeek\nPositie 12a"); }, "Nom inconnu\nWeek\nPositie 12a"},
        {[] { throw Error("Onbekende naam\nPositie "); }, "Nom inconnu\nPositie "},
        {[] { throw Error("Code inconnu : Week"); }, "Code inconnu : Week"},
        {[] { throw PortError::heldBy("COM1", "Badge [Ingang]"); }, "COM1: le port est utilisé par Badge [Ingang]"}};
    // The errors are thrown inside the loop, after this line, and errorText then tells them in the
    // user's language.
    appl.taal = "F";
    for (const auto& [action, expected] : cases) {
        try {
            action();
            // Reached when the action throws nothing, which would otherwise look like a pass.
            ADD_FAILURE() << qPrintable(expected);
        } catch (const Error& error) {
            EXPECT_EQ(errorText(error), expected);
        }
    }
}

} // namespace
} // namespace quendral
