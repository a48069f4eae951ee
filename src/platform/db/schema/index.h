#pragma once

#include "platform/db/condition.h"

#include <QStringList>

namespace quendral {

class Table;

/// One step of an order: `&Weeg::wg_nr`, `upper(&Klpx::kl_nam)` or `descending(...)` of either.
struct Segment : Operand {
    using Operand::Operand;
    Segment(Operand operand) : Operand(operand) {}

    bool descending = false;
};

Segment descending(Operand operand);

/// Rows that are equal in all segments stand in the order of their insertion.
using Ordering = std::vector<Segment>;

/// Values for the first segments of an index: `"G"` or `{"G", plate}`. Trailing blanks do not count, nor does letter
/// case for a segment in capitals. One text may also hold several segments, each padded to its width, dates as
/// "20261226".
struct Key {
    Key() = default;
    template <typename... Parts>
        requires(std::convertible_to<const Parts&, Value> && ...)
    Key(const Parts&... parts) : values{Value(parts)...}
    {
    }
    explicit Key(std::vector<Value> parts) : values(std::move(parts)) {}

    std::vector<Value> values;
};

/// An order that the database keeps.
struct Index {
    QStringList names; ///< In lower case.
    Ordering segments;
    bool unique = false; ///< Among live rows.
    bool primary = false;
    Condition condition; ///< Rows that fail it are not in the index.
    const Table* table = nullptr;

    const QString& name() const { return names.first(); }
    Key keyOf(const Record& record) const;
};

/// An index of a declared table, such as Weeg::code. It converts to its Index.
template <typename T>
struct IndexOf {
    std::size_t number;

    const Index& operator*() const { return T::staticTable().indexes()[number]; }
    const Index* operator->() const { return &**this; }
    operator const Index&() const { return **this; }
};

} // namespace quendral
