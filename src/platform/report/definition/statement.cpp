/*
 * Splits a line of a definition into words and hands them out, and writes values as words that can
 * be split again. The constructor does all the splitting; the take methods then remove words from
 * the queue, so a word is used once. Callers take words by position first and end with
 * takeOptions(), which refuses what it cannot place. statementWord() is the way back and must keep
 * to the same rules for quotes and brackets.
 */
#include "platform/report/definition/statement.h"

#include "platform/base/text.h"
#include "platform/report/definition/text_template.h"

namespace quendral {
namespace {

using Kind = ReportOption::Kind;

[[noreturn]] void notClosed(QChar opening)
{
    throw ReportError(reportText("%1 wordt niet gesloten").arg(opening));
}

/// Reads the quoted text at `at` and moves past it.
QString readQuoted(const QString& line, qsizetype& at)
{
    QString text;
    for (++at; at < line.size(); ++at) {
        if (line[at] == '"')
            return ++at, text;
        if (line[at] == '\\' && at + 1 < line.size() && QStringView(u"n\"\\").contains(line[at + 1]))
            text += line[++at] == 'n' ? QChar('\n') : line[at];
        else
            text += line[at];
    }
    notClosed('"');
}

// The word ends at a space outside brackets, so `(a + b)` is one word. Its outer brackets are
// dropped only when they belong together: `(a + b)` gives `a + b`, but `(a)+(b)` stays whole.
QString readUnquoted(const QString& line, qsizetype& at)
{
    const qsizetype start = at;
    for (; at < line.size() && !line[at].isSpace(); ++at) {
        if (line[at] == '(' && (at = closingBracket(line, at)) < 0)
            notClosed('(');
    }
    const QString word = line.mid(start, at - start);
    return word.startsWith('(') && closingBracket(word, 0) == word.size() - 1 ? word.mid(1, word.size() - 2) : word;
}

/// Sets the option if this word is for it.
bool offer(const ReportOption& option, const QString& key, const QString& text)
{
    const auto isChosen = [&](const auto& choice) { return sameName(choice.keyword, text); };
    const bool isBare = option.kind == Kind::Flag || option.kind == Kind::Choice;
    // Flags and choices are given as a bare word, the other kinds as `key=value`; a word of the
    // wrong form is left for another option. An empty bare word never matches.
    if (isBare != key.isEmpty() || (isBare && text.isEmpty()))
        return false;
    if (!sameName(option.keyword, isBare ? text : key) && std::ranges::none_of(option.choices, isChosen))
        return false;
    option.set(isBare ? text.toLower() : text);
    return true;
}

} // namespace

ReportStatement::ReportStatement(const QString& line)
{
    // \G ties the match to the start of the word. The character after `=` may not be a space or
    // another `=`, so `a==b` is no key, and there is always a character left to read after a key.
    static const QRegularExpression keyed(R"(\G([A-Za-z]+)=(?=[^=\s]))");
    // A `#` starts a comment only where a word would start. Within quotes, inside a word or after
    // `key=` it is part of the text, as in `x=#112233`.
    for (qsizetype at = 0; at < line.size() && line[at] != '#';) {
        if (line[at].isSpace()) {
            ++at;
            continue;
        }
        Word word;
        if (const auto match = keyed.match(line, at); match.hasMatch()) {
            word.key = match.captured(1);
            at = match.capturedEnd();
        }
        word.quoted = line[at] == '"';
        word.text = word.quoted ? readQuoted(line, at) : readUnquoted(line, at);
        m_words.push_back(word);
    }
}

QString ReportStatement::Word::as(Kind kind) const
{
    return kind == Kind::Template && !quoted ? templateOf(text) : text;
}

ReportStatement::Word ReportStatement::take()
{
    // A keyed word does not count as a value, so values by position must come before the first
    // `key=value`.
    if (atEnd() || !m_words.front().key.isEmpty())
        throw ReportError(reportText("Er ontbreekt een waarde"));
    const Word word = m_words.front();
    m_words.pop_front();
    return word;
}

QString ReportStatement::takeWord()
{
    return take().text;
}

QString ReportStatement::takeTemplate()
{
    const QString text = take().as(Kind::Template);
    TextTemplate::parse(text);
    return text;
}

QString ReportStatement::takeQuoted()
{
    return !atEnd() && m_words.front().quoted && m_words.front().key.isEmpty() ? takeTemplate() : QString();
}

QString ReportStatement::takeKeyed(const QString& key)
{
    // Takes only the first word with this key. A second one stays behind for takeOptions() to
    // judge.
    const auto word = std::ranges::find_if(m_words, [&](const Word& word) { return sameName(word.key, key); });
    if (word == m_words.end())
        return {};
    const QString text = word->text;
    m_words.erase(word);
    return text;
}

bool ReportStatement::takeFlag(const QString& keyword)
{
    // Removes every copy of the word, so a repeated flag is not reported as unknown later.
    return std::erase_if(m_words, [&](const Word& word) { return word.key.isEmpty() && sameName(word.text, keyword); });
}

void ReportStatement::takeArguments(const ReportOptionList& arguments)
{
    for (const ReportOption& argument : arguments)
        argument.set(take().as(argument.kind));
}

void ReportStatement::takeOptions(const ReportOptionList& options)
{
    // The queue is emptied at once, so atEnd() holds afterwards. Each word goes to the first
    // option that accepts it.
    for (const Word& word : std::exchange(m_words, {})) {
        const auto takes = [&](const ReportOption& option) { return offer(option, word.key, word.as(option.kind)); };
        if (std::ranges::none_of(options, takes))
            throw ReportError(reportText("%1 is hier onbekend").arg(word.key.isEmpty() ? word.text : word.key));
    }
}

QString statementWord(const QString& value, Kind kind)
{
    static const QRegularExpression plainName(R"(\A[\w.]+\z)");
    if (kind == Kind::Template) {
        // A template of one expression needs no quotes: `{wg_klt}` becomes `wg_klt` and `{a + 1}`
        // becomes `(a + 1)`, which Word::as() turns back into templates. One with fixed text falls
        // through to the quotes below.
        if (const auto parsed = TextTemplate::parse(value); parsed.sole() && !value.contains('\n'))
            return statementWord(parsed.sole()->text(), Kind::Expression);
    } else if (kind == Kind::Colour || plainName.match(value).hasMatch()) {
        return value;
    } else if (kind == Kind::Expression && !value.contains('\n')) {
        return '(' + value + ')';
    }
    // Backslashes are doubled first; done later, this would also double those added for quotes and
    // line ends.
    return '"' + QString(value).replace('\\', R"(\\)").replace('"', R"(\")").replace('\n', R"(\n)") + '"';
}

} // namespace quendral
