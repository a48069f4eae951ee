#pragma once

#include "platform/base/decimal.h"

// Trucks that load from a silo between their weighings. Their badge is on hold until the loader reports the order
// done, or until the silo sees the truck and approves.

namespace quendral {

class IndicatorLink;
struct Passage;
struct Weeg;

/// In the transaction of the save: puts the badge on hold if the passage asks that. After the commit it joins the
/// loader's queue, and the loader gets the quantity and the silo.
void orderLoading(const Passage& passage, const Weeg& wg);

/// What the loader's queue says when a report finds it empty, and when the badge that it releases is not found.
/// The indicators on TCP say it otherwise.
struct LoaderQueueTexts {
    const char* empty = "Geen weging in wachtrij";
    /// The empty queue is shown as an error, with a "#" before it.
    bool emptyIsError = false;
    const char* releasedUnknown = "Error : badge niet gevonden : %1";
};

/// The loader has finished an order: releases the oldest badge in its queue. What a loader that weighs has `filled`
/// completes that badge's weighing, with a ticket from indicator `n`.
void releaseLoadedBadge(int n, std::optional<Decimal> filled, const LoaderQueueTexts& texts = {});

/// A truck stands under the silo: the oldest weighing for it that is still in time may load, once.
void approveLoading(const IndicatorLink& link, const QString& silo);
/// The truck has left.
void endLoading(const IndicatorLink& link, const QString& silo);

} // namespace quendral
