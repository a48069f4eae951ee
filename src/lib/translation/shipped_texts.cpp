#include "lib/translation/shipped_texts.h"

#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QHash>
#include <QSet>
#include <array>

namespace quendral {

bool isCommentLine(const QString& line)
{
    return line.startsWith('#') && !line.contains('\t');
}

namespace {

constexpr QStringView languages = u"NFED";
constexpr QChar french = 'F';
/// Error messages pass through here too, and there is no end to those.
constexpr qsizetype mostAsked = 20000;

struct Texts {
    std::array<QString, languages.size()> byLanguage;
    bool isSystem = false;

    QString in(QChar taal) const { return languages.contains(taal) ? byLanguage[languages.indexOf(taal)] : QString(); }
};

QString codeKey(const QString& code)
{
    return '$' + UT(code);
}

/// "&Bewaren " and "Bewaren" are one text.
QString captionKey(const QString& dutch)
{
    return trimSpaces(dutch).remove('&');
}

/// A column as the files write it, where "\n" stands for a new line.
QString unescaped(QStringView column)
{
    QString text = column.toString();
    if (column.contains(u'\\'))
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

/// The key of a line's texts: its code, or else its Dutch text. `columns` then start with the Dutch text.
QString keyOf(QStringView line, QList<QStringView>& columns)
{
    return line.startsWith(u'$') ? codeKey(unescaped(columns.takeFirst().mid(1)))
                                 : captionKey(unescaped(columns.first()));
}

/// The lines of a file of texts, without its comments.
template <class Take>
void forEachLine(const QString& path, Take take)
{
    const QString content = readTextFile(path).remove(u'\r');
    for (const QStringView line : QStringTokenizer(content, u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'#') || line.contains(u'\t'))
            take(line);
    }
}

constexpr QStringView systemTextsFile = u"/system_texts.tsv";

void addLine(QHash<QString, Texts>& catalogue, QStringView line, bool isSystem)
{
    QList<QStringView> columns = line.split(u'\t');
    Texts& texts = catalogue[keyOf(line, columns)];
    texts.isSystem |= isSystem;
    for (qsizetype i = 0; i < std::min(languages.size(), columns.size()); ++i) {
        // The first line counts, but a later one may give the same text its access key.
        QString& text = texts.byLanguage[i];
        const QString column = unescaped(columns[i]);
        if (text.isEmpty() || text == QString(column).remove('&'))
            text = column;
    }
}

/// Some thousands of lines, which the first caption of a start waits for: they are read as views of each file's text.
QHash<QString, Texts> readCatalogue()
{
    QHash<QString, Texts> catalogue;
    catalogue.reserve(1 << 13);
    for (const QString& path : filesIn(shippedData("translations"), "*.tsv")) {
        const bool isSystem = path.endsWith(systemTextsFile);
        forEachLine(path, [&](QStringView line) { addLine(catalogue, line, isSystem); });
    }
    return catalogue;
}

/// The keys of the system's own texts. Every caption with a code asks first whether it is one, so they are read apart:
/// a few lines, where the whole catalogue would keep the first caption waiting.
const QSet<QString>& systemKeys()
{
    static const QSet<QString> keys = [] {
        QSet<QString> keys;
        forEachLine(shippedData("translations").append(systemTextsFile), [&](QStringView line) {
            QList<QStringView> columns = line.split(u'\t');
            keys.insert(keyOf(line, columns));
        });
        return keys;
    }();
    return keys;
}

const QHash<QString, Texts>& catalogue()
{
    static const QHash<QString, Texts> texts = readCatalogue();
    return texts;
}

const Texts& textsOf(const QString& key)
{
    static const Texts none;
    const auto found = catalogue().find(key);
    return found == catalogue().end() ? none : *found;
}

/// The cells of the rows that a new dossier gets, below their lines of field names.
QSet<QString> readStarterCells()
{
    QSet<QString> cells;
    for (const QString& folder : withSubfolders(shippedData("starter"))) {
        for (const QString& path : filesIn(folder, "*.tsv")) {
            bool isHeading = true;
            for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
                if (line.startsWith('#') || std::exchange(isHeading, false))
                    continue;
                for (const QString& cell : line.split('\t'))
                    cells.insert(cell.trimmed());
            }
        }
    }
    return cells;
}

const QSet<QString>& starterCells()
{
    static const QSet<QString> cells = readStarterCells();
    return cells;
}

QSet<QString> asked;

void noteAsked(const QString& key)
{
    if (asked.size() < mostAsked)
        asked.insert(key);
}

bool lacksFrench(const QString& key)
{
    const bool hasWords = std::ranges::any_of(key, [](QChar character) { return character.isLetter(); });
    return hasWords && textsOf(key).in(french).isEmpty();
}

} // namespace

QString shippedText(QChar taal, const QString& code)
{
    return textsOf(codeKey(code)).in(taal);
}

QString shippedTranslation(QChar taal, const QString& dutch)
{
    const QString key = captionKey(dutch);
    noteAsked(key);
    if (taal == u'N')
        return dutch; // So a Dutch site starts without reading the catalogue.
    // One line serves the button and the plain word, and only the button has an access key.
    static const QRegularExpression accessKey(R"(&(?=\S))");
    QString text = textsOf(key).in(taal);
    return dutch.contains('&') ? text : text.remove(accessKey);
}

QString shippedRowName(QChar taal, const QString& name)
{
    // A site's own name is not noted as a text of the program's that was asked for.
    return starterCells().contains(name) ? textsOf(captionKey(name)).in(taal) : QString();
}

bool isSystemText(const QString& code)
{
    return systemKeys().contains(codeKey(code));
}

QStringList rewordableCodes()
{
    QStringList codes;
    for (const auto& [key, texts] : catalogue().asKeyValueRange()) {
        if (key.startsWith('$') && !texts.isSystem)
            codes << key.mid(1);
    }
    return codes;
}

QStringList takeUntranslated()
{
    QStringList keys = std::exchange(asked, {}).values();
    keys.removeIf(std::not_fn(lacksFrench));
    keys.sort();
    return keys;
}

void readShippedTextsAhead()
{
    catalogue();
}

void noteAskedCode(const QString& code)
{
    noteAsked(codeKey(code));
}

} // namespace quendral
