/*
 * Keeps timers and the screen alive while a cursor rejects many rows in a long read, by processing
 * events from within the row test at intervals.
 */
#include "lib/interaction/pacing.h"

#include "platform/db/transaction.h"
#include "platform/expr/filter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace quendral {
namespace {

void letTimersRun()
{
    constexpr std::chrono::milliseconds betweenPauses{5};
    // Shared by all paced tests. A new QDeadlineTimer has already expired, so the first rejected
    // row pauses at once.
    static QDeadlineTimer nextPause;
    // Stands before the time check, so that each call is tested and not just those that pause.
    assertNoTransaction();
    if (!nextPause.hasExpired())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    nextPause.setRemainingTime(betweenPauses);
}

} // namespace

RowFilter paced(RowFilter test)
{
    if (!test)
        return {};
    return [test = std::move(test)](const Record& record) {
        const bool passes = test(record);
        if (!passes)
            letTimersRun();
        return passes;
    };
}

void applyPacedFilter(TableCursor& cursor, const QString& text)
{
    const Filter filter = compileFilter(cursor.table(), text);
    // The condition goes to the cursor unpaced; only the remaining test runs through paced().
    cursor.addCondition(filter.condition);
    cursor.addFilter(paced(filter.rest));
}

} // namespace quendral
