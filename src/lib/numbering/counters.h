#pragma once

#include <QString>

#include <functional>

namespace quendral {

// A counter has a three-letter code such as "WEG" and is shared by all workstations. Every change is atomic,
// and part of the caller's transaction when there is one.

/// For a transaction that may draw a number after it has claimed something else: it calls this before all its claims,
/// so that it cannot deadlock with one that draws first.
void claimCounters();

/// "New number": draws the next number; numbers released by `DeleteKey` come first.
/// Raises an error when the counter has run out of its eight digits.
qint64 NieuwNummer(const QString& counter);

/// Draws a number as a key of `width` digits, skipping those that `isTaken` reports.
/// Raises an error, and draws nothing, when the numbers no longer fit.
QString drawCode(const QString& counter, int width, const std::function<bool(const QString&)>& isTaken = {});

/// Gives back a drawn number that was not used. Only the last one can come back; any other leaves a gap.
void NieuwReturn(const QString& counter, qint64 number);

/// Makes `number` the last number handed out, whether that is higher or lower than before.
void RegisterKey(const QString& counter, qint64 number);

/// Releases any number, so that the next draw hands it out again.
void DeleteKey(const QString& counter, qint64 number);

/// Removes the counter: numbering restarts at 1.
void ResetNummer(const QString& counter);

/// Makes the counter, at 0, unless it exists.
void ensureCounter(const QString& counter);

/// The last number handed out; 0 for a counter that was never used.
qint64 lastNumber(const QString& counter);

/// The number that the next draw will hand out, a released one first; the counter stays as it is.
qint64 nextNumber(const QString& counter);

} // namespace quendral
