/*
 * Tests and sets the two flags that say a weighing was billed. `isBilled` applies the rule to a
 * loaded record and `billedCondition` to a selection, so a change to one needs the same change in
 * the other. Marking first locks what it can, then stores the flags in one transaction.
 */
#include "invoicing/rules/marks.h"

#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/weeg.h"

namespace quendral {

bool isBilled(const Weeg& wg, BilledMarks marks)
{
    return (marks.exported && wg.wg_transfer) || (marks.invoiced && wg.wg_gefact);
}

Condition billedCondition(BilledMarks marks)
{
    // With neither mark counted the condition selects nothing, just as `isBilled` then gives
    // false.
    Condition billed = Condition::never();
    if (marks.exported)
        billed = billed || col(&Weeg::wg_transfer) == true;
    if (marks.invoiced)
        billed = billed || col(&Weeg::wg_gefact) == true;
    return billed;
}

QStringList markWeighings(const QStringList& codes, WeighingMark mark)
{
    QStringList held;
    std::vector<Weeg> weighings;
    std::vector<Lock> locks;
    for (const QString& code : codes) {
        auto wg = find(Weeg::code, code);
        // A code without a weighing is passed over and is not among the numbers returned.
        if (!wg)
            continue;
        if (auto lock = Lock::tryTake(*wg)) {
            // The locks stay in this list until the function returns, and so cover the whole
            // transaction.
            locks.push_back(std::move(*lock));
            weighings.push_back(*wg);
        } else {
            held << wg->wg_nr;
        }
    }
    transaction([&] {
        for (Weeg& wg : weighings) {
            (mark == WeighingMark::Exported ? wg.wg_transfer : wg.wg_gefact) = true;
            update(wg, OnConflict::Overwrite);
        }
    });
    return held;
}

QString notMarkedText(const QStringList& numbers)
{
    if (numbers.isEmpty())
        return {};
    return translated("Deze wegingen zijn in gebruik op een andere werkpost en werden niet gewijzigd: %1")
        .arg(numbers.join(", "));
}

} // namespace quendral
