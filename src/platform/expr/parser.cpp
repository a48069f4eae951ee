/*
 * Turns the text of an expression into a tree of SyntaxNode by recursive descent. Parser tokenizes
 * the text and then walks the tokens forward with m_at. operand reads one constant, name, call,
 * signed or bracketed part, and expression joins such parts by the operators table; the two call
 * each other. Depth is bounded in two ways: m_depth limits the recursion here, and a node's height
 * limits the tree that comes out.
 */
#include "platform/expr/expression.h"
#include "platform/expr/syntax.h"
#include "platform/expr/tokens.h"

namespace quendral {
namespace {

/// Parsing and evaluating recurse, so this is what protects the stack.
constexpr int deepest = 200;

// A higher number binds tighter, and expression counts on steps of one. No operator in the table
// has Sign, so expression(Sign) reads a single operand.
enum Precedence { Disjunction = 1, Conjunction, Comparison, Sum, Product, Sign };

struct Operator {
    QStringView symbol;
    Operation operation;
    int precedence;
};

constexpr Operator operators[] = {{u"or", Operation::Or, Disjunction},
                                  {u"and", Operation::And, Conjunction},
                                  {u"=", Operation::Matches, Comparison},
                                  {u"==", Operation::Equal, Comparison},
                                  {u"!=", Operation::Differs, Comparison},
                                  {u"<", Operation::Less, Comparison},
                                  {u"<=", Operation::LessOrEqual, Comparison},
                                  {u">", Operation::Greater, Comparison},
                                  {u">=", Operation::GreaterOrEqual, Comparison},
                                  {u"$", Operation::Within, Comparison},
                                  {u"+", Operation::Add, Sum},
                                  {u"-", Operation::Subtract, Sum},
                                  {u"*", Operation::Multiply, Product},
                                  {u"/", Operation::Divide, Product},
                                  {u"%", Operation::Remainder, Product}};

void attach(SyntaxNode& parent, SyntaxNode operand)
{
    // `1 + 1 + 1 ...` is built in a loop, without recursion that m_depth would see, yet each `+`
    // puts the sum so far one level deeper; the height stops it.
    parent.height = std::max(parent.height, operand.height + 1);
    if (parent.height > deepest)
        throw ExpressionError("Uitdrukking te diep genest", parent.position);
    parent.operands.push_back(std::move(operand));
}

SyntaxNode over(Operation operation, qsizetype position, SyntaxNode operand)
{
    SyntaxNode node{operation, position};
    attach(node, std::move(operand));
    return node;
}

class Parser {
public:
    explicit Parser(const QString& text) : m_tokens(tokenize(text)) {}

    SyntaxNode whole()
    {
        SyntaxNode node = expression(Disjunction);
        if (current().kind != Token::End)
            fail("Operator verwacht");
        return node;
    }

private:
    // Nothing here steps past an End token, so m_at stays in range as long as the tokens end with
    // one.
    const Token& current() const { return m_tokens[m_at]; }
    bool at(QStringView symbol) const { return current().kind == Token::Symbol && current().text == symbol; }
    [[noreturn]] void fail(const QString& reason) const { throw ExpressionError(reason, current().position); }

    bool take(QStringView symbol)
    {
        const bool found = at(symbol);
        m_at += found;
        return found;
    }

    void close()
    {
        if (!take(u")"))
            fail("Afsluitend teken ontbreekt\n)");
    }

    const Operator* operatorFrom(int precedence) const
    {
        // An operator that binds too loosely counts as none, and is left to a caller's loop: in `a
        // * b + c` the call that reads b asks for 6, finds `+` at 4 and returns.
        const auto* found = std::ranges::find_if(operators, [&](const Operator& o) { return at(o.symbol); });
        return found != std::end(operators) && found->precedence >= precedence ? found : nullptr;
    }

    SyntaxNode expression(int precedence)
    {
        if (++m_depth > deepest)
            fail("Uitdrukking te diep genest");
        SyntaxNode left = operand();
        while (const Operator* found = operatorFrom(precedence)) {
            const qsizetype position = m_tokens[m_at++].position;
            // A run of ANDs or ORs is one node, so a filter may list any number of codes.
            if (found->precedence > Conjunction || left.operation != found->operation)
                left = over(found->operation, position, std::move(left));
            // One level higher for the right side groups to the left: `a - b - c` becomes (a - b)
            // - c. In `a and b and c` the second `and` finds its own operation in `left` and adds
            // c as a third operand, so the height does not grow.
            attach(left, expression(found->precedence + 1));
        }
        --m_depth;
        return left;
    }

    SyntaxNode operand()
    {
        const qsizetype position = current().position;
        if (current().kind == Token::Constant)
            return {.position = position, .constant = m_tokens[m_at++].value};
        // `not a = b and c` reads as (not (a = b)) and c.
        if (take(u"not"))
            return over(Operation::Not, position, expression(Comparison));
        // The sign covers just the next operand: `-a * b` is (-a) * b. Passing through expression
        // makes m_depth count a long row of signs.
        if (take(u"-"))
            return over(Operation::Negate, position, expression(Sign));
        if (take(u"+"))
            return expression(Sign);
        if (take(u"(")) {
            SyntaxNode inner = expression(Disjunction);
            close();
            return inner;
        }
        const Name read = name();
        return take(u"(") ? call(read.toString(), position) : SyntaxNode{Operation::Read, position, {}, 1, {}, read};
    }

    Name name()
    {
        if (take(u"."))
            return {{}, word()};
        const QString first = word();
        return take(u".") ? Name{first, word()} : Name{{}, first};
    }

    QString word()
    {
        if (current().kind != Token::Word)
            fail("Waarde of naam verwacht");
        return m_tokens[m_at++].text;
    }

    SyntaxNode call(const QString& name, qsizetype position)
    {
        // Static, because the nodes keep their address. Neither has a body, which makes the node a
        // Choose instead of a Call.
        static const Function iif{"iif", 3, 3}, icase{"icase", 2, std::numeric_limits<int>::max()};
        const Function* function = name == iif.name ? &iif : name == icase.name ? &icase : findFunction(name);
        if (!function)
            throw ExpressionError("Onbekende functie\n" + name, position);

        SyntaxNode node{function->body ? Operation::Call : Operation::Choose, position};
        node.function = function;
        // Lets `f()` through, since expression would fail on the bracket.
        if (!at(u")")) {
            do
                attach(node, expression(Disjunction));
            while (take(u","));
        }
        close();
        // The error points at the function's name; `fail` would point at the token after the
        // bracket.
        if (std::ssize(node.operands) < function->leastArguments || std::ssize(node.operands) > function->mostArguments)
            throw ExpressionError("Verkeerd aantal argumenten\n" + name, position);
        return node;
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
};

} // namespace

SyntaxNode parseSyntax(const QString& text)
{
    return Parser(text).whole();
}

} // namespace quendral
