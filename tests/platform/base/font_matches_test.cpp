/*
 * Checks that a face passed to matchFontsAhead gets the very match that fontconfig gives, and that
 * every other question still gets fontconfig's own answer. The same calls are looked up in two
 * loaded libraries, the program's and fontconfig's, so a test can send equal questions down either
 * path and compare. Whether an answer was ready is read from the question itself: then it comes
 * back unsubstituted, otherwise the substitutions have changed it. Each test first has the
 * configuration read, and calls matchFontsAhead before it asks the program.
 */
#include "platform/base/os/font_configuration.h"
#include "platform/base/os/font_matches.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace quendral {
namespace {

/// The three calls by which Qt asks how a face is drawn, from one library: the program's or the font configuration's.
struct Asking {
    // Filled by dlsym, so the signatures here must agree with fontconfig's declarations; the casts
    // would not notice a difference.
    FcBool (*substitute)(FcConfig*, FcPattern*, FcMatchKind);
    void (*defaults)(FcPattern*);
    FcPattern* (*match)(FcConfig*, FcPattern*, FcResult*);
    FcFontSet* (*sort)(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*);

    explicit Asking(const char* library)
    {
        // With RTLD_NOLOAD a handle is given only for a library that the process has loaded
        // already, so the calls reach the copy in use, with its state. The handle is never closed,
        // which keeps the pointers valid.
        void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr) << library;
        // A lookup by handle searches that library first and then the ones it depends on, so the
        // program's library gives its own definition where it has one.
        substitute = reinterpret_cast<decltype(substitute)>(dlsym(handle, "FcConfigSubstitute"));
        defaults = reinterpret_cast<decltype(defaults)>(dlsym(handle, "FcDefaultSubstitute"));
        match = reinterpret_cast<decltype(match)>(dlsym(handle, "FcFontMatch"));
        sort = reinterpret_cast<decltype(sort)>(dlsym(handle, "FcFontSort"));
    }

    /// The match for `pattern`, asked as Qt asks it.
    FcPattern* ask(FcPattern* pattern) const
    {
        // A null configuration stands for fontconfig's current one. The pattern is changed in
        // place and stays the caller's, who must also destroy the match that is returned.
        substitute(nullptr, pattern, FcMatchPattern);
        defaults(pattern);
        FcResult result = FcResultNoMatch;
        return match(nullptr, pattern, &result);
    }
};

const Asking& program()
{
    // Looked up at the first call and kept for the tests after it.
    static const Asking asking("libquendral-base.so");
    return asking;
}

const Asking& fontconfig()
{
    static const Asking asking("libfontconfig.so.1");
    return asking;
}

// The tests vary copies of this face, in size (40 or 24 instead of 23) or in weight, to get
// questions that differ in one respect.
const FontFace face{.family = "Liberation Sans", .bold = true, .pixelSize = 23};

/// The question that Qt asks for `face`: its family, the file that the font configuration has for it, and its size.
FcPattern* questionFor(const FontFace& of)
{
    FcPattern* named = FcPatternCreate();
    FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>(of.family.c_str()));
    FcPatternAddInteger(named, FC_WEIGHT, of.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(named, FC_SLANT, FC_SLANT_ROMAN);
    // Asked of fontconfig directly, so finding the file does not use up an answer that the program
    // keeps for the face.
    FcPattern* file = fontconfig().ask(named);
    FcPatternDestroy(named);
    // Will point into `file`, so that pattern must outlive the copying of the path into `asked`
    // and is destroyed only after it.
    FcChar8* path = nullptr;
    int index = 0;
    EXPECT_EQ(FcPatternGetString(file, FC_FILE, 0, &path), FcResultMatch);
    EXPECT_EQ(FcPatternGetInteger(file, FC_INDEX, 0, &index), FcResultMatch);
    FcPattern* asked = FcPatternCreate();
    FcPatternAddString(asked, FC_FAMILY, reinterpret_cast<const FcChar8*>(of.family.c_str()));
    FcPatternAddString(asked, FC_FILE, path);
    FcPatternAddInteger(asked, FC_INDEX, index);
    FcPatternAddDouble(asked, FC_PIXEL_SIZE, of.pixelSize);
    FcPatternDestroy(file);
    return asked;
}

class FontMatches : public testing::Test {
protected:
    void SetUp() override { readFontConfiguration(); }
};

TEST_F(FontMatches, AFaceAskedAheadIsAnsweredOnceWithTheFontConfigurationsOwnMatch)
{
    FcPattern* question = questionFor(face);
    // Taken straight from fontconfig before anything is asked ahead, so it is independent of what
    // the program keeps.
    FcPattern* expected = fontconfig().ask(question);
    matchFontsAhead({face});

    FcPattern* first = questionFor(face);
    // A copy from before the asking, against which any substitution in `first` shows up.
    FcPattern* asked = FcPatternDuplicate(first);
    FcPattern* answer = program().ask(first);
    // Answered ahead: it skipped the substitutions, whose work the answer holds.
    EXPECT_TRUE(FcPatternEqual(first, asked));
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(FcPatternEqual(answer, expected));

    FcPattern* second = questionFor(face);
    // The same question once more. It carries only family, file, index and size, so ordinary
    // substitution adds elements such as the weight, and the pattern no longer equals the copy.
    FcPattern* again = program().ask(second);
    EXPECT_FALSE(FcPatternEqual(second, asked)) << "the answer is handed over once, then fontconfig answers";
    EXPECT_TRUE(FcPatternEqual(again, expected));

    // `answer` is destroyed like a match from fontconfig itself: once handed over it belongs to
    // the asker.
    for (FcPattern* pattern : {question, expected, first, asked, answer, second, again})
        FcPatternDestroy(pattern);
}

TEST_F(FontMatches, EachSizeOfAFaceAskedAheadGetsItsOwnMatchAndAFaceListedTwiceIsAnsweredOnce)
{
    FontFace larger = face;
    larger.pixelSize = 40;
    FontFace regular = face;
    regular.bold = false;
    const std::vector<FontFace> faces{face, larger, regular};
    std::vector<FcPattern*> expected;
    for (const FontFace& each : faces) {
        FcPattern* question = questionFor(each);
        expected.push_back(fontconfig().ask(question));
        FcPatternDestroy(question);
    }
    // Four entries for three different faces. The repeated one may neither shift the answer meant
    // for `regular` nor leave an answer over.
    matchFontsAhead({face, larger, face, regular});

    for (std::size_t i = 0; i < faces.size(); ++i) {
        FcPattern* question = questionFor(faces[i]);
        FcPattern* asked = FcPatternDuplicate(question);
        FcPattern* answer = program().ask(question);
        // An untouched question proves that the answer was ready, as a correct match alone could
        // also come from fontconfig.
        EXPECT_TRUE(FcPatternEqual(question, asked)) << i << " was answered ahead";
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(FcPatternEqual(answer, expected[i])) << i;
        for (FcPattern* pattern : {question, asked, answer})
            FcPatternDestroy(pattern);
    }
    FcPattern* again = questionFor(face);
    FcPattern* asked = FcPatternDuplicate(again);
    FcPattern* answer = program().ask(again);
    EXPECT_FALSE(FcPatternEqual(again, asked)) << "no second answer was kept for the face listed twice";
    EXPECT_TRUE(FcPatternEqual(answer, expected[0]));
    for (FcPattern* pattern : {again, asked, answer})
        FcPatternDestroy(pattern);
    for (FcPattern* pattern : expected)
        FcPatternDestroy(pattern);
}

TEST_F(FontMatches, OtherQuestionsAndOtherUsesOfAQuestionAskedAheadGetWhatTheFontConfigurationGives)
{
    // Another size of the face was not asked ahead.
    FontFace other = face;
    // One pixel more than the 23 asked ahead, which must count as another question: a kept answer
    // for a nearby size does not do.
    other.pixelSize = 24;
    matchFontsAhead({face});
    FcPattern* otherHere = questionFor(other);
    FcPattern* otherThere = questionFor(other);
    FcPattern* otherAnswer = program().ask(otherHere);
    FcPattern* otherExpected = fontconfig().ask(otherThere);
    EXPECT_TRUE(FcPatternEqual(otherHere, otherThere)) << "substituted as the font configuration substitutes";
    EXPECT_TRUE(FcPatternEqual(otherAnswer, otherExpected));

    // A pattern that skipped its substitutions, and is then sorted rather than matched, is substituted first.
    FcPattern* sortedHere = questionFor(face);
    // The first two steps of ask() without its match, which leaves the pattern between the
    // substitutions and the use that follows.
    program().substitute(nullptr, sortedHere, FcMatchPattern);
    program().defaults(sortedHere);
    FcPattern* sortedThere = questionFor(face);
    fontconfig().substitute(nullptr, sortedThere, FcMatchPattern);
    fontconfig().defaults(sortedThere);
    FcResult result = FcResultNoMatch;
    // FcTrue trims fonts that add no characters to those before them, and the null pointer says
    // that no character set is wanted; both sides are asked alike.
    FcFontSet* here = program().sort(nullptr, sortedHere, FcTrue, nullptr, &result);
    FcFontSet* there = fontconfig().sort(nullptr, sortedThere, FcTrue, nullptr, &result);
    // Compared only after the sort, because until then `sortedHere` may still be without its
    // substitutions.
    EXPECT_TRUE(FcPatternEqual(sortedHere, sortedThere));
    // The loop indexes both sets by one count, so a difference has to end the test here.
    ASSERT_EQ(here->nfont, there->nfont);
    for (int i = 0; i < here->nfont; ++i)
        EXPECT_TRUE(FcPatternEqual(here->fonts[i], there->fonts[i])) << i;

    FcFontSetDestroy(here);
    FcFontSetDestroy(there);
    for (FcPattern* pattern : {otherHere, otherThere, otherExpected, otherAnswer, sortedHere, sortedThere})
        FcPatternDestroy(pattern);
}

} // namespace
} // namespace quendral
