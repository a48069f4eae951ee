#pragma once

#include "platform/db/engine/stored_row.h"
#include "platform/db/schema/layout.h"

#include <string_view>

namespace quendral {

/// Read "2026-12-26" and "2026-12-26 14:30:05" without making a text first; anything else is empty.
Date decodeDate(std::string_view text);
DateTime decodeDateTime(std::string_view text);

/// Fills a row from an engine's columns: all of its fields, or `only` those. It is a template so that this, the
/// busiest loop, makes no virtual calls.
template <typename Columns>
void decodeRow(const Columns& columns, StoredRow& row, const FieldList* only)
{
    std::byte* values = RecordAccess::values(row.values);
    const Table::Layout& layout = row.values.table().layout();
    int column = 0;
    const auto decode = [&](const Table::Layout::Member& member) {
        withType(member.type, [&]<typename T>(T*) {
            T& value = *reinterpret_cast<T*>(values + member.offset);
            if constexpr (std::same_as<T, QString>) {
                if constexpr (requires { columns.unicodeInto(column, value); })
                    columns.unicodeInto(column, value);
                else
                    value = columns.unicode(column);
            } else if constexpr (std::same_as<T, Decimal>)
                value = columns.number(column, member.decimals);
            else if constexpr (std::same_as<T, bool>)
                value = columns.logical(column);
            else if constexpr (std::same_as<T, Date>)
                value = decodeDate(columns.text(column));
            else if constexpr (std::same_as<T, DateTime>)
                value = decodeDateTime(columns.text(column));
            else if constexpr (std::same_as<T, QByteArray>)
                value = columns.bytes(column);
            else
                value = static_cast<T>(columns.integer(column));
        });
        ++column;
    };
    if (only) {
        for (const Field* field : *only)
            decode(layout.memberOf(*field));
        row.partial = true;
    } else {
        for (const auto& member : layout.members)
            decode(member);
    }
    row.id = columns.integer(column);
    row.deleted = columns.logical(column + 1);
}

/// The number as a 64-bit integer, when it is one.
std::optional<qint64> wholeNumber(Decimal number);

} // namespace quendral
