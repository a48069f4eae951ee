#pragma once

#include "platform/db/schema/field.h"

#include <concepts>
#include <memory>
#include <vector>

namespace quendral {

class Record;

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// What `upper` means in an index or a Condition: a to z and the accented letters of Dutch, French and German become
/// capitals. Unlike QString::toUpper() it can be said in the plain SQL of both engines.
QString foldCase(QString text);

/// The field that a member stands for: fieldOf(&Weeg::wg_netto).
template <typename T, typename Member>
const Field& fieldOf(Member T::*member)
{
    static const T sample;
    return *sample.fieldOf(&(sample.*member));
}

class Condition;

/// A field, or its capitals, in a condition or an order. A member pointer converts to it.
struct Operand {
    Operand(const Field& field) : field(&field) {}
    template <typename T, typename Member>
    Operand(Member T::*member) : field(&fieldOf(member))
    {
    }

    /// As if the field were padded with blanks: "AB" begins with "AB ".
    Condition beginsWith(const QString& prefix) const;
    /// Looks in the stored text, which has no trailing blanks.
    Condition contains(const QString& part) const;
    Condition in(std::vector<Value> values) const;
    /// Both bounds are included.
    Condition between(const Value& low, const Value& high) const;

    Value of(const Record& record) const;

    const Field* field;
    bool folded = false;
};

/// A field by name, as the expression language finds it: `col(field) == value`. Nothing checks its type before the
/// run time, so code that knows its table writes the typed `col(&Weeg::wg_status)` below.
inline Operand col(Operand field)
{
    return field;
}
/// The field in capitals. What it is compared with is taken as it stands.
Operand upper(Operand field);

/// A test of a row that the database can make, with every value bound. It selects the same rows as matches() does.
/// Values are converted to the field's type, and trailing blanks do not count, except in a memo.
class Condition {
public:
    enum class Kind { Compare, BeginsWith, Contains, In, And, Or, Not };
    struct Node;

    /// Holds for every row.
    Condition() = default;
    static Condition never() { return !Condition(); }
    static Condition compare(Operand left, Comparison comparison, const Value& right);
    static Condition compare(Operand left, Comparison comparison, Operand right);

    bool isAlways() const { return !m_node; }
    bool matches(const Record& record) const;
    /// The conditions that must all hold for this one to hold.
    std::vector<Condition> clauses() const;
    /// Every field that it reads.
    std::vector<const Field*> fields() const;
    /// Null when it always holds.
    const Node* node() const { return m_node.get(); }

    friend Condition operator&&(const Condition& a, const Condition& b);
    friend Condition operator||(const Condition& a, const Condition& b);
    Condition operator!() const;

private:
    friend struct Operand;
    explicit Condition(Node node);
    static Condition join(Kind kind, const Condition& a, const Condition& b);

    std::shared_ptr<const Node> m_node;
};

struct Condition::Node {
    Kind kind;
    std::vector<Operand> operands; ///< Two when fields are compared with each other.
    std::vector<Value> values;
    Comparison comparison = Comparison::Equal;
    std::vector<Condition> children;
};

Condition operator==(Operand left, const Value& right);
Condition operator!=(Operand left, const Value& right);
Condition operator<(Operand left, const Value& right);
Condition operator<=(Operand left, const Value& right);
Condition operator>(Operand left, const Value& right);
Condition operator>=(Operand left, const Value& right);

/// The kind of value that a C++ type stands for in a condition, as a Value would hold it. Null for a Value itself,
/// whose kind only the run time knows.
template <typename V>
constexpr ValueType valueTypeOf()
{
    using X = std::remove_cvref_t<V>;
    if constexpr (std::same_as<X, bool>)
        return ValueType::Logical;
    else if constexpr (std::integral<X> || std::same_as<X, Decimal>)
        return ValueType::Number;
    else if constexpr (std::same_as<X, Date>)
        return ValueType::Date;
    else if constexpr (std::same_as<X, DateTime>)
        return ValueType::DateTime;
    else if constexpr (std::same_as<X, QByteArray>)
        return ValueType::Bytes;
    else if constexpr (std::convertible_to<const X&, QString>)
        return ValueType::Text;
    else
        return ValueType::Null;
}

/// Whether a field of type M can be compared with a V: a value of the same kind, or a Value, which is converted to the
/// field's type at run time.
template <typename M, typename V>
concept ComparableWith = std::same_as<std::remove_cvref_t<V>, Value> ||
                         (valueTypeOf<V>() != ValueType::Null && valueTypeOf<V>() == valueTypeOf<M>());

/// A Condition on the fields of T, which only a cursor over T's table takes. Two of them combine into another, or into
/// a Where<Joined> when their tables differ, which only a Query takes. With a Condition by name they make a Condition.
template <typename T>
class Where : public Condition {
public:
    Where() = default;
    explicit Where(Condition condition) : Condition(std::move(condition)) {}

    Where operator!() const { return Where(Condition::operator!()); }
    friend Where operator&&(const Where& a, const Where& b)
    {
        return Where(static_cast<const Condition&>(a) && static_cast<const Condition&>(b));
    }
    friend Where operator||(const Where& a, const Where& b)
    {
        return Where(static_cast<const Condition&>(a) || static_cast<const Condition&>(b));
    }
};

/// Whether a condition on U's fields holds for T's records: the same struct, or one declared `like` it.
template <typename T, typename U>
concept RecordOf = std::derived_from<T, U>;

/// Stands for the records of a query that joins tables: a Where<Joined> combines conditions on several of them.
struct Joined {};

template <typename T, typename U>
    requires(!RecordOf<T, U> && !RecordOf<U, T>)
Where<Joined> operator&&(const Where<T>& a, const Where<U>& b)
{
    return Where<Joined>(static_cast<const Condition&>(a) && static_cast<const Condition&>(b));
}
template <typename T, typename U>
    requires(!RecordOf<T, U> && !RecordOf<U, T>)
Where<Joined> operator||(const Where<T>& a, const Where<U>& b)
{
    return Where<Joined>(static_cast<const Condition&>(a) || static_cast<const Condition&>(b));
}

/// A member of T of type M in a condition: what col(&Weeg::wg_netto) gives. It is compared only with values of its
/// kind, and makes a Where<T>.
template <typename T, typename M>
struct ColumnOf : Operand {
    explicit ColumnOf(M T::*member) : Operand(member) {}

    Where<T> beginsWith(const QString& prefix) const
    {
        static_assert(isText, "Only a text field begins with a text");
        return Where<T>(Operand::beginsWith(prefix));
    }
    Where<T> contains(const QString& part) const
    {
        static_assert(isText, "Only a text field contains a text");
        return Where<T>(Operand::contains(part));
    }
    Where<T> in(std::vector<Value> values) const { return Where<T>(Operand::in(std::move(values))); }
    template <typename Low, typename High>
    Where<T> between(const Low& low, const High& high) const
    {
        static_assert(ComparableWith<M, Low> && ComparableWith<M, High>,
                      "The field is compared with a value of another kind");
        return Where<T>(Operand::between(toValue(low), toValue(high)));
    }

    static constexpr bool isText = valueTypeOf<M>() == ValueType::Text;
    template <typename V>
    static Value toValue(const V& value)
    {
        if constexpr (std::same_as<V, Value>)
            return value;
        else if constexpr (valueTypeOf<V>() == ValueType::Text)
            return QString(value);
        else
            return Value(value);
    }
};

/// Starts a condition: `col(&Weeg::wg_status) == "G" && upper(&Weeg::wg_klnam).beginsWith("JAN")`.
template <typename T, typename M>
ColumnOf<T, M> col(M T::*member)
{
    return ColumnOf<T, M>(member);
}
/// The text field in capitals.
template <typename T, typename M>
ColumnOf<T, M> upper(M T::*member)
{
    static_assert(ColumnOf<T, M>::isText, "Only a text field has capitals");
    ColumnOf<T, M> column(member);
    column.folded = true;
    return column;
}

template <typename T, typename M, typename V>
Where<T> compared(const ColumnOf<T, M>& left, Comparison comparison, const V& right)
{
    static_assert(ComparableWith<M, V>, "The field is compared with a value of another kind");
    return Where<T>(Condition::compare(left, comparison, ColumnOf<T, M>::toValue(right)));
}
template <typename T, typename M, typename V>
Where<T> operator==(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::Equal, right);
}
template <typename T, typename M, typename V>
Where<T> operator!=(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::NotEqual, right);
}
template <typename T, typename M, typename V>
Where<T> operator<(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::Less, right);
}
template <typename T, typename M, typename V>
Where<T> operator<=(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::LessOrEqual, right);
}
template <typename T, typename M, typename V>
Where<T> operator>(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::Greater, right);
}
template <typename T, typename M, typename V>
Where<T> operator>=(const ColumnOf<T, M>& left, const V& right)
{
    return compared(left, Comparison::GreaterOrEqual, right);
}

} // namespace quendral
