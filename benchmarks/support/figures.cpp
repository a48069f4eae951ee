/*
 * Runs one benchmark figure per process: functions registered by name through add() land in a map,
 * and main() looks up the one named on the command line and calls it. A figure's function times
 * its work with seconds(), or compares two works through a form of ratio(), and prints through
 * report(). The ratios interleave both sides, so that a machine growing slower or faster burdens
 * them alike.
 */
#include "figures.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace quendral::bench {
namespace {

// The map is a local static, made on the first call, so that add() can run from a static
// initializer of another file.
std::map<std::string, void (*)()>& figures()
{
    static std::map<std::string, void (*)()> all;
    return all;
}

// Of an even count it takes the upper of the two middle values; the list must not be empty.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The middle of sorted values: the mean of the two in the middle of an even count.
double middle(const std::vector<double>& sorted)
{
    const std::size_t half = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

/// Half the width of the range in which the median of these sorted values lies 95 times in 100, over the median: the
/// order statistics around the middle, which need nothing of the values' distribution.
double spreadOfMedian(const std::vector<double>& sorted)
{
    const double n = double(sorted.size());
    // For 30 values the reach is 5.37, so low is 9 and high is 21. A single value gives 0 for both
    // and thus a spread of 0, which says nothing about its precision.
    const double reach = 1.96 * std::sqrt(n) / 2;
    const auto low = std::size_t(std::max(0.0, std::floor(n / 2 - reach)));
    const auto high = std::size_t(std::min(n - 1, std::ceil(n / 2 + reach)));
    return (sorted[high] - sorted[low]) / 2 / middle(sorted);
}

} // namespace

// Gives false for a name already taken, and the first function stays.
bool add(const char* name, void (*run)())
{
    return figures().emplace(name, run).second;
}

void report(const char* name, double value)
{
    std::printf(value == static_cast<long long>(value) ? "%s %.0f\n" : "%s %.2f\n", name, value);
    std::fflush(stdout);
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    // Makes the compiler treat the work's writes to memory as seen, so that it can't drop them or
    // move them past the clock.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ratio(const Side& measured, const Side& reference, int rounds)
{
    std::vector<double> ours, theirs;
    const auto once = [](const Side& side, std::vector<double>& times) {
        side.prepare();
        times.push_back(seconds(side.work));
    };
    // An odd count is rounded up, 5 to 6, because ratioOfPairs() takes the rounds two by two.
    for (int round = 0; round < (rounds + 1) / 2 * 2; ++round) {
        if (round % 2 == 0) {
            once(measured, ours);
            once(reference, theirs);
        } else {
            once(reference, theirs);
            once(measured, ours);
        }
    }
    return ratioOfPairs(ours, theirs);
}

double ratio(const Side& measured, const Side& reference, const Rounds& rounds)
{
    const auto timed = [](const Side& side) {
        // The reference is to the caller's Side, which outlives both functions, as they run only
        // within this call.
        return [&side] {
            side.prepare();
            return seconds(side.work);
        };
    };
    return ratioOfTimed(timed(measured), timed(reference), rounds);
}

// Takes one ratio per pair, in the order ours, theirs, theirs, ours. It stops once the median is
// precise enough or the time is up, but not before `least` pairs, even where `most` is smaller.
double ratioOfTimed(const std::function<double()>& measured, const std::function<double()>& reference,
                    const Rounds& rounds)
{
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::vector<double> ratios;
    double spread = 1;
    for (int pair = 0; pair < std::max(rounds.least, rounds.most); ++pair) {
        const double ours = measured(), theirs = reference();
        const double theirsAgain = reference(), oursAgain = measured();
        // Inserted in order, since spreadOfMedian() and middle() need sorted values.
        ratios.insert(std::upper_bound(ratios.begin(), ratios.end(), (ours + oursAgain) / (theirs + theirsAgain)),
                      (ours + oursAgain) / (theirs + theirsAgain));
        if (pair + 1 < rounds.least)
            continue;
        spread = spreadOfMedian(ratios);
        if (spread <= rounds.spread || spent() > rounds.seconds)
            break;
    }
    // To stderr, so that stdout holds only the figures.
    std::fprintf(stderr, "%zu pairs in %.0f s: the median %.3f lies within %.1f %% of it\n", ratios.size(), spent(),
                 middle(ratios), spread * 100);
    return middle(ratios);
}

double ratio(const std::function<void()>& measured, const std::function<void()>& reference, int rounds)
{
    return ratio(Side{.work = measured}, Side{.work = reference}, rounds);
}

// Averages neighbouring rounds, then divides the medians of both sides: 3, 5, 4, 6 against 2, 2,
// 2, 4 gives means 4, 5 and 2, 3, so 5 / 3.
double ratioOfPairs(const std::vector<double>& measured, const std::vector<double>& reference)
{
    const auto pairs = [](const std::vector<double>& times) {
        std::vector<double> means;
        for (std::size_t round = 0; round + 1 < times.size(); round += 2)
            means.push_back((times[round] + times[round + 1]) / 2);
        if (means.empty())
            qFatal("A figure needs at least one pair of rounds");
        return means;
    };
    return median(pairs(measured)) / median(pairs(reference));
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in kilobytes. It is the peak since the process began, so it never
    // falls between two calls.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace quendral::bench

/// Lists the figures, or measures the one named.
int main(int argc, char** argv)
{
    const auto& figures = quendral::bench::figures();
    if (argc < 2) {
        for (const auto& [name, run] : figures)
            std::puts(name.c_str());
        return 0;
    }
    const auto figure = figures.find(argv[1]);
    if (figure == figures.end()) {
        std::fprintf(stderr, "There is no figure %s.\n", argv[1]);
        return 2;
    }

    const QTemporaryDir scratch;
    // The environment must be set before the QApplication is made, which picks its platform from
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : {"QUENDRAL_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, scratch.path().toUtf8());
    const QApplication application(argc, argv);
    figure->second();
}
