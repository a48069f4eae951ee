/*
 * Turns the input into text and parses it twice: quoted by literal(), where it must evaluate to
 * itself, and as an expression over a text, a number and a date variable.
 */
#include "platform/expr/expression.h"

#include <cstdlib>

using namespace quendral;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (Expression::parse(literal(text)).evaluate() != Value(text))
        std::abort();

    Scope scope;
    scope.setVariable("t", "text  ").setVariable("n", 12.5_d).setVariable("d", Date(2026, 1, 31));
    try {
        Expression::parse(text).evaluate(scope);
    } catch (const ExpressionError&) {
        // The only way that an expression may fail.
    }
    return 0;
}
