#include "lib/translation/shipped_texts.h"

#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cstring>
#include <functional>
#include <optional>
#include <ranges>
#include <sys/stat.h>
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

/// A file that the texts are read from, by its size and its time of change in nanoseconds.
struct Stamp {
    QString path;
    qint64 size = -1;
    qint64 changed = -1;

    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Stamp{path, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

/// The files of texts, then those of each folder of rows, in the order that they are read. Each start lists them: a
/// file that was added, taken away or renamed is seen by its name.
std::vector<QStringList> filesOf(const ShippedTextFolders& folders)
{
    std::vector<QStringList> files{filesIn(folders.translations, "*.tsv")};
    for (const QString& folder : withSubfolders(folders.starter))
        files.push_back(filesIn(folder, "*.tsv"));
    return files;
}

std::vector<Stamp> stampsOf(const std::vector<QStringList>& files)
{
    std::vector<Stamp> stamps;
    for (const QStringList& inFolder : files) {
        for (const QString& path : inFolder)
            stamps.push_back(stampOf(path).value_or(Stamp{path}));
    }
    return stamps;
}

constexpr quint32 storeMark = 0x51535458;
constexpr quint32 storeFormat = 1;

/// Where a text begins in the store's text, and its length, both in UTF-16 units.
struct Place {
    qint32 at = 0;
    qint32 size = 0;
};

/// A code's or a Dutch text's entry in the store: its key, its texts, and whether it is the system's own.
struct StoredTexts {
    Place key;
    std::array<Place, languages.size()> byLanguage;
    qint32 isSystem = 0;
};

/// The store's text and its entries, as they are written; views of the text are had through `view`.
struct StoreContent {
    QByteArray text;
    QByteArray codes;
    QByteArray dutch;
    QByteArray cells;

    qsizetype units() const { return text.size() / qsizetype(sizeof(QChar)); }

    bool holds(Place place) const
    {
        return place.at >= 0 && place.size >= 0 && qint64(place.at) + place.size <= units();
    }

    /// A text that a language lacks is empty, as the files leave it.
    QStringView view(Place place) const
    {
        return place.size == 0 ? QStringView()
                               : QStringView(reinterpret_cast<const QChar*>(text.constData()) + place.at, place.size);
    }
};

/// The entries are kept as this machine lays them out: the store is the user's, read by the install that wrote it.
template <typename Entry>
std::optional<std::vector<Entry>> entriesOf(const QByteArray& bytes)
{
    if (bytes.size() % qsizetype(sizeof(Entry)) != 0)
        return std::nullopt;
    std::vector<Entry> entries(bytes.size() / sizeof(Entry));
    std::memcpy(entries.data(), bytes.constData(), bytes.size());
    return entries;
}

template <typename Entry>
void append(QByteArray& bytes, const Entry& entry)
{
    bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
}

/// The store's content, where it was written from the files as `stamps` has them now; nothing for another store or a
/// damaged one.
std::optional<StoreContent> readStore(const QString& store, const std::vector<Stamp>& stamps)
{
    QFile file(store);
    QDataStream in;
    if (!openStoreToRead(file, in, storeMark, storeFormat))
        return std::nullopt;
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count != std::ssize(stamps))
        return std::nullopt;
    for (const Stamp& now : stamps) {
        Stamp was;
        in >> was.path >> was.size >> was.changed;
        if (in.status() != QDataStream::Ok || was != now)
            return std::nullopt;
    }
    StoreContent content;
    in >> content.text >> content.codes >> content.dutch >> content.cells;
    if (in.status() != QDataStream::Ok || !in.atEnd() || content.text.size() % 2 != 0)
        return std::nullopt;
    return content;
}

void writeStore(const QString& store, const std::vector<Stamp>& stamps, const StoreContent& content)
{
    // A store of files that are gone, or that changed while they were read, would serve them for good.
    if (std::ranges::any_of(stamps,
                            [](const Stamp& stamp) { return stamp.changed < 0 || stampOf(stamp.path) != stamp; }))
        return;
    QSaveFile file(store);
    QDataStream out;
    if (!openStoreToWrite(file, out, storeMark, storeFormat))
        return;
    out << qint32(stamps.size());
    for (const Stamp& stamp : stamps)
        out << stamp.path << stamp.size << stamp.changed;
    out << content.text << content.codes << content.dutch << content.cells;
    // A store that cannot be written only costs the next start the reading of the files.
    if (out.status() == QDataStream::Ok)
        file.commit();
}

/// The store of the user's that serves the texts of this install.
QString storeOfUser(const ShippedTextFolders& folders)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QByteArray digest =
        QCryptographicHash::hash((folders.translations + u'\n' + folders.starter).toUtf8(), QCryptographicHash::Sha256)
            .toHex();
    return cache + "/quendral/shipped-texts-" + QLatin1StringView(digest.first(16));
}

} // namespace

/// The texts of all files, read once as views of each file's text or of the store's. Only a column that the files
/// escape, and a key that differs from its column, are copied.
struct ShippedCatalogue::Read {
    std::vector<QString> held;
    QByteArray stored;
    QHash<QStringView, ShippedTexts> codes;
    QHash<QStringView, ShippedTexts> dutch;
    QSet<QStringView> cells;
    bool isFromStore = false;

    QStringView hold(QString text)
    {
        held.push_back(std::move(text));
        return held.back();
    }

    /// A column as the files write it, where "\n" stands for a new line.
    QStringView unescaped(const Line& line, qsizetype column)
    {
        const QStringView text = line.columns[column];
        return line.hasBackslash(column) ? hold(text.toString().replace(QStringLiteral("\\n"), QStringLiteral("\n")))
                                         : text;
    }

    ShippedTexts& codeTexts(const Line& line)
    {
        return codes[hold(upperCase(withoutSpaces(unescaped(line, 0).sliced(1)).toString()))];
    }

    ShippedTexts& dutchTexts(const Line& line)
    {
        QStringView key = withoutSpaces(unescaped(line, 0));
        if (key.contains(u'&'))
            key = hold(key.toString().remove(u'&'));
        return key.startsWith(u'$') ? codes[key.sliced(1)] : dutch[key];
    }

    void readTexts(const QString& path, bool isSystem)
    {
        const QStringView content = hold(readTextFile(path).remove(u'\r'));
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

    /// The cells of the rows that a new dossier gets, below their lines of field names.
    void readCells(const QString& path)
    {
        bool isHeading = true;
        for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
            if (line.startsWith('#') || std::exchange(isHeading, false))
                continue;
            for (const QString& cell : line.split('\t')) {
                if (const QString trimmed = cell.trimmed(); !cells.contains(trimmed))
                    cells.insert(hold(trimmed));
            }
        }
    }

    void readFiles(const std::vector<QStringList>& files)
    {
        codes.reserve(1 << 10);
        dutch.reserve(1 << 13);
        for (const QString& path : files.front())
            readTexts(path, path.endsWith(u"/system_texts.tsv"));
        for (const QStringList& inFolder : files | std::views::drop(1)) {
            for (const QString& path : inFolder)
                readCells(path);
        }
    }

    bool take(const StoreContent& content)
    {
        const auto storedCodes = entriesOf<StoredTexts>(content.codes);
        const auto storedDutch = entriesOf<StoredTexts>(content.dutch);
        const auto storedCells = entriesOf<Place>(content.cells);
        if (!storedCodes || !storedDutch || !storedCells)
            return false;
        const auto takeAll = [&](const std::vector<StoredTexts>& entries, QHash<QStringView, ShippedTexts>& into) {
            into.reserve(entries.size());
            for (const StoredTexts& entry : entries) {
                if (!content.holds(entry.key) || (entry.isSystem != 0 && entry.isSystem != 1) ||
                    !std::ranges::all_of(entry.byLanguage, std::bind_front(&StoreContent::holds, &content)))
                    return false;
                ShippedTexts& texts = into[content.view(entry.key)];
                for (std::size_t i = 0; i < entry.byLanguage.size(); ++i)
                    texts.byLanguage[i] = content.view(entry.byLanguage[i]);
                texts.isSystem = entry.isSystem == 1;
            }
            return true;
        };
        if (!takeAll(*storedCodes, codes) || !takeAll(*storedDutch, dutch) ||
            !std::ranges::all_of(*storedCells, std::bind_front(&StoreContent::holds, &content)))
            return false;
        cells.reserve(storedCells->size());
        for (const Place place : *storedCells)
            cells.insert(content.view(place));
        stored = content.text;
        return true;
    }

    StoreContent content() const
    {
        StoreContent written;
        QString text;
        const auto place = [&](QStringView view) {
            if (view.isEmpty())
                return Place{};
            const Place placed{qint32(text.size()), qint32(view.size())};
            text.append(view);
            return placed;
        };
        const auto putAll = [&](const QHash<QStringView, ShippedTexts>& from, QByteArray& into) {
            for (const auto& [key, texts] : from.asKeyValueRange()) {
                StoredTexts entry{.key = place(key), .isSystem = texts.isSystem};
                // A Dutch text is mostly its own key.
                for (std::size_t i = 0; i < entry.byLanguage.size(); ++i)
                    entry.byLanguage[i] = texts.byLanguage[i] == key ? entry.key : place(texts.byLanguage[i]);
                append(into, entry);
            }
        };
        putAll(codes, written.codes);
        putAll(dutch, written.dutch);
        for (const QStringView cell : cells)
            append(written.cells, place(cell));
        written.text =
            QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
        return written;
    }
};

ShippedCatalogue::ShippedCatalogue(const ShippedTextFolders& folders, const QString& store)
    : m_read(std::make_unique<Read>())
{
    const auto files = filesOf(folders);
    const std::vector<Stamp> stamps = stampsOf(files);
    if (!store.isEmpty()) {
        if (const std::optional content = readStore(store, stamps); content && m_read->take(*content)) {
            m_read->isFromStore = true;
            return;
        }
        // What a damaged store held in part is not mixed with what the files say.
        m_read = std::make_unique<Read>();
    }
    m_read->readFiles(files);
    if (!store.isEmpty())
        writeStore(store, stamps, m_read->content());
}

ShippedCatalogue::~ShippedCatalogue() = default;

const ShippedTexts& ShippedCatalogue::code(QStringView code) const
{
    return found(m_read->codes, code);
}

const ShippedTexts& ShippedCatalogue::dutch(QStringView key) const
{
    return key.startsWith(u'$') ? code(key.sliced(1)) : found(m_read->dutch, key);
}

bool ShippedCatalogue::isStarterCell(QStringView cell) const
{
    return m_read->cells.contains(cell);
}

const QHash<QStringView, ShippedTexts>& ShippedCatalogue::codes() const
{
    return m_read->codes;
}

bool ShippedCatalogue::isFromStore() const
{
    return m_read->isFromStore;
}

const ShippedTexts& ShippedCatalogue::found(const QHash<QStringView, ShippedTexts>& texts, QStringView key)
{
    static const ShippedTexts none;
    const auto at = texts.constFind(key);
    return at == texts.cend() ? none : *at;
}

namespace {

const ShippedCatalogue& catalogue()
{
    static const ShippedCatalogue texts = [] {
        const ShippedTextFolders folders{shippedData("translations"), shippedData("starter")};
        return ShippedCatalogue(folders, storeOfUser(folders));
    }();
    return texts;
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
    return catalogue().isStarterCell(name) ? catalogue().dutch(captionKey(name)).in(taal) : QString();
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
    catalogue();
}

void noteAskedCode(const QString& code)
{
    if (notesAsked)
        noteAsked('$' + UT(code));
}

} // namespace quendral
