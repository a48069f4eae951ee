#pragma once

#include "platform/expr/scope.h"

namespace quendral {

/// A configured template with every "[expression]" replaced by its value: a text as it is, a number rounded to a
/// whole one, anything else or an error as "{VAR NOT FOUND}". Brackets in those values are plain text.
QString xEval(const QString& pattern, const Scope& scope = {});

/// A line "name=expression" of a site's file, in capitals.
struct NamedExpression {
    QString name;
    QString text;

    /// Raises Error, also when the expression needs its own value.
    Value evaluate(const Scope& scope = {}) const;
};

/// The lines of such a file, which is read once; none for as long as it is missing.
const QList<NamedExpression>& namedExpressionsIn(const QString& path);
/// The last one of that name in any case, or null.
const NamedExpression* findNamed(const QList<NamedExpression>& expressions, const QString& name);

/// The value, as text, of the expression that tmqvars.ini in the program folder gives this name.
QString VR(const QString& name);

} // namespace quendral
