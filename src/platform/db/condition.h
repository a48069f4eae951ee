#pragma once

#include "platform/db/schema/field.h"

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

/// Starts a condition: `col(&Weeg::wg_status) == "G" && upper(&Weeg::wg_klnam).beginsWith("JAN")`.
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

} // namespace quendral
