#pragma once

#include "platform/expr/expression.h"
#include "platform/report/texts.h"

namespace quendral {

/// A text with {expressions} in it. Two opening braces stand for one.
struct TextTemplate {
    /// A fixed text and the expression after it; either may be empty.
    struct Part {
        QString fixed;
        Expression expression;
    };
    std::vector<Part> parts;

    /// Raises Error.
    static TextTemplate parse(const QString& text);

    /// The expression when there is nothing else, or null. Its value keeps its type.
    const Expression* sole() const;
    std::vector<Name> names() const;
    /// Translates each phrase by itself, so that "Klant: {wg_klt}" needs only the translation of "Klant".
    void translate(const ReportTranslator& translator);
};

/// The template that is nothing but this expression.
inline QString templateOf(const QString& expression)
{
    return '{' + (expression.startsWith('{') ? ' ' + expression : expression) + '}';
}

/// Where the bracket or brace at `open` is closed, passing over quoted texts; -1 when it is not.
qsizetype closingBracket(QStringView text, qsizetype open);

} // namespace quendral
