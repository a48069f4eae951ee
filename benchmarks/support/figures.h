#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace quendral::bench {

/// Prints the line `name value`.
void report(const char* name, double value);

/// The seconds that one call takes.
double seconds(const std::function<void()>& work);

/// One side of a comparison: `work` is timed, and `prepare`, which puts back what the side's last round changed, runs
/// untimed just before it.
struct Side {
    std::function<void()> work;
    std::function<void()> prepare = [] {};
};

/// The median time of `measured` over that of `reference`, in pairs of rounds: each side goes first in one round of a
/// pair and second in the other, and its time in the pair is the mean of the two. So both meet the same machine, and
/// neither always pays for what the first after a pause pays (a cold cache, a disk that wakes to sync). `rounds` is
/// rounded up to whole pairs.
double ratio(const Side& measured, const Side& reference, int rounds = 9);
double ratio(const std::function<void()>& measured, const std::function<void()>& reference, int rounds = 9);

/// The same figure from times taken in rounds in which the sides took turns going first: `measured` first in the even
/// rounds (0, 2, ...), `reference` in the odd ones. An odd last round is left out.
double ratioOfPairs(const std::vector<double>& measured, const std::vector<double>& reference);

/// The most memory that this process has had resident, in megabytes.
double peakMegabytes();

bool add(const char* name, void (*run)());

} // namespace quendral::bench

/// Defines a benchmark that `./bench name` runs, in a process of its own. It prints its figures with report().
#define FIGURE(name)                                                                                                   \
    static void figure_##name();                                                                                       \
    [[maybe_unused]] static const bool added_##name = quendral::bench::add(#name, figure_##name);                      \
    static void figure_##name()
