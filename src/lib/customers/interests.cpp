/*
 * Matches strings of interest flags, one character per interest, and turns them into names. The
 * matching loop leaves as soon as the outcome is certain.
 */
#include "lib/customers/interests.h"

#include "lib/appl/appl.h"

namespace quendral {
namespace {

/// A blank and a "0" are the same: no interest.
bool isSet(QChar flag)
{
    return flag == u'1';
}

} // namespace

bool intresseSelect(const QString& flags, const QString& selection, int mode)
{
    const auto asMode = static_cast<InterestMode>(mode);
    // The outcome when the loop decides nothing: Any has found no common interest and fails, while
    // the others have met no objection and pass.
    bool passes = asMode != InterestMode::Any;
    if (mode < 1 || mode > 4)
        return false;
    const qsizetype places = std::min(flags.size(), selection.size());
    for (qsizetype place = 0; place < flags.size(); ++place) {
        const bool has = isSet(flags[place]);
        // Places past the end of the selection count as not chosen. Under Exact, flags "101" fail
        // against "1", but flags "1" pass against "101", as its third place is not visited.
        const bool chosen = place < places && isSet(selection[place]);
        switch (asMode) {
        case InterestMode::Any:
            if (has && chosen)
                return true;
            break;
        case InterestMode::All:
            if (chosen && !has)
                return false;
            break;
        case InterestMode::None:
            if (chosen && has)
                return false;
            break;
        case InterestMode::Exact:
            if (chosen != has)
                return false;
            break;
        }
    }
    return passes;
}

QString Oms_Interesse(const QString& flags)
{
    constexpr int width = 200;
    QStringList names;
    constexpr int interests = 128;
    for (int place = 0; place < flags.size() && place < interests; ++place) {
        // The names are numbered from 1, the flags from 0.
        if (isSet(flags[place]))
            names << appl.tIntresses[place + 1].trimmed();
    }
    // Padding does not cut: a longer text keeps its full length.
    return names.join(u'+').leftJustified(width);
}

} // namespace quendral
