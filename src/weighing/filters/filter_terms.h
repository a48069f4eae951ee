#pragma once

#include "platform/base/value.h"
#include "platform/db/condition.h"
#include "weighing/rules/expressions/periods.h"

// The terms that weighing filters are made of. Each is empty when it selects nothing in particular, and whatever was
// typed enters it as a literal.

namespace quendral {

/// The product is certified; the weighing has a soil project.
inline constexpr auto certifiedTerm = "QernaGekeurd(wg_soort, wg_prod)";
inline constexpr auto soilTerm = "NOT EMPTY(wg_grond)";

/// From one value to another, both included.
QString betweenTerm(const QString& operand, const Value& from, const Value& to);

/// Leaves the period for the weighing lists to print.
void setListPeriod(Date from, Date to);

/// The field is this code.
QString equalTerm(const QString& operand, const QString& code);

/// The field begins with this code.
QString beginsTerm(const QString& field, const QString& code);

/// The field holds the text, in any letter case, or matches it when it has a "*". A "!" in front inverts that.
QString containsTerm(const QString& field, const QString& typed);

/// The whole field matches the pattern, in any letter case.
QString patternTerm(const QString& field, const QString& typed);

/// One of the four products of a mixed load does.
QString mixedProductTerm(const QString& field, const QString& typed);

/// One product, or with both codes a range of numbers. A "!" in front of the first inverts it.
QString productTerm(const QString& from, const QString& to);

/// The terms that are not empty, joined by " AND ".
QString joinedTerms(QStringList terms);

} // namespace quendral
