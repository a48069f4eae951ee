/*
 * Cuts the text of an expression into tokens, from left to right. Each call of next() skips white
 * space, notes the start in m_start and chooses by the next character, or two for a point, which
 * method reads on; that method moves m_at past what it has used. Literals come out as constants
 * that carry their value, and the different spellings of an operator as one symbol, so that a
 * parser need not know them.
 */
#include "platform/expr/tokens.h"

#include "platform/base/text.h"
#include "platform/expr/expression.h"

namespace quendral {
namespace {

bool isWordPart(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : m_text(text) {}

    Token next()
    {
        while (peek().isSpace())
            ++m_at;
        m_start = m_at;
        if (m_at == m_text.size())
            return token(Token::End, {});
        if (peek() == u'\'' || peek() == u'"')
            return quoted();
        if (peek() == u'{')
            return date();
        // A point begins a number only before a digit: .5 goes to number(), .t. and .and. to
        // symbol().
        if (isDigit(peek()) || (peek() == u'.' && isDigit(peek(1))))
            return number();
        return isWordPart(peek()) ? word() : symbol();
    }

private:
    // Past the end this gives a null character, which is neither a space nor a word part, so the
    // loops that skip and collect stop there.
    QChar peek(qsizetype ahead = 0) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar(); }
    QStringView taken() const { return QStringView(m_text).sliced(m_start, m_at - m_start); }
    // Positions count from 1, m_start from 0.
    Token token(Token::Kind kind, QString text) const { return {kind, std::move(text), {}, m_start + 1}; }
    Token constant(Value value) const { return {Token::Constant, {}, std::move(value), m_start + 1}; }
    [[noreturn]] void fail(const QString& reason) const { throw ExpressionError(reason, m_start + 1); }

    bool take(QStringView expected)
    {
        const bool found = QStringView(m_text).sliced(m_at).startsWith(expected, Qt::CaseInsensitive);
        m_at += found ? expected.size() : 0;
        return found;
    }

    void takeWhile(bool (*fits)(QChar))
    {
        while (fits(peek()))
            ++m_at;
    }

    QString takeUpTo(QChar closing)
    {
        // m_at stands on the opening character here, and ends up just behind the closing one.
        const qsizetype from = m_at + 1, end = m_text.indexOf(closing, from);
        if (end < 0)
            fail(QString("Afsluitend teken ontbreekt\n%1").arg(closing));
        m_at = end + 1;
        return m_text.sliced(from, end - from);
    }

    Token quoted()
    {
        const QChar quote = peek();
        QString text = takeUpTo(quote);
        // A doubled quote stands for one in the text: 'it''s' gives it, then a quote and s, so
        // it's. The other kind of quote needs no doubling.
        while (peek() == quote)
            text += quote + takeUpTo(quote);
        return constant(text);
    }

    Token date()
    {
        QString text = takeUpTo(u'}').trimmed();
        // Only after ^ do slashes become hyphens: {^2024/03/05} is parsed as 2024-03-05. A colon
        // anywhere makes it a date-time.
        if (text.startsWith(u'^'))
            text = text.mid(1).replace(u'/', u'-');
        const auto value = Value::parse(text.contains(u':') ? ValueType::DateTime : ValueType::Date, text);
        if (!value)
            fail("Ongeldige datum");
        return constant(*value);
    }

    Token number()
    {
        takeWhile(isDigit);
        // A point without a digit behind it is left for the next token, so 1.and.2 gives 1, and,
        // 2.
        if (peek() == u'.' && isDigit(peek(1))) {
            ++m_at;
            takeWhile(isDigit);
        }
        const auto value = Decimal::parse(taken());
        if (!value)
            fail("Ongeldig getal");
        return constant(*value);
    }

    Token word()
    {
        takeWhile(isWordPart);
        const QString text = taken().toString().toLower();
        return token(text == "and" || text == "or" || text == "not" ? Token::Symbol : Token::Word, text);
    }

    Token symbol()
    {
        if (take(u".t."))
            return constant(true);
        if (take(u".f."))
            return constant(false);
        // The first spelling that fits wins, so != must come before !, or it would be read as
        // "not" and "=". The single < and > are left to the check below, after the longer ones
        // have been tried.
        static constexpr std::pair<QStringView, QStringView> spellings[] = {
            {u".and.", u"and"}, {u".or.", u"or"}, {u".not.", u"not"}, {u"==", u"=="}, {u"!=", u"!="},
            {u"<>", u"!="},     {u"#", u"!="},    {u"<=", u"<="},     {u">=", u">="}, {u"!", u"not"}};
        for (const auto& [written, meant] : spellings) {
            if (take(written))
                return token(Token::Symbol, meant.toString());
        }
        if (!QStringView(u"=<>$+-*/%(),.").contains(peek()))
            fail(QString("Onverwacht teken\n%1").arg(peek()));
        return token(Token::Symbol, m_text[m_at++]);
    }

    // A reference, so the text must outlive the tokenizer.
    const QString& m_text;
    qsizetype m_at = 0;
    qsizetype m_start = 0;
};

} // namespace

std::vector<Token> tokenize(const QString& text)
{
    Tokenizer tokenizer(text);
    std::vector<Token> tokens;
    // End is added too, so the result has at least one token, even for an empty text.
    do
        tokens.push_back(tokenizer.next());
    while (tokens.back().kind != Token::End);
    return tokens;
}

} // namespace quendral
