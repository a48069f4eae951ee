#include "lib/translation/shipped_texts.h"

#include "lib/text/text.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace quendral {

bool isCommentLine(const QString& line)
{
    return line.startsWith('#') && !line.contains('\t');
}

namespace {

constexpr QStringView languages = u"NFED";
static_assert(languages.size() == std::tuple_size_v<decltype(ShippedTexts::byLanguage)>);
constexpr qsizetype frenchColumn = 1;
/// Error messages pass through here too, and there is no end to those.
constexpr qsizetype mostAsked = 20000;

/// "&Bewaren " and "Bewaren" are one text.
QString captionKey(const QString& dutch)
{
    return trimSpaces(dutch).remove('&');
}

QStringView withoutSpaces(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

/// Whether `text` is `column` without the "&" of its access keys.
bool isWithoutAccessKeys(QStringView text, QStringView column)
{
    qsizetype at = 0;
    for (const QChar character : column) {
        if (character == u'&')
            continue;
        if (at == text.size() || text[at] != character)
            return false;
        ++at;
    }
    return at == text.size();
}

/// The line breaks and blanks that an access key's "&" may stand before, where it is a plain "&".
bool isSpaceAfterAmpersand(QChar character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

/// A line of a file of texts cut at its tabs, in one pass over its characters: a code and up to four texts.
struct Line {
    std::array<QStringView, 1 + languages.size()> columns;
    qsizetype count = 0;
    /// A bit for each column that holds a backslash.
    unsigned backslashes = 0;

    /// Cuts the line that begins at `at`, which it leaves at the beginning of the next.
    Line(const QChar*& at, const QChar* end)
    {
        const QChar* column = at;
        for (; at != end && *at != u'\n'; ++at) {
            if (*at == u'\t') {
                take(column, at);
                column = at + 1;
            } else if (*at == u'\\') {
                backslashes |= 1u << count;
            }
        }
        isEmptyLine = at == column && count == 0;
        take(column, at);
        if (at != end)
            ++at;
    }

    bool isEmpty() const { return isEmptyLine; }
    /// It begins with "#" and holds no tab.
    bool isComment() const { return count == 1 && columns[0].startsWith(u'#'); }
    bool hasBackslash(qsizetype column) const { return (backslashes >> column) & 1u; }

private:
    void take(const QChar* begin, const QChar* end)
    {
        if (count < std::ssize(columns))
            columns[count++] = QStringView(begin, end);
    }

    bool isEmptyLine = false;
};

/// The texts of all files, read once as views of each file's text. Only a column that the files escape, and a key that
/// differs from its column, are copied.
class Catalogue {
public:
    Catalogue()
    {
        m_codes.reserve(1 << 10);
        m_dutch.reserve(1 << 13);
        for (const QString& path : filesIn(shippedData("translations"), "*.tsv"))
            read(path, path.endsWith(u"/system_texts.tsv"));
    }

    /// A code's texts by the code in capitals, without its "$".
    const ShippedTexts& code(QStringView code) const { return found(m_codes, code); }
    /// A Dutch text's by its key; one that begins with "$" is a code's, as in the files.
    const ShippedTexts& dutch(QStringView key) const
    {
        return key.startsWith(u'$') ? code(key.sliced(1)) : found(m_dutch, key);
    }
    const QHash<QStringView, ShippedTexts>& codes() const { return m_codes; }

private:
    static const ShippedTexts& found(const QHash<QStringView, ShippedTexts>& texts, QStringView key)
    {
        static const ShippedTexts none;
        const auto at = texts.constFind(key);
        return at == texts.cend() ? none : *at;
    }

    QStringView held(QString text)
    {
        m_held.push_back(std::move(text));
        return m_held.back();
    }

    /// A column as the files write it, where "\n" stands for a new line.
    QStringView unescaped(const Line& line, qsizetype column)
    {
        const QStringView text = line.columns[column];
        return line.hasBackslash(column) ? held(text.toString().replace(QStringLiteral("\\n"), QStringLiteral("\n")))
                                         : text;
    }

    ShippedTexts& codeTexts(const Line& line)
    {
        return m_codes[held(upperCase(withoutSpaces(unescaped(line, 0).sliced(1)).toString()))];
    }

    ShippedTexts& dutchTexts(const Line& line)
    {
        QStringView key = withoutSpaces(unescaped(line, 0));
        if (key.contains(u'&'))
            key = held(key.toString().remove(u'&'));
        return key.startsWith(u'$') ? m_codes[key.sliced(1)] : m_dutch[key];
    }

    void read(const QString& path, bool isSystem)
    {
        const QStringView content = held(readTextFile(path).remove(u'\r'));
        for (const QChar* at = content.cbegin(); at != content.cend();) {
            const Line line(at, content.cend());
            if (!line.isEmpty() && !line.isComment())
                add(line, isSystem);
        }
    }

    /// A line's texts go under its code, or else its Dutch text, which comes first.
    void add(const Line& line, bool isSystem)
    {
        const bool isCode = line.columns[0].startsWith(u'$');
        ShippedTexts& texts = isCode ? codeTexts(line) : dutchTexts(line);
        texts.isSystem |= isSystem;
        for (qsizetype i = 0; i < std::min(languages.size(), line.count - isCode); ++i) {
            // The first line counts, but a later one may give the same text its access key.
            QStringView& text = texts.byLanguage[i];
            const QStringView column = unescaped(line, i + isCode);
            if (text.isEmpty() || isWithoutAccessKeys(text, column))
                text = column;
        }
    }

    std::vector<QString> m_held;
    QHash<QStringView, ShippedTexts> m_codes;
    QHash<QStringView, ShippedTexts> m_dutch;
};

const Catalogue& catalogue()
{
    static const Catalogue texts;
    return texts;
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

/// What was asked since the last call of `takeUntranslated`, which the tests make: before it nothing is noted.
QSet<QString> asked;
bool notesAsked = false;

void noteAsked(const QString& key)
{
    if (asked.size() < mostAsked)
        asked.insert(key);
}

bool lacksFrench(const QString& key)
{
    const bool hasWords = std::ranges::any_of(key, [](QChar character) { return character.isLetter(); });
    return hasWords && catalogue().dutch(key).byLanguage[frenchColumn].isEmpty();
}

/// One line serves the button and the plain word, and only the button has an access key.
QString withoutAccessKeys(QString text)
{
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&' || i + 1 == text.size() || isSpaceAfterAmpersand(text[i + 1]))
            text[kept++] = text[i];
    }
    text.truncate(kept);
    return text;
}

} // namespace

QString ShippedTexts::in(QChar taal) const
{
    const qsizetype column = languages.indexOf(taal);
    return column < 0 ? QString() : byLanguage[column].toString();
}

const ShippedTexts& shippedTextsOfCode(const QString& code)
{
    return catalogue().code(code);
}

QString shippedText(QChar taal, const QString& code)
{
    return shippedTextsOfCode(UT(code)).in(taal);
}

QString shippedTranslation(QChar taal, const QString& dutch)
{
    if (taal == u'N') {
        if (notesAsked)
            noteAsked(captionKey(dutch));
        return dutch; // So a Dutch site starts without reading the catalogue.
    }
    const QString key = captionKey(dutch);
    if (notesAsked)
        noteAsked(key);
    const QString text = catalogue().dutch(key).in(taal);
    return dutch.contains('&') || !text.contains(u'&') ? text : withoutAccessKeys(text);
}

QString shippedRowName(QChar taal, const QString& name)
{
    // A site's own name is not noted as a text of the program's that was asked for.
    return starterCells().contains(name) ? catalogue().dutch(captionKey(name)).in(taal) : QString();
}

bool isSystemText(const QString& code)
{
    return shippedTextsOfCode(UT(code)).isSystem;
}

QStringList rewordableCodes()
{
    QStringList codes;
    for (const auto& [code, texts] : catalogue().codes().asKeyValueRange()) {
        if (!texts.isSystem)
            codes << code.toString();
    }
    return codes;
}

QStringList takeUntranslated()
{
    notesAsked = true;
    QStringList keys = std::exchange(asked, {}).values();
    keys.removeIf(std::not_fn(lacksFrench));
    keys.sort();
    return keys;
}

void readShippedTextsAhead()
{
    // The names of the rows that a new dossier gets are read beside them: a site that does not speak Dutch asks for
    // them as it shows its first name, which is before its first caption.
    const std::shared_future<void> names = onThreadOfItsOwn([] { starterCells(); });
    catalogue();
    names.wait();
}

void noteAskedCode(const QString& code)
{
    if (notesAsked)
        noteAsked('$' + UT(code));
}

} // namespace quendral
