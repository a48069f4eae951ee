#pragma once

#include <QStringList>

#include <array>

namespace quendral {

// The texts in data/translations/*.tsv; docs/development/settings.md describes the format. Languages are single letters
// here.

/// Whether a line of those files is a comment: it begins with "#" and holds no tab, so that a text such as "# colli"
/// can still be translated.
bool isCommentLine(const QString& line);

/// The shipped texts of one code or Dutch text, which last as long as the program.
struct ShippedTexts {
    /// Dutch, French, English and German.
    std::array<QStringView, 4> byLanguage{};
    /// One of the system's own, whose text a site cannot replace.
    bool isSystem = false;

    /// The text in one language, without falling back on another; empty when there is none.
    QString in(QChar taal) const;
};

/// The shipped texts of a code that is trimmed and in capitals already, as a lookup that asks for several of them has
/// it; none for a code that has no line.
const ShippedTexts& shippedTextsOfCode(const QString& code);

/// The shipped text of a code in one language, without falling back on another; empty when there is none.
QString shippedText(QChar taal, const QString& code);

/// The shipped translation of a Dutch text; empty when there is none.
QString shippedTranslation(QChar taal, const QString& dutch);

/// The shipped translation of a name that the rows of a new dossier hold (data/starter); empty for any other name.
QString shippedRowName(QChar taal, const QString& name);

/// Whether a code is one of the system's own, whose text a site cannot replace.
bool isSystemText(const QString& code);

/// The other codes, in capitals and in no order.
QStringList rewordableCodes();

/// For tests: the codes (with a leading "$") and Dutch texts without a shipped French text that were asked for since
/// the last call, sorted. Open a form, then expect this to be empty. Until the first call nothing is noted.
QStringList takeUntranslated();

/// Reads the texts, which the first caption or code asks for, and the names of the rows that a new dossier gets, which
/// the first name of the site's asks for; on any thread, for the start to do it beside its own work. Asked meanwhile,
/// they wait for that reading.
void readShippedTextsAhead();

/// Adds a code to that list when it has no French text.
void noteAskedCode(const QString& code);

} // namespace quendral
