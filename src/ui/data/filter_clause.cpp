/*
 * Writes one comparison of a field with a value as text in the expression language, choosing the
 * form by match and value type, and joins such conditions with AND.
 */
#include "ui/data/filter_clause.h"

#include "platform/expr/expression.h"

namespace quendral {
namespace {

QString operatorOf(Match match)
{
    switch (match) {
    case Match::Different: return "!=";
    case Match::From: return ">=";
    case Match::UpTo: return "<=";
    case Match::Below: return "<";
    // Equal lands here, and so does Plain for values that are not texts.
    default: return "==";
    }
}

QString textClause(const QString& operand, Match match, const QString& typed)
{
    const QString capitals = "UPPER(" + operand + ')';
    const QString text = typed.trimmed().toUpper();
    // Stars around the pattern let it match anywhere: j?n becomes *J?N*.
    if (match == Match::Plain && (text.contains(u'*') || text.contains(u'?')))
        return "LIKE(" + literal('*' + text + '*') + ", ALLTRIM(" + capitals + "))";
    if (match == Match::Plain)
        return literal(text) + " $ " + capitals;
    // The language has = for a text that begins with the other and == for equality, so the two
    // must not be swapped.
    return capitals + ' ' + (match == Match::BeginsWith ? "=" : operatorOf(match)) + ' ' + literal(text);
}

} // namespace

QString filterClause(const QString& operand, Match match, const Value& value)
{
    if (match == Match::Empty || match == Match::Filled)
        return (match == Match::Filled ? "NOT EMPTY(" : "EMPTY(") + operand + ')';
    if (value.type() == ValueType::Text)
        return textClause(operand, match, value.text());
    return operand + ' ' + operatorOf(match) + ' ' + literal(value);
}

QString allOf(const QStringList& clauses)
{
    return clauses.isEmpty() ? ".T." : clauses.join(" AND ");
}

} // namespace quendral
