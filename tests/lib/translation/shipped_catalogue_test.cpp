/*
 * Checks that a ShippedCatalogue gives the same answers whether it reads the text files or the
 * store it keeps of them, and that it notices when the store is out of date. The tests write small
 * translation and starter files in a temporary folder, or use the shipped ones, and build
 * catalogues one after another on the same store path. The first catalogue after a change reads
 * the files and writes the store, and the next is expected to be served from it. Both are reduced
 * to a list of strings by said() so that they can be compared whole.
 */
#include "lib/translation/shipped_texts.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utime.h>

namespace quendral {
namespace {

// The folder is declared first because the paths below are built from it; it is also destroyed
// last, and takes the files with it. The cache folder is not made here, so the first catalogue
// with a store has to cope with its absence.
struct ShippedCatalogueTest : testing::Test {
    QTemporaryDir folder;
    ShippedTextFolders folders{folder.filePath("translations"), folder.filePath("starter")};
    QString store = folder.filePath("cache/shipped-texts");

    ShippedCatalogueTest()
    {
        QDir().mkpath(folders.translations);
        QDir().mkpath(folders.starter + "/vehicles");
        // A line that begins with $ holds a code, then the Dutch and the French text; other lines
        // begin with the Dutch text itself. The sample mixes in a comment, a Windows line end, an
        // access key and a new line written as a backslash and an n.
        write(folders.translations + "/program.tsv", "# A comment\n"
                                                     "$Dag\tDag\tJour\n"
                                                     "&Bewaren\t&Enregistrer\r\n"
                                                     "Bewaren\tEnregistrer\n"
                                                     "Twee\\nregels\tDeux\\nlignes\n");
        write(folders.translations + "/system_texts.tsv", "$SYS.EEN\tEen\tUn\tOne\tEins\n");
        write(folders.starter + "/units.tsv", "eh_cod\teh_oms\nKG\tKilogram\n");
        // The space after Trekker is deliberate input: the name must be found without it.
        write(folders.starter + "/vehicles/kinds.tsv", "# kinds\nsrt_cod\tsrt_oms\nT\tTrekker \n");
    }

    static void write(const QString& path, const QByteArray& content)
    {
        // Truncating matters because tests write the same path again with shorter content. The
        // file is closed when this object goes, so the content is on disk on return.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        file.write(content);
    }

    /// Gives `path` a time of change in the past, as an unpacked package gives its files.
    static void dateBack(const QString& path, time_t seconds)
    {
        const utimbuf times{seconds, seconds};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

    /// What the catalogue says of everything that the files above hold, and of a text that they do not.
    static QStringList said(const ShippedCatalogue& catalogue)
    {
        // Each of the five keys gives five strings, four languages and the origin, so key n starts
        // at 5 x n. From 25 on follow the six cells and the number of codes. The tests cut the
        // list up by these positions, which makes the order of keys and cells part of the
        // contract.
        QStringList texts;
        for (const auto& [key, isCode] : std::initializer_list<std::pair<QString, bool>>{
                 {"DAG", true}, {"SYS.EEN", true}, {"GEEN", true}, {"Bewaren", false}, {"Twee\nregels", false}}) {
            const ShippedTexts& entry = isCode ? catalogue.code(key) : catalogue.dutch(key);
            // A null text is written as (none), so that a missing language differs from an empty
            // text in the comparison.
            for (const QStringView text : entry.byLanguage)
                texts << (text.isNull() ? "(none)" : text.toString());
            texts << (entry.isSystem ? "system" : "own");
        }
        for (const QString cell : {"KG", "Kilogram", "Trekker", "eh_cod", "srt_oms", "Dag"})
            texts << cell + (catalogue.isStarterCell(cell) ? " is a name" : " is no name");
        texts << QString::number(catalogue.codes().size());
        return texts;
    }
};

TEST_F(ShippedCatalogueTest, AStoreServesWhatTheFilesSayUntilOneOfThemOrTheirFoldersChanges)
{
    // An empty store path makes this the reference that is read from the files alone.
    const QStringList fromFiles = said(ShippedCatalogue(folders, {}));
    EXPECT_EQ(fromFiles.mid(0, 5), (QStringList{"Dag", "Jour", "(none)", "(none)", "own"}));
    EXPECT_EQ(fromFiles.mid(5, 5), (QStringList{"Een", "Un", "One", "Eins", "system"}));
    EXPECT_EQ(fromFiles.mid(15, 2), (QStringList{"&Bewaren", "&Enregistrer"})) << "the line with the access key";
    EXPECT_EQ(fromFiles.mid(20, 2), (QStringList{"Twee\nregels", "Deux\nlignes"}));
    // Column headings and words that stand only in the translations are not starter names. The
    // final 2 counts the codes DAG and SYS.EEN.
    EXPECT_EQ(fromFiles.mid(25), (QStringList{"KG is a name", "Kilogram is a name", "Trekker is a name",
                                              "eh_cod is no name", "srt_oms is no name", "Dag is no name", "2"}));

    // The cases build on one another, so their order counts: each begins with the files and the
    // store that the one before left behind.
    const struct {
        const char* change;
        std::function<void()> make;
        QString text;
    } changes[] = {
        {"nothing", [] {}, "Jour"},
        {"a text", [&] { write(folders.translations + "/program.tsv", "$Dag\tDag\tJournée\n"); }, "Journée"},
        {"a text, dated back",
         [&] {
             write(folders.translations + "/program.tsv", "$Dag\tDag\tJourX\n");
             dateBack(folders.translations + "/program.tsv", 1'000'000'000);
         },
         "JourX"},
        {"a text of the same size as the last, dated alike: taken for the same",
         [&] {
             // JourY has as many bytes as JourX and gets the same date, so the change goes
             // unnoticed and the store still says JourX. The text comes to light in the last case,
             // where taking away a file makes the catalogue read all of them again.
             write(folders.translations + "/program.tsv", "$Dag\tDag\tJourY\n");
             dateBack(folders.translations + "/program.tsv", 1'000'000'000);
         },
         "JourX"},
        {"a file added", [&] { write(folders.translations + "/more.tsv", "$Dag\tDag\tPlus tôt\n"); }, "Plus tôt"},
        {"a file taken away", [&] { QFile::remove(folders.translations + "/more.tsv"); }, "JourY"},
    };
    for (const auto& [change, make, text] : changes) {
        make();
        // The first catalogue may have to read the files and renew the store; the second must then
        // find the store usable and say the same.
        const ShippedCatalogue first(folders, store);
        const ShippedCatalogue second(folders, store);
        // Index 1 is French, after Dutch at 0.
        EXPECT_EQ(first.code(u"DAG").byLanguage[1], text) << change;
        EXPECT_EQ(said(second), said(first)) << change;
        EXPECT_TRUE(second.isFromStore()) << change;
        // The string_view compares the characters, where two char pointers would compare
        // addresses. Only this case can match fromFiles, since the later ones replace program.tsv
        // by a single line.
        if (std::string_view(change) == "nothing")
            EXPECT_EQ(said(second), fromFiles);
    }
}

TEST_F(ShippedCatalogueTest, EveryShippedCodeHasFromTheStoreTheTextsOfTheFiles)
{
    const ShippedTextFolders shipped{shippedData("translations"), shippedData("starter")};
    const ShippedCatalogue files(shipped, {});
    // Built for its side effect of writing the store, which the next catalogue reads.
    const ShippedCatalogue written(shipped, store);
    const ShippedCatalogue stored(shipped, store);
    // Without this check a store that was refused would have the files compared with themselves.
    // The equal number of codes rules out extra ones, as the loop looks up only those of the
    // files.
    ASSERT_TRUE(stored.isFromStore());
    ASSERT_EQ(stored.codes().size(), files.codes().size());
    for (const auto& [code, texts] : files.codes().asKeyValueRange()) {
        const ShippedTexts& read = stored.code(code);
        EXPECT_EQ(read.isSystem, texts.isSystem) << qPrintable(code.toString());
        EXPECT_EQ(read.byLanguage, texts.byLanguage) << qPrintable(code.toString());
    }
    for (const QString dutch : {"&Refresh", "Refresh", "Status & Controle", "Klant"})
        EXPECT_EQ(stored.dutch(dutch).byLanguage, files.dutch(dutch).byLanguage) << qPrintable(dutch);
}

TEST_F(ShippedCatalogueTest, ANameAddedToTheRowsOfANewDossierIsSeenAtOnce)
{
    // Also writes the store, so that the edit that follows has something out of date to overrule.
    EXPECT_FALSE(ShippedCatalogue(folders, store).isStarterCell(u"Oplegger"));
    write(folders.starter + "/vehicles/kinds.tsv", "srt_cod\tsrt_oms\nT\tTrekker\nO\tOplegger\n");
    EXPECT_TRUE(ShippedCatalogue(folders, store).isStarterCell(u"Oplegger"));
    // The new folder did not exist when the store was written, so it has to be noticed without a
    // known file having changed.
    QDir().mkpath(folders.starter + "/sites");
    write(folders.starter + "/sites/sites.tsv", "st_cod\tst_oms\nW\tWerf\n");
    const ShippedCatalogue added(folders, store);
    EXPECT_FALSE(added.isFromStore());
    EXPECT_TRUE(added.isStarterCell(u"Werf"));
}

TEST_F(ShippedCatalogueTest, ADamagedStoreIsReadFromTheFilesAndWrittenAnew)
{
    // Leaves a sound store behind, from which the damaged copies are made.
    const QStringList fromFiles = said(ShippedCatalogue(folders, store));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // The store is cut short by a few bytes, halved, reduced to one byte, lengthened, and altered
    // near its end. The last keeps its size, so a check of the length alone would not find it.
    for (const QByteArray& damaged :
         {whole.first(whole.size() - 7), whole.first(whole.size() / 2), QByteArray("x"), whole + QByteArray(4, '\0'),
          QByteArray(whole).replace(whole.size() - 40, 4, "\xff\xff\xff\x7f")}) {
        write(store, damaged);
        const ShippedCatalogue read(folders, store);
        EXPECT_EQ(said(read), fromFiles);
        // A new catalogue is served from the store again, which shows that the read before it
        // replaced the damaged one.
        EXPECT_TRUE(ShippedCatalogue(folders, store).isFromStore());
    }
}

} // namespace
} // namespace quendral
