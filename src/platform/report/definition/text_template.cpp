/*
 * Splits a text with {expressions} into parts, each a fixed text followed by an expression, and
 * answers questions about them. The bracket search is shared with the splitting of statements.
 */
#include "platform/report/definition/text_template.h"

namespace quendral {

// `open` must be the index of a `(` or `{`. Only that kind is counted, and quoted ones are passed
// over: in `(f(')'))` the bracket at 0 closes at 7.
qsizetype closingBracket(QStringView text, qsizetype open)
{
    const QChar opening = text[open];
    const QChar closing = opening == '(' ? ')' : '}';
    QChar quote;
    int depth = 0;
    for (qsizetype at = open; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == '\'' || c == '"')
            quote = c;
        else if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return at;
    }
    return -1;
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    QString fixed;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != '{') {
            fixed += text[at];
        } else if (text.mid(at, 2) == "{{") {
            // Adds one brace and skips the second, so `a{{b` gives `a{b`.
            fixed += text[at++];
        } else {
            const qsizetype end = closingBracket(text, at);
            if (end < 0)
                throw ReportError(reportText("%1 wordt niet gesloten").arg('{'));
            // The exchange empties `fixed` for the next part. `Klant: {wg_klt}` is one part, and
            // in `{a}{b}` both fixed texts are empty.
            result.parts.push_back({std::exchange(fixed, {}), Expression::parse(text.mid(at + 1, end - at - 1))});
            at = end;
        }
    }
    if (!fixed.isEmpty())
        result.parts.push_back({fixed, {}});
    return result;
}

// The pointer is into `parts`, so it holds only while the template lives unchanged. An empty text
// has no parts and gives null.
const Expression* TextTemplate::sole() const
{
    return parts.size() == 1 && parts[0].fixed.isEmpty() ? &parts[0].expression : nullptr;
}

// In the order of the parts; a name used twice is listed twice.
std::vector<Name> TextTemplate::names() const
{
    std::vector<Name> all;
    for (const Part& part : parts)
        std::ranges::copy(part.expression.names(), std::back_inserter(all));
    return all;
}

void TextTemplate::translate(const ReportTranslator& translator)
{
    // From a letter up to a colon or the line's end, without the marks that only lead on to the next value.
    static const QRegularExpression phrase(R"(\p{L}[^:\n]*[^:\s(,/–-])");
    for (Part& part : parts) {
        QString text;
        qsizetype done = 0;
        // What lies between the phrases is copied as it is: of `Totaal (` only `Totaal` is
        // translated. A phrase has at least two characters, so a single letter is left alone.
        for (const auto& match : phrase.globalMatch(part.fixed)) {
            text += part.fixed.mid(done, match.capturedStart() - done) + translator(match.captured());
            done = match.capturedEnd();
        }
        part.fixed = text + part.fixed.mid(done);
    }
}

} // namespace quendral
