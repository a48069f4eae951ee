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
/// untimed just before it. Each side prepares on its own connection: the program's side through the program's
/// database, the twin's through its own. A write on the other connection would make SQLite drop the side's page cache
/// before every round, and so charge the side for reading its pages again.
struct Side {
    std::function<void()> work;
    std::function<void()> prepare = [] {};
};

/// How many rounds a figure takes when it takes them until its median is steady: at least `least` pairs, then one pair
/// more until the median of the pairs' ratios is known to within `spread` (the half width, as a fraction, of the range
/// in which it lies 95 times in 100), or until `most` pairs or `seconds` of the figure's time are spent.
struct Rounds {
    int least = 10;
    int most = 200;
    double seconds = 40;
    double spread = 0.02;
};

/// Rounds until the median is steady, within the limits above.
inline constexpr Rounds steady{};

/// The median time of `measured` over that of `reference`, in pairs of rounds: each side goes first in one round of a
/// pair and second in the other, and its time in the pair is the mean of the two. So both meet the same machine, and
/// neither always pays for what the first after a pause pays (a cold cache, a disk that wakes to sync). `rounds` is
/// rounded up to whole pairs.
double ratio(const Side& measured, const Side& reference, int rounds = 9);
double ratio(const std::function<void()>& measured, const std::function<void()>& reference, int rounds = 9);

/// The same pairs of rounds, as many as `rounds` says, and the median of the pairs' ratios: each pair's time of
/// `measured` over its time of `reference`. A pair takes a second or less, in which the other work on the machine
/// changes little, so the ratio of one pair is near the ratio without that work; the medians of the two sides' times
/// apart would rather follow the load from one minute to the next. It writes how many pairs it took, and the range of
/// its median, on the standard error.
double ratio(const Side& measured, const Side& reference, const Rounds& rounds);

/// The same, of sides that each time themselves and return their seconds: a program that says when its work was done.
double ratioOfTimed(const std::function<double()>& measured, const std::function<double()>& reference,
                    const Rounds& rounds);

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
