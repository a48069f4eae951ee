#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace quendral::bench {

/// Prints the line `name value`.
void report(const char* name, double value);

/// The seconds that one call takes.
double seconds(const std::function<void()>& work);

/// The median time of `measured` over that of `reference`. They take turns, so both meet the same machine.
double ratio(const std::function<void()>& measured, const std::function<void()>& reference, int rounds = 9);

/// The most memory that this process has had resident, in megabytes.
double peakMegabytes();

bool add(const char* name, void (*run)());

} // namespace quendral::bench

/// Defines a benchmark that `./bench name` runs, in a process of its own. It prints its figures with report().
#define FIGURE(name)                                                                                                   \
    static void figure_##name();                                                                                       \
    [[maybe_unused]] static const bool added_##name = quendral::bench::add(#name, figure_##name);                      \
    static void figure_##name()
