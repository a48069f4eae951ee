#pragma once

#include "platform/base/error.h"
#include "platform/base/value.h"
#include "platform/expr/scope.h"

#include <memory>

namespace quendral {

struct SyntaxNode;

/// An expression that cannot be read or has no value. The message has a fixed first line, by which it is translated,
/// and the position on its last.
class ExpressionError : public Error {
public:
    ExpressionError(const QString& reason, qsizetype position);
    static ExpressionError unknownName(const Name& name, qsizetype position);

    /// Where in the text it went wrong; the first character is 1.
    qsizetype position() const { return m_position; }

private:
    qsizetype m_position;
};

/// A formula in the language of filters, ticket tags, report fields and export columns (docs/expressions.md): parsed
/// once, evaluated often, and unable to write or run anything. Cheap to copy. Everything here raises ExpressionError.
class Expression {
public:
    /// No expression: its value is null, and as a condition it holds.
    Expression() = default;
    /// A blank text gives no expression.
    static Expression parse(const QString& text);

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }

    Value evaluate(const Scope& scope = {}) const;
    /// The value of a condition, which must be logical.
    bool holds(const Scope& scope = {}) const;

    /// The name, when the expression is nothing but one: a report takes a column's width and decimals from its field.
    std::optional<Name> soleName() const;
    /// Every name that the expression reads.
    std::vector<Name> names() const;

    const SyntaxNode* root() const { return m_root.get(); }

private:
    QString m_text;
    std::shared_ptr<const SyntaxNode> m_root;
};

/// A value written as the language reads it, whatever quotes or brackets it holds. This is the only way that something
/// typed or stored may get into the text of an expression.
QString literal(const Value& value);

} // namespace quendral
