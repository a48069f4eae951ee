/*
 * Hands out, takes back and resets the numbers of counters kept in the nrpx table. A counter has a
 * master row with the last number handed out, and may have extra rows for released numbers, told
 * apart by nr_master. Every change goes through changeCounters, while lastNumber and nextNumber
 * read without a claim, so another workstation may draw before their answer is used.
 */
#include "lib/numbering/counters.h"

#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/nrpx.h"

namespace quendral {
namespace {

constexpr int counterDigits = 8;

// The claim comes before the work reads anything. Otherwise two workstations could read the same
// last number and both hand out the next one.
template <typename Work>
auto changeCounters(Work work)
{
    return transaction([&] {
        claimCounters();
        return work();
    });
}

Nrpx newRow(const QString& counter, bool isMaster)
{
    Nrpx row;
    row.nr_cod = UT(counter);
    row.nr_master = isMaster;
    return row;
}

/// A new record at 0 when the counter has never been used.
Nrpx masterOf(const QString& counter)
{
    // The new record exists in memory only; the caller decides whether to store it.
    return find(Nrpx::master, UT(counter)).value_or(newRow(counter, true));
}

Cursor<Nrpx> releasedNumbers(const QString& counter)
{
    // Not a Condition: SQLite plans a statement anew each time that it binds the field of an index's own condition.
    return Cursor(Nrpx::nrcod).range(UT(counter)).where([](const Nrpx& row) { return !row.nr_master; });
}

void checkFits(const QString& counter, qint64 number, int digits)
{
    // Counts characters: with 8 digits, 99999999 still fits and 100000000 raises the error.
    if (QString::number(number).size() > digits)
        throw Error(
            translated("Teller %1 is vol: nummer %2 past niet in %3 cijfers").arg(UT(counter)).arg(number).arg(digits));
}

qint64 draw(const QString& counter)
{
    // A released row is removed as it is handed out, so it serves once. The master does not move
    // for it.
    if (auto released = releasedNumbers(counter).firstRecord()) {
        remove(*released);
        return released->nr_laatste;
    }
    Nrpx master = masterOf(counter);
    // Checked before the save, so a full counter keeps its last number.
    checkFits(counter, ++master.nr_laatste, counterDigits);
    save(master);
    return master.nr_laatste;
}

} // namespace

/// One claim serves all counters: two actions that each draw from several can then never wait for each other.
void claimCounters()
{
    serialize("nrpx");
}

qint64 NieuwNummer(const QString& counter)
{
    return changeCounters([&] { return draw(counter); });
}

QString drawCode(const QString& counter, int width, const std::function<bool(const QString&)>& isTaken)
{
    return changeCounters([&] {
        QString code;
        do {
            // A taken number is used up, not put back. With width 3, last number 7 and "008"
            // taken, the result is "009" and the counter stands at 9. The check on the width also
            // ends the loop when no free code is left.
            const qint64 number = draw(counter);
            checkFits(counter, number, width);
            code = NullLead(number, width);
        } while (isTaken && isTaken(code));
        return code;
    });
}

void NieuwReturn(const QString& counter, qint64 number)
{
    changeCounters([&] {
        // With 42 as the last number, returning 42 sets the counter to 41 and returning 40 changes
        // nothing. An unused counter stands at 0, so number > 0 also keeps the update away from a
        // record that was never stored.
        if (Nrpx master = masterOf(counter); number > 0 && master.nr_laatste == number) {
            --master.nr_laatste;
            update(master);
        }
    });
}

void RegisterKey(const QString& counter, qint64 number)
{
    // Eight digits at most also means that the number fits the int below. Released numbers are
    // left alone, and still come first at the next draw.
    checkFits(counter, number, counterDigits);
    changeCounters([&] {
        Nrpx master = masterOf(counter);
        master.nr_laatste = int(number);
        save(master);
    });
}

void DeleteKey(const QString& counter, qint64 number)
{
    checkFits(counter, number, counterDigits);
    changeCounters([&] {
        Nrpx row = newRow(counter, false);
        row.nr_laatste = int(number);
        // Released twice, it would be handed out twice.
        if (releasedNumbers(counter).where(col(&Nrpx::nr_laatste) == number).isEmpty())
            insert(row);
    });
}

void ResetNummer(const QString& counter)
{
    // The range covers the master and the released numbers alike, so no old number turns up after
    // the restart.
    changeCounters([&] { removeAll(Cursor(Nrpx::nrcod).range(UT(counter))); });
}

void ensureCounter(const QString& counter)
{
    changeCounters([&] {
        if (Nrpx master = masterOf(counter); master.isNew())
            insert(master);
    });
}

qint64 lastNumber(const QString& counter)
{
    return masterOf(counter).nr_laatste;
}

qint64 nextNumber(const QString& counter)
{
    // Follows the same order as draw, and must change along with it.
    if (const auto released = releasedNumbers(counter).firstRecord())
        return released->nr_laatste;
    return masterOf(counter).nr_laatste + 1;
}

} // namespace quendral
