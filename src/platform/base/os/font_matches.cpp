#include "platform/base/os/font_matches.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// Qt asks the font configuration how to draw a face at a size in three calls on one pattern: the configuration's
// substitutions, the defaults, and the match. This program defines those three (and passes them on to the library) so
// that an answer found ahead is handed over in place of the work. A question that was answered ahead skips the
// substitutions and the defaults, and its match gives the answer kept for it: what the library would have answered, as
// it is the same question put to the same configuration. Its pattern stays as it was asked until then; a sort or a
// preparation of a font on it first makes up for the substitutions it skipped.

namespace quendral {
namespace {

using Clock = std::chrono::steady_clock;

/// The font configuration's own functions, past this program's.
struct Library {
    FcBool (*substitute)(FcConfig*, FcPattern*, FcMatchKind);
    void (*defaults)(FcPattern*);
    FcPattern* (*match)(FcConfig*, FcPattern*, FcResult*);
    FcFontSet* (*sort)(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*);
    FcPattern* (*prepare)(FcConfig*, FcPattern*, FcPattern*);

    bool isWhole() const { return substitute && defaults && match && sort && prepare; }
};

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const Library& library()
{
    static const Library found{
        next<decltype(Library::substitute)>("FcConfigSubstitute"),
        next<decltype(Library::defaults)>("FcDefaultSubstitute"), next<decltype(Library::match)>("FcFontMatch"),
        next<decltype(Library::sort)>("FcFontSort"), next<decltype(Library::prepare)>("FcFontRenderPrepare")};
    return found;
}

/// A question answered ahead: the pattern as asked, and the match for it. Once a pattern has asked it, that pattern
/// waits for its match.
struct Answer {
    FcPattern* question;
    FcPattern* match;
    FcResult result;
    Clock::time_point until;
    const FcPattern* waiting = nullptr;

    /// Whether `pattern` waits for this answer: it is the one that asked, still as it asked. A pattern made where a
    /// pattern that asked was is not, unless it asks the same.
    bool isFor(const FcPattern* pattern) const { return waiting == pattern && FcPatternEqual(question, pattern); }

    void forget() const
    {
        FcPatternDestroy(question);
        if (match)
            FcPatternDestroy(match);
    }
};

/// The answers found ahead, some of them waited for by the pattern that asked.
class Answers {
public:
    void keep(FcPattern* question, FcPattern* match, FcResult result)
    {
        const std::scoped_lock lock(m_mutex);
        forgetOld();
        m_kept.push_back({question, match, result, Clock::now() + kept});
    }

    /// Whether `pattern` asks what was answered ahead: then it waits for its match.
    bool take(const FcPattern* pattern)
    {
        const std::scoped_lock lock(m_mutex);
        forgetOld();
        const auto found = std::ranges::find_if(
            m_kept, [&](const Answer& a) { return !a.waiting && FcPatternEqual(a.question, pattern); });
        if (found == m_kept.end())
            return false;
        found->waiting = pattern;
        return true;
    }

    bool isWaiting(const FcPattern* pattern)
    {
        const std::scoped_lock lock(m_mutex);
        return std::ranges::any_of(m_kept, [&](const Answer& a) { return a.isFor(pattern); });
    }

    /// The answer that `pattern` waits for, whose match the caller then owns.
    std::optional<Answer> handOver(const FcPattern* pattern)
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = std::ranges::find_if(m_kept, [&](const Answer& a) { return a.isFor(pattern); });
        if (found == m_kept.end())
            return std::nullopt;
        const Answer answer = *found;
        m_kept.erase(found);
        FcPatternDestroy(answer.question);
        return answer;
    }

private:
    /// Long enough for the start's windows; an answer kept longer might miss a change of the fonts.
    static constexpr auto kept = std::chrono::seconds(10);

    void forgetOld()
    {
        const Clock::time_point now = Clock::now();
        // One that a pattern waits for is its match, whenever that is asked.
        std::erase_if(m_kept, [&](const Answer& a) {
            if (a.waiting || a.until > now)
                return false;
            a.forget();
            return true;
        });
    }

    std::mutex m_mutex;
    std::vector<Answer> m_kept;
};

Answers& answers()
{
    static Answers kept;
    return kept;
}

/// A pattern that skipped its substitutions gets them before anything but its match is asked of it.
void catchUp(FcPattern* pattern)
{
    if (const auto skipped = answers().handOver(pattern)) {
        if (skipped->match)
            FcPatternDestroy(skipped->match);
        library().substitute(nullptr, pattern, FcMatchPattern);
        library().defaults(pattern);
    }
}

/// The file and index of the face that the font configuration gives for `face`.
FcPattern* fileOf(const FontFace& face)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    library().substitute(nullptr, pattern, FcMatchPattern);
    library().defaults(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = library().match(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

/// The question that Qt asks for `face` in the file `file`.
FcPattern* questionFor(const FontFace& face, const FcPattern& file)
{
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(&file, FC_FILE, 0, &path) != FcResultMatch ||
        FcPatternGetInteger(&file, FC_INDEX, 0, &index) != FcResultMatch)
        return nullptr;
    FcPattern* asked = FcPatternCreate();
    FcPatternAddString(asked, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddString(asked, FC_FILE, path);
    FcPatternAddInteger(asked, FC_INDEX, index);
    FcPatternAddDouble(asked, FC_PIXEL_SIZE, face.pixelSize);
    return asked;
}

} // namespace

void matchFontsAhead(const std::vector<FontFace>& faces)
{
    if (!library().isWhole())
        return;
    // The faces of a window differ mostly in size, and a family's regular or bold face is in one file at every size:
    // each is looked for once. A face asked for twice is answered once, as Qt asks for it once.
    std::map<std::pair<std::string, bool>, FcPattern*> files;
    std::vector<const FontFace*> answered;
    for (const FontFace& face : faces) {
        if (std::ranges::any_of(answered, [&](const FontFace* each) { return *each == face; }))
            continue;
        answered.push_back(&face);
        const auto [file, isNew] = files.try_emplace({face.family, face.bold});
        if (isNew)
            file->second = fileOf(face);
        if (!file->second)
            continue;
        FcPattern* asked = questionFor(face, *file->second);
        if (!asked)
            continue;
        FcPattern* working = FcPatternDuplicate(asked);
        library().substitute(nullptr, working, FcMatchPattern);
        library().defaults(working);
        FcResult result = FcResultNoMatch;
        FcPattern* match = library().match(nullptr, working, &result);
        FcPatternDestroy(working);
        answers().keep(asked, match, result);
    }
    for (const auto& [face, file] : files) {
        if (file)
            FcPatternDestroy(file);
    }
}

void matchFontsWhenIdle(std::vector<FontFace> faces)
{
    // Made first, the answers and the library outlast the thread, which the program's end waits for.
    answers();
    library();
    static std::jthread asking;
    if (asking.joinable())
        return;
    asking = std::jthread([faces = std::move(faces)] {
        const sched_param idle{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
        matchFontsAhead(faces);
    });
}

} // namespace quendral

using quendral::answers;
using quendral::catchUp;
using quendral::library;

extern "C" {

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind)
{
    if (!config && kind == FcMatchPattern && answers().take(pattern))
        return FcTrue;
    return library().substitute(config, pattern, kind);
}

void FcDefaultSubstitute(FcPattern* pattern)
{
    if (!answers().isWaiting(pattern))
        library().defaults(pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    if (!config) {
        if (const auto answer = answers().handOver(pattern)) {
            *result = answer->result;
            return answer->match;
        }
    } else {
        catchUp(pattern);
    }
    return library().match(config, pattern, result);
}

FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** csp, FcResult* result)
{
    catchUp(pattern);
    return library().sort(config, pattern, trim, csp, result);
}

FcPattern* FcFontRenderPrepare(FcConfig* config, FcPattern* pattern, FcPattern* font)
{
    catchUp(pattern);
    return library().prepare(config, pattern, font);
}

} // extern "C"
