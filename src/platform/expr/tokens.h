#pragma once

#include "platform/base/value.h"

#include <vector>

namespace quendral {

struct Token {
    enum Kind { Constant, Word, Symbol, End };

    Kind kind = End;
    /// A word in lower case, or a symbol. The words AND, OR and NOT are symbols, with or without their points.
    QString text;
    Value value;
    qsizetype position = 0;
};

/// The tokens of an expression; the last is End.
std::vector<Token> tokenize(const QString& text);

} // namespace quendral
