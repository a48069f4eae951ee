#pragma once

#include <QHash>
#include <QStringList>

#include <array>
#include <memory>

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

/// Where the texts and the rows of a new dossier are shipped.
struct ShippedTextFolders {
    /// Its files of texts, `*.tsv`.
    QString translations;
    /// Its files of rows, in it and in its folders, whose cells are names.
    QString starter;
};

/// The texts of a code or a Dutch text, and the names that the rows of a new dossier hold, as shipped in `folders`.
/// Reading and parsing their files took a core some milliseconds at each start: a store of what was read serves
/// instead while the folders hold the same files, each with the size and time of change that it had then; it is written
/// anew where one differs, or where the store is damaged or of another format. Without a store, the files are read.
class ShippedCatalogue {
public:
    ShippedCatalogue(const ShippedTextFolders& folders, const QString& store);
    ~ShippedCatalogue();

    /// A code's texts by the code in capitals, without its "$".
    const ShippedTexts& code(QStringView code) const;
    /// A Dutch text's by its key, without access keys; one that begins with "$" is a code's, as in the files.
    const ShippedTexts& dutch(QStringView key) const;
    bool isStarterCell(QStringView cell) const;
    const QHash<QStringView, ShippedTexts>& codes() const;
    /// Whether it was read from its store rather than from the files.
    bool isFromStore() const;

private:
    static const ShippedTexts& found(const QHash<QStringView, ShippedTexts>& texts, QStringView key);

    struct Read;
    std::unique_ptr<Read> m_read;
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
/// the first name of the site's asks for, through the user's store of them; on any thread, for the start to do it
/// beside its own work. Asked meanwhile, they wait for that reading.
void readShippedTextsAhead();

/// Adds a code to that list when it has no French text.
void noteAskedCode(const QString& code);

} // namespace quendral
