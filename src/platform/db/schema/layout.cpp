#include "platform/db/schema/layout.h"

#include "platform/base/text.h"
#include "platform/db/engine/sql.h"
#include "platform/db/errors.h"

namespace quendral {

MemberType memberTypeOf(const Field& field)
{
    constexpr int digitsOfInt = 9;
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: return MemberType::String;
    case FieldType::Integer: return field.width > 0 && field.width <= digitsOfInt ? MemberType::Int : MemberType::Int64;
    case FieldType::Decimal: return MemberType::Decimal;
    case FieldType::Logical: return MemberType::Bool;
    case FieldType::Date: return MemberType::Date;
    case FieldType::DateTime: return MemberType::DateTime;
    case FieldType::Blob: break;
    }
    return MemberType::Bytes;
}

Table::Layout::Layout(std::vector<Field> declared, const std::vector<int>& offsets) : fields(std::move(declared))
{
    for (Field& field : fields) {
        field.name = field.name.toLower();
        if (byName.contains(field.name) || field.name == idColumn || field.name == deletedColumn)
            throw DbError("De veldnaam is al in gebruik\n" + field.name);
        const MemberType type = memberTypeOf(field);
        withType(type, [&]<typename T>(T*) {
            const int aligned = (size + alignof(T) - 1) / alignof(T) * alignof(T);
            field.offset = offsets.empty() ? aligned : offsets[members.size()];
            size = field.offset + sizeof(T);
        });
        members.push_back({field.offset, type, static_cast<quint8>(field.decimals)});
        byName.insert(field.name, &field);
        if (!field.initial.isNull())
            withInitialValue.push_back(&field);
        columnNames.push_back(sqlName(field.name));
        columnList += columnNames.back() + ',';
    }
    // Short spans, so that a changed member sends only its neighbours to be compared one by one.
    constexpr std::uint32_t membersInSpan = 8;
    for (std::uint32_t at = 0; at < members.size(); ++at) {
        const int begin = members[at].offset;
        const int end = begin + withType(members[at].type, []<typename T>(T*) { return int(sizeof(T)); });
        if (!spans.empty() && spans.back().end == begin && at - spans.back().first < membersInSpan) {
            spans.back().end = end;
            spans.back().last = at + 1;
        } else {
            spans.push_back({begin, end, at, at + 1});
        }
    }
    static const QString audited[] = {QStringLiteral("created"), QStringLiteral("created_user"),
                                      QStringLiteral("updated"), QStringLiteral("updated_user"),
                                      QStringLiteral("deleted"), QStringLiteral("deleted_user")};
    for (std::size_t at = 0; at < auditFields.size(); ++at)
        auditFields[at] = byName.value(audited[at]);
}

void Table::Layout::construct(std::byte* values) const
{
    for (const Member& member : members)
        withType(member.type, [&]<typename T>(T*) { new (values + member.offset) T(); });
}

void Table::Layout::copyConstruct(std::byte* values, const std::byte* from) const
{
    for (const Member& member : members) {
        withType(member.type, [&]<typename T>(T*) {
            new (values + member.offset) T(*reinterpret_cast<const T*>(from + member.offset));
        });
    }
}

namespace {

/// Most texts of a record that takes another's are the very same text already, as after a read or a save: those
/// keep it without counting its users up and down.
template <typename T>
void assignValue(T& to, const T& from)
{
    if constexpr (std::same_as<T, QString> || std::same_as<T, QByteArray>) {
        auto& mine = to.data_ptr();
        auto& theirs = const_cast<T&>(from).data_ptr(); // only looked at
        if (mine.data() == theirs.data() && mine.d_ptr() == theirs.d_ptr() && mine.size == theirs.size)
            return;
    }
    to = from;
}

} // namespace

void Table::Layout::assign(const Member& member, std::byte* values, const std::byte* from)
{
    withType(member.type, [&]<typename T>(T*) {
        assignValue(*reinterpret_cast<T*>(values + member.offset), *reinterpret_cast<const T*>(from + member.offset));
    });
}

void Table::Layout::assign(std::byte* values, const std::byte* from) const
{
    for (const Member& member : members) {
        withType(member.type, [&]<typename T>(T*) {
            assignValue(*reinterpret_cast<T*>(values + member.offset),
                        *reinterpret_cast<const T*>(from + member.offset));
        });
    }
}

void Table::Layout::assignDifferent(std::byte* values, const std::byte* from) const
{
    for (const Span& span : spans) {
        if (std::memcmp(values + span.begin, from + span.begin, std::size_t(span.end - span.begin)) == 0)
            continue;
        for (std::uint32_t at = span.first; at < span.last; ++at)
            assign(members[at], values, from);
    }
}

bool Table::Layout::holdsSameValue(const Member& member, const std::byte* a, const std::byte* b)
{
    return withType(member.type, [&]<typename T>(T*) {
        const T& first = *reinterpret_cast<const T*>(a + member.offset);
        const T& second = *reinterpret_cast<const T*>(b + member.offset);
        if constexpr (std::same_as<T, QString>) {
            // A record mostly shares its texts with the row it read, which is told without comparing them.
            if (first.constData() == second.constData() && first.size() == second.size())
                return true;
            // Texts differ in no more than their trailing blanks only where one has them.
            const auto blankAtEnd = [](const QString& text) { return !text.isEmpty() && text.back() == u' '; };
            return first == second ||
                   ((blankAtEnd(first) || blankAtEnd(second)) && trimRight(first) == trimRight(second));
        } else if constexpr (std::same_as<T, Decimal>)
            // Most amounts of a wide row are 0, which is told without comparing two numbers.
            return first.isZero() || second.isZero() ? first.isZero() && second.isZero() : first == second;
        else
            return first == second;
    });
}

void Table::Layout::destroy(std::byte* values) const
{
    for (const Member& member : members)
        withType(member.type, [&]<typename T>(T*) { reinterpret_cast<T*>(values + member.offset)->~T(); });
}

} // namespace quendral
