/*
 * Compares the configuration that loadFontConfiguration returns with the one that fontconfig loads
 * itself, first by the fonts listed and then by the answers to a row of questions. Both sides go
 * through the same two helpers, one that lists fonts and one that substitutes and matches a
 * question, so a difference can only come from the configurations. The later tests use small
 * configurations in temporary folders, named to the library by FONTCONFIG_FILE. That variable
 * belongs to the whole process, so it is unset again before the next test begins.
 */
#include "platform/base/os/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quendral {
namespace {

/// The fonts of `config` with what Qt's font database reads of each.
FcFontSet* listed(FcConfig* config)
{
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX, FC_LANG, FC_CHARSET,
                         FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH, FC_FAMILYLANG, FC_CAPABILITY, nullptr);
    FcPattern* all = FcPatternCreate();
    // Only fonts whose variable property is false match this pattern, so the variable entries of a
    // font file stay out of the list.
    FcPatternAddBool(all, FC_VARIABLE, FcFalse);
    FcFontSet* fonts = FcFontList(config, all, objects);
    FcPatternDestroy(all);
    FcObjectSetDestroy(objects);
    // The set belongs to the caller, who ends it with FcFontSetDestroy; the pattern and the object
    // set serve only the call.
    return fonts;
}

/// The question `name` as a window asks it, with the configuration's substitutions, and its match.
struct Asked {
    // Changed in place by the substitutions: after construction it holds the substituted question,
    // which the test compares as well as the match.
    FcPattern* question;
    // Owned here, and null when fontconfig found nothing, which the destructor allows for.
    FcPattern* match;

    Asked(FcConfig* config, const char* name) : question(FcNameParse(reinterpret_cast<const FcChar8*>(name)))
    {
        // The order counts: the configuration's rules see the question as it was asked, and the
        // defaults then fill in what is still unset. FcFontMatch expects both to have been done.
        FcConfigSubstitute(config, question, FcMatchPattern);
        FcDefaultSubstitute(question);
        FcResult result = FcResultNoMatch;
        match = FcFontMatch(config, question, &result);
    }
    ~Asked()
    {
        FcPatternDestroy(question);
        if (match)
            FcPatternDestroy(match);
    }
};

TEST(FontConfiguration, ReadAsTheProgramReadsItGivesTheSameFontsAndAnswersAsTheLibrarysOwnReading)
{
    FcConfig* ours = loadFontConfiguration();
    ASSERT_NE(ours, nullptr) << "this system's font configuration is read by the library itself";
    FcConfig* library = FcInitLoadConfigAndFonts();
    ASSERT_NE(library, nullptr);

    FcFontSet* ourFonts = listed(ours);
    FcFontSet* libraryFonts = listed(library);
    ASSERT_GT(libraryFonts->nfont, 0);
    ASSERT_EQ(ourFonts->nfont, libraryFonts->nfont);
    // Fonts are compared by position, so both readings must give the same order and not only the
    // same fonts.
    for (int font = 0; font < libraryFonts->nfont; ++font)
        EXPECT_TRUE(FcPatternEqual(ourFonts->fonts[font], libraryFonts->fonts[font])) << font;
    FcFontSetDestroy(ourFonts);
    FcFontSetDestroy(libraryFonts);

    // The program's faces, the generic families, a family that is not there, and fallbacks for other scripts.
    for (const char* name : {"Sans Serif:pixelsize=13", "Sans Serif:bold:pixelsize=13", "DejaVu Sans:pixelsize=48",
                             "DejaVu Sans Mono:bold:pixelsize=20", "serif:italic", "monospace:weight=200",
                             "Helvetica:oblique", "Courier New", "No Such Family:pixelsize=9", ":lang=ar",
                             ":lang=zh-cn", ":lang=ja:bold", ":spacing=mono:lang=ru"}) {
        const Asked fromOurs(ours, name);
        const Asked fromLibrary(library, name);
        EXPECT_TRUE(FcPatternEqual(fromOurs.question, fromLibrary.question)) << name;
        ASSERT_NE(fromLibrary.match, nullptr) << name;
        ASSERT_NE(fromOurs.match, nullptr) << name;
        EXPECT_TRUE(FcPatternEqual(fromOurs.match, fromLibrary.match)) << name;
    }
    FcConfigDestroy(ours);
    FcConfigDestroy(library);
}

/// A configuration of one folder of fonts, named by FONTCONFIG_FILE while it lives.
class OwnFonts {
public:
    OwnFonts()
    {
        std::filesystem::create_directory(fonts());
        // The stream is a temporary, so the file is written and closed when this statement ends,
        // before the variable names it.
        std::ofstream(file()) << "<?xml version=\"1.0\"?><fontconfig><dir>" << fonts() << "</dir><cachedir>"
                              << m_folder.filePath("cache").toStdString() << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", file().c_str(), 1);
    }
    ~OwnFonts() { unsetenv("FONTCONFIG_FILE"); }

    std::string fonts() const { return m_folder.filePath("fonts").toStdString(); }

    /// Puts a font of the system's in the folder, which then changed a second later than before.
    void add(const char* name) const
    {
        const std::filesystem::path folder = fonts();
        std::filesystem::copy_file(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name, folder / name);
        std::filesystem::last_write_time(folder, std::filesystem::last_write_time(folder) + std::chrono::seconds(2));
    }

    /// The number of fonts that the program's reading of the configuration finds.
    static int found()
    {
        FcConfig* config = loadFontConfiguration();
        // Keeps a configuration that was turned down (-1) apart from one that was read and has no
        // fonts (0).
        if (!config)
            return -1;
        FcFontSet* fonts = listed(config);
        const int count = fonts->nfont;
        FcFontSetDestroy(fonts);
        FcConfigDestroy(config);
        return count;
    }

private:
    std::string file() const { return m_folder.filePath("fonts.conf").toStdString(); }

    // Removed with its fonts after the destructor's body has unset the variable, so the variable
    // never names a file that is gone.
    QTemporaryDir m_folder;
};

TEST(FontConfiguration, AFontAddedSinceTheLastReadingIsFound)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "no DejaVu fonts here";
    const OwnFonts own;
    own.add("DejaVuSans.ttf");
    EXPECT_EQ(OwnFonts::found(), 1);
    // An answer taken from what the first reading saw of the folder would still be 1 here.
    own.add("DejaVuSans-Bold.ttf");
    EXPECT_EQ(OwnFonts::found(), 2);
}

TEST(FontConfiguration, AConfigurationWithoutAFolderForTheCachesIsLeftToTheLibrary)
{
    const QTemporaryDir folder;
    const std::string file = folder.filePath("fonts.conf").toStdString();
    std::ofstream(file) << "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
    // EXPECT goes on after a failure, so the variable is unset below either way.
    EXPECT_EQ(loadFontConfiguration(), nullptr);
    unsetenv("FONTCONFIG_FILE");
}

} // namespace
} // namespace quendral
