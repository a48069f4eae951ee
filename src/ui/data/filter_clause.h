#pragma once

#include "platform/base/value.h"

#include <QStringList>

namespace quendral {

/// How a field is compared with what the user entered. Texts are compared in any letter case.
enum class Match {
    Plain, ///< A text contains the value, in which * and ? are wildcards; anything else equals it.
    Equal,
    Different,
    BeginsWith,
    From,
    UpTo,
    Below,
    Empty,
    Filled,
};

/// One condition of a filter, in the expression language. The value enters it as a literal.
QString filterClause(const QString& operand, Match match, const Value& value);

/// The filter in which all these clauses hold; ".T." for none.
QString allOf(const QStringList& clauses);

} // namespace quendral
