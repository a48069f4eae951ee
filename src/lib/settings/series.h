#pragma once

#include <optional>

namespace quendral {

/// Raises the Error for a number that a series lacks.
[[noreturn]] void failOutsideSeries(int number, int count);

/// One value per indicator, reader, weighing kind and the like, numbered from 1 as they are.
template <typename T, int Count>
struct Series {
    T values[Count]{};

    static constexpr int count() { return Count; }
    static constexpr bool has(int number) { return number >= 1 && number <= Count; }

    /// Raises Error for a number outside the series.
    T& operator[](int number) { return values[indexOf(number)]; }
    const T& operator[](int number) const { return values[indexOf(number)]; }
    /// Blank for a number outside the series, such as weighing kind 0.
    T value(int number) const { return has(number) ? values[number - 1] : T{}; }

    auto begin() const { return values; }
    auto end() const { return values + Count; }

private:
    static int indexOf(int number)
    {
        if (!has(number))
            failOutsideSeries(number, Count);
        return number - 1;
    }
};

/// A series of the program's own state whose values are made at its first use rather than as the program begins: the
/// values hold records, whose making reads their tables' declarations. Like the state it holds, it is used on the main
/// thread only.
template <typename T, int Count>
class SeriesMadeOnUse {
public:
    static constexpr int count() { return Count; }
    static constexpr bool has(int number) { return Series<T, Count>::has(number); }

    T& operator[](int number) { return made()[number]; }
    const T& operator[](int number) const { return made()[number]; }
    T value(int number) const { return made().value(number); }

    auto begin() const { return made().begin(); }
    auto end() const { return made().end(); }

private:
    Series<T, Count>& made() const
    {
        if (!m_series)
            m_series.emplace();
        return *m_series;
    }

    mutable std::optional<Series<T, Count>> m_series;
};

} // namespace quendral
