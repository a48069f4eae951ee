#pragma once

#include "platform/db/schema/table.h"

#include <cstring>

namespace quendral {

/// The C++ type of a field's member.
enum class MemberType : quint8 { String, Int, Int64, Decimal, Bool, Date, DateTime, Bytes };

MemberType memberTypeOf(const Field& field);

/// Calls `visit` with a null pointer to that type.
template <typename Visit>
decltype(auto) withType(MemberType type, Visit&& visit)
{
    switch (type) {
    case MemberType::String: return visit(static_cast<QString*>(nullptr));
    case MemberType::Int: return visit(static_cast<int*>(nullptr));
    case MemberType::Int64: return visit(static_cast<qint64*>(nullptr));
    case MemberType::Decimal: return visit(static_cast<Decimal*>(nullptr));
    case MemberType::Bool: return visit(static_cast<bool*>(nullptr));
    case MemberType::Date: return visit(static_cast<Date*>(nullptr));
    case MemberType::DateTime: return visit(static_cast<DateTime*>(nullptr));
    case MemberType::Bytes: break;
    }
    return visit(static_cast<QByteArray*>(nullptr));
}

/// Where the values of a table's fields lie: the same in a generated struct and in the block of a Row.
struct Table::Layout {
    /// What the loops over a whole row need of a field, kept small for their sake.
    struct Member {
        int offset;
        MemberType type;
        quint8 decimals;
    };

    Layout(std::vector<Field> fields, const std::vector<int>& offsets);

    const Member& memberOf(const Field& field) const { return members[&field - fields.data()]; }

    void construct(std::byte* values) const;
    /// Constructs each member as a copy of that in `from`.
    void copyConstruct(std::byte* values, const std::byte* from) const;
    void assign(std::byte* values, const std::byte* from) const;
    /// The same, for blocks that mostly hold the same bytes already, as a record and the row that it read or wrote:
    /// those spans are passed over.
    void assignDifferent(std::byte* values, const std::byte* from) const;
    static void assign(const Member& member, std::byte* values, const std::byte* from);
    void destroy(std::byte* values) const;
    /// Whether two blocks hold the same value for this member; texts that differ in trailing blanks only are the same.
    /// Runs over every member of a wide row at each save, where nearly all of them are as they were read: a shared
    /// text, an equal number. Those are told here, the rest compared in full.
    static bool holdsSame(const Member& member, const std::byte* a, const std::byte* b)
    {
        const std::byte* first = a + member.offset;
        const std::byte* second = b + member.offset;
        switch (member.type) {
        case MemberType::String: {
            const auto& one = *reinterpret_cast<const QString*>(first);
            const auto& other = *reinterpret_cast<const QString*>(second);
            if (one.constData() == other.constData() && one.size() == other.size())
                return true;
            break;
        }
        case MemberType::Int: return *reinterpret_cast<const int*>(first) == *reinterpret_cast<const int*>(second);
        case MemberType::Int64:
            return *reinterpret_cast<const qint64*>(first) == *reinterpret_cast<const qint64*>(second);
        case MemberType::Bool: return *reinterpret_cast<const bool*>(first) == *reinterpret_cast<const bool*>(second);
        default: break;
        }
        return holdsSameValue(member, a, b);
    }
    static bool holdsSameValue(const Member& member, const std::byte* a, const std::byte* b);

    /// A few members in a row that lie side by side with nothing between them: where two blocks hold the same bytes
    /// there, each of those members holds the same value in both.
    struct Span {
        int begin;
        int end;
        std::uint32_t first; ///< the index of its first member
        std::uint32_t last;  ///< one past its last member
    };

    /// Calls `differs` with the index of each member, in their order, that holds another value in `b` than in `a`,
    /// for as long as it returns true. A save compares every member of a wide row, nearly all of them the very bytes
    /// that were read, so those are compared a span at a time.
    template <class Differs>
    void forEachDifferent(const std::byte* a, const std::byte* b, Differs differs) const
    {
        for (const Span& span : spans) {
            if (std::memcmp(a + span.begin, b + span.begin, std::size_t(span.end - span.begin)) == 0)
                continue;
            for (std::uint32_t at = span.first; at < span.last; ++at) {
                if (!holdsSame(members[at], a, b) && !differs(at))
                    return;
            }
        }
    }

    std::vector<Field> fields;
    std::vector<Member> members;
    std::vector<Span> spans;
    QHash<QString, const Field*> byName;
    std::vector<const Field*> withInitialValue;
    std::array<const Field*, 6> auditFields{}; ///< See Table::auditFields().
    int size = 0;
    std::string columnList;               ///< For SQL: the fields' names, each followed by a comma.
    std::vector<std::string> columnNames; ///< For SQL: each field's name in quotes.
};

} // namespace quendral
