#include "weighing/filters/filter_terms.h"

#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/expr/expression.h"
#include "schema/weeg.h"

namespace quendral {
namespace {

/// Takes the "!" off a text, and gives what then stands in front of its term.
QString takeInversion(QString& typed)
{
    if (!typed.startsWith(u'!'))
        return {};
    typed.remove(0, 1);
    return "NOT ";
}

} // namespace

QString betweenTerm(const QString& operand, const Value& from, const Value& to)
{
    return "BETWEEN(" + operand + ", " + literal(from) + ", " + literal(to) + ')';
}

void setListPeriod(Date from, Date to)
{
    appl.quendral_lijsten_filter_periode = periodTitle(from, to);
}

QString equalTerm(const QString& operand, const QString& code)
{
    return isBlank(code) ? QString() : '(' + operand + " == " + literal(trimRight(code)) + ')';
}

QString beginsTerm(const QString& field, const QString& code)
{
    return isBlank(code) ? QString() : '(' + field + " = " + literal(code.trimmed()) + ')';
}

QString containsTerm(const QString& field, const QString& typed)
{
    if (isBlank(typed))
        return {};
    QString text = typed;
    const QString inversion = takeInversion(text);
    const QString pattern = text.contains(u'*') ? UT(text) : '*' + UT(text) + '*';
    return inversion + "LIKE(" + literal(pattern) + ", RTRIM(UPPER(" + field + ")))";
}

QString patternTerm(const QString& field, const QString& typed)
{
    return isBlank(typed) ? QString() : "LK(" + literal(UT(typed)) + ", UT(" + field + "))";
}

QString mixedProductTerm(const QString& field, const QString& typed)
{
    QStringList terms;
    for (const char* number : {"1", "2", "3", "4"})
        terms << patternTerm(field + number, typed);
    return isBlank(typed) ? QString() : '(' + terms.join(" OR ") + ')';
}

QString productTerm(const QString& from, const QString& to)
{
    if (isBlank(from))
        return {};
    QString code = from;
    const QString inversion = takeInversion(code);
    if (!isBlank(to))
        return inversion + betweenTerm("VAL(wg_prod)", Decimal::leading(code), Decimal::leading(to));
    return inversion + "(wg_prod == " + literal(trimRight(code.left(fieldOf(&Weeg::wg_prod).width))) + ')';
}

QString joinedTerms(QStringList terms)
{
    terms.removeAll(QString());
    return terms.join(" AND ");
}

} // namespace quendral
