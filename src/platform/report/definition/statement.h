#pragma once

#include "platform/report/definition/options.h"

#include <deque>

namespace quendral {

/// The words of one line of a definition, taken from the front. Everything here raises Error.
class ReportStatement {
public:
    explicit ReportStatement(const QString& line);

    bool atEnd() const { return m_words.empty(); }
    /// The next word as it stands.
    QString takeWord();
    /// The next word as a template: a name or a bracketed expression becomes the template of only that.
    QString takeTemplate();
    /// The next word when it is a quoted text; else an empty text.
    QString takeQuoted();
    /// The value of `key=value`, wherever it stands; else an empty text.
    QString takeKeyed(const QString& key);
    /// Whether this bare word was there.
    bool takeFlag(const QString& keyword);

    /// Sets each from the next word.
    void takeArguments(const ReportOptionList& arguments);
    /// Sets the options that the remaining words name; any other word is a mistake.
    void takeOptions(const ReportOptionList& options);

private:
    struct Word {
        QString key;
        QString text;
        bool quoted = false;

        QString as(ReportOption::Kind kind) const;
    };
    Word take();

    std::deque<Word> m_words;
};

/// An option's value as the word that a statement reads back.
QString statementWord(const QString& value, ReportOption::Kind kind);

} // namespace quendral
