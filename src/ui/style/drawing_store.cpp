#include "ui/style/drawing_store.h"

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace quendral {
namespace {

constexpr quint32 storeMark = 0x51445257;
/// 2: a store per install, which names its install. 3: with Qt's own pictures after the drawings'.
constexpr quint32 storeFormat = 3;
constexpr quint32 choicesMark = 0x51434857;
constexpr quint32 choicesFormat = 1;
/// More than the start ever reads ahead; a store past it is begun anew, and one that reaches it keeps the pictures of
/// the latest run first.
constexpr qint32 mostEntries = 4096;
/// An install's store is this, followed by 16 hexadecimal digits of its folder's digest.
constexpr QLatin1StringView storeName("theme-drawings-");
constexpr qsizetype digestDigits = 16;
constexpr int largestSide = 1024;
constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

QString keyOf(const QString& drawing, const QSize& size)
{
    return QString("%1 %2x%3").arg(drawing).arg(size.width()).arg(size.height());
}

/// The system's description of the file or folder at `path`, when it is of the `kind` (S_IFREG, S_IFDIR). Its time is
/// read as the system keeps it: a QFileInfo's is a QDateTime in local time, and each conversion to or from local time
/// has the C library look at /etc/localtime again, some hundred times a start for the theme's folders and drawings.
std::optional<struct stat> statusOf(const QString& path, mode_t kind)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || (status.st_mode & S_IFMT) != kind)
        return std::nullopt;
    return status;
}

/// In milliseconds since the epoch, as the store keeps it.
qint64 changedAt(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

/// When the folder at `path` last changed, or -1 when there is none.
qint64 folderChangedAt(const QString& path)
{
    const std::optional<struct stat> folder = statusOf(path, S_IFDIR);
    return folder ? changedAt(*folder) : -1;
}

void writePicture(QDataStream& out, const QImage& picture)
{
    out << qint32(picture.width()) << qint32(picture.height())
        << QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
}

/// Nothing for a picture that is damaged or larger than the store keeps.
std::optional<QImage> readPicture(QDataStream& in)
{
    qint32 width = 0, height = 0;
    QByteArray bits;
    in >> width >> height >> bits;
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > largestSide || height > largestSide)
        return std::nullopt;
    QImage picture(width, height, pictureFormat);
    if (bits.size() != picture.sizeInBytes())
        return std::nullopt;
    std::memcpy(picture.bits(), bits.constData(), bits.size());
    return picture;
}

bool keepable(const QImage& picture)
{
    return !picture.isNull() && picture.width() <= largestSide && picture.height() <= largestSide;
}

/// The size and time of change of a drawing's file, or nothing when it is gone.
std::optional<std::pair<qint64, qint64>> stampOf(const QString& drawing)
{
    const std::optional<struct stat> file = statusOf(drawing, S_IFREG);
    if (!file)
        return std::nullopt;
    return std::pair(qint64(file->st_size), changedAt(*file));
}

QString storeFileOf(const QString& folder, const QString& install)
{
    if (folder.isEmpty())
        return {};
    const QByteArray digest = QCryptographicHash::hash(install.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder + u'/' + storeName + QLatin1StringView(digest.first(digestDigits));
}

/// The install that a store's file names, read from its beginning; nothing for a file of another kind or format.
std::optional<QString> installOf(const QString& store)
{
    QFile file(store);
    QDataStream in;
    if (!openStoreToRead(file, in, storeMark, storeFormat))
        return std::nullopt;
    QString qt, install;
    in >> qt >> install;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return install;
}

/// The other installs' stores in `folder` whose install's folder is gone: none can use them again.
void dropStoresOfInstallsGone(const QString& folder, const QString& own)
{
    const QDir stores(folder);
    const QString pattern = storeName + QString(digestDigits, u'?');
    for (const QString& name : stores.entryList({pattern}, QDir::Files)) {
        const QString store = stores.filePath(name);
        if (store == own)
            continue;
        if (const std::optional install = installOf(store);
            install && !install->isEmpty() && !QFileInfo(*install).isDir()) {
            QFile::remove(store);
            QFile::remove(store + "-choices");
        }
    }
}

} // namespace

DrawingStore::DrawingStore(const QString& folder, QString install)
    : m_install(std::move(install)), m_file(storeFileOf(folder, m_install))
{
}

DrawingStore& DrawingStore::ofUser()
{
    static DrawingStore store(
        [] {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
            return folder.isEmpty() ? QString() : folder + "/quendral";
        }(),
        shippedData(QString()));
    return store;
}

std::optional<QImage> DrawingStore::find(const QString& drawing, const QSize& size)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    const auto found = m_entries.find(keyOf(drawing, size));
    if (found == m_entries.end())
        return std::nullopt;
    if (stampOf(drawing) != std::pair(found->fileSize, found->changed)) {
        m_entries.erase(found);
        m_changed = true;
        return std::nullopt;
    }
    found->used = true;
    return found->picture;
}

void DrawingStore::add(const QString& drawing, const QSize& size, const QImage& picture)
{
    const std::optional stamp = stampOf(drawing);
    if (!stamp || !keepable(picture))
        return;
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    m_entries.insert(keyOf(drawing, size), {stamp->first, stamp->second, picture.convertToFormat(pictureFormat), true});
    m_changed = true;
}

std::optional<QList<QImage>> DrawingStore::findOfQt(const QString& name)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    if (const auto found = m_ofQt.constFind(name); found != m_ofQt.cend())
        return *found;
    return std::nullopt;
}

void DrawingStore::addOfQt(const QString& name, const QList<QImage>& pictures)
{
    if (pictures.isEmpty() || !std::ranges::all_of(pictures, keepable))
        return;
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    if (m_ofQt.size() >= mostEntries && !m_ofQt.contains(name))
        return;
    QList<QImage>& kept = m_ofQt[name];
    kept.clear();
    for (const QImage& picture : pictures)
        kept << picture.convertToFormat(pictureFormat);
    m_changed = true;
}

std::optional<QString> DrawingStore::findChoice(const QString& key, const QString& folders)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    const auto found = m_choices.find(key);
    if (found == m_choices.end() || found->folders != folders)
        return std::nullopt;
    const auto among = m_folders.find(found->folders);
    if (among == m_folders.end() || !holdSame(*among))
        return std::nullopt;
    found->used = true;
    return found->choice;
}

void DrawingStore::addChoice(const QString& key, const QString& folders, const QString& choice)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    if (m_choices.size() >= mostEntries && !m_choices.contains(key))
        makeRoomForChoice();
    if (auto known = m_folders.find(folders); known == m_folders.end() || !holdSame(*known)) {
        // What was chosen among them before they changed no longer holds.
        m_choices.removeIf([&](const auto& made) { return made.value().folders == folders; });
        Folders now{.paths = folders.split(u'\n', Qt::SkipEmptyParts), .changed = {}, .holdSame = true};
        for (const QString& folder : std::as_const(now.paths))
            now.changed << folderChangedAt(folder);
        m_folders.insert(folders, std::move(now));
    }
    m_choices.insert(key, {folders, choice, true});
    m_choiceAdded = true;
}

/// With the mutex held: a store full of choices that this run did not need keeps those it made.
void DrawingStore::makeRoomForChoice()
{
    m_choices.removeIf([](const auto& made) { return !made.value().used; });
    QSet<QString> among;
    for (const Choice& made : std::as_const(m_choices))
        among.insert(made.folders);
    m_folders.removeIf([&](const auto& folders) { return !among.contains(folders.key()); });
}

/// With the mutex held. Pictures of drawings that changed or went are of no use again; of a store that is full, the
/// ones that this run used are kept.
void DrawingStore::dropStale()
{
    m_entries.removeIf([](const auto& entry) {
        const Entry& kept = entry.value();
        if (kept.used)
            return false;
        return stampOf(entry.key().first(entry.key().lastIndexOf(u' '))) != std::pair(kept.fileSize, kept.changed);
    });
    if (m_entries.size() > mostEntries)
        m_entries.removeIf([](const auto& entry) { return !entry.value().used; });
}

/// With the mutex held.
bool DrawingStore::holdSame(Folders& folders)
{
    if (!folders.holdSame) {
        folders.holdSame = true;
        for (qsizetype at = 0; at < folders.paths.size() && *folders.holdSame; ++at)
            folders.holdSame = folderChangedAt(folders.paths[at]) == folders.changed[at];
    }
    return *folders.holdSame;
}

void DrawingStore::save()
{
    const std::lock_guard lock(m_mutex);
    saveChoices();
    if (!m_changed || m_file.isEmpty())
        return;
    m_changed = false;
    dropStale();
    QSaveFile file(m_file);
    QDataStream out;
    if (!openStoreToWrite(file, out, storeMark, storeFormat))
        return;
    // Of a run that drew more than a store holds, the store keeps what it can.
    const qint32 count = qint32(std::min<qsizetype>(m_entries.size(), mostEntries));
    out << QString(qVersion()) << m_install << count;
    auto entry = m_entries.cbegin();
    for (qint32 each = 0; each < count; ++each, ++entry) {
        out << entry.key() << entry->fileSize << entry->changed;
        writePicture(out, entry->picture);
    }
    out << qint32(m_ofQt.size());
    for (auto pictures = m_ofQt.cbegin(); pictures != m_ofQt.cend(); ++pictures) {
        out << pictures.key() << qint32(pictures->size());
        for (const QImage& picture : *pictures)
            writePicture(out, picture);
    }
    if (out.status() == QDataStream::Ok && file.commit() && !m_swept) {
        m_swept = true;
        dropStoresOfInstallsGone(QFileInfo(m_file).path(), m_file);
    }
}

void DrawingStore::saveAside()
{
    if (m_saveAsked.exchange(true))
        return;
    runInBackground(
        [this] {
            m_saveAsked = false;
            save();
        },
        [](std::exception_ptr) {});
}

/// With the mutex held.
void DrawingStore::saveChoices()
{
    if (!m_choiceAdded || m_file.isEmpty())
        return;
    m_choiceAdded = false;
    QSaveFile file(m_file + "-choices");
    QDataStream out;
    if (!openStoreToWrite(file, out, choicesMark, choicesFormat))
        return;
    out << qint32(m_folders.size());
    for (auto folders = m_folders.cbegin(); folders != m_folders.cend(); ++folders)
        out << folders->paths << folders->changed;
    out << qint32(m_choices.size());
    for (auto choice = m_choices.cbegin(); choice != m_choices.cend(); ++choice)
        out << choice.key() << choice->folders << choice->choice;
    if (out.status() == QDataStream::Ok)
        file.commit();
}

/// With the mutex held. Choices that are missing or damaged are made again.
void DrawingStore::loadChoices()
{
    QFile file(m_file + "-choices");
    QDataStream in;
    if (!openStoreToRead(file, in, choicesMark, choicesFormat))
        return;
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostEntries)
        return;
    QHash<QString, Folders> folders;
    for (qint32 each = 0; each < count; ++each) {
        Folders among;
        in >> among.paths >> among.changed;
        if (in.status() != QDataStream::Ok || among.paths.size() != among.changed.size())
            return;
        folders.insert(among.paths.join(u'\n'), std::move(among));
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostEntries)
        return;
    QHash<QString, Choice> choices;
    for (qint32 each = 0; each < count; ++each) {
        QString key;
        Choice choice;
        in >> key >> choice.folders >> choice.choice;
        if (in.status() != QDataStream::Ok || !folders.contains(choice.folders))
            return;
        choices.insert(key, std::move(choice));
    }
    m_folders = std::move(folders);
    m_choices = std::move(choices);
}

/// With the mutex held. A store that is missing, damaged, of another version of Qt or of another install holds
/// nothing.
void DrawingStore::load()
{
    m_loaded = true;
    if (m_file.isEmpty())
        return;
    loadChoices();
    QFile file(m_file);
    QDataStream in;
    if (!openStoreToRead(file, in, storeMark, storeFormat))
        return;
    QString qt, install;
    qint32 count = 0;
    in >> qt >> install >> count;
    // A store is read only by the install that it names.
    if (in.status() != QDataStream::Ok || qt != qVersion() || install != m_install || count < 0 || count > mostEntries)
        return;
    QHash<QString, Entry> entries;
    for (qint32 each = 0; each < count; ++each) {
        QString key;
        Entry entry;
        in >> key >> entry.fileSize >> entry.changed;
        std::optional picture = readPicture(in);
        if (!picture)
            return;
        entry.picture = *std::move(picture);
        entries.insert(key, std::move(entry));
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostEntries)
        return;
    QHash<QString, QList<QImage>> ofQt;
    for (qint32 each = 0; each < count; ++each) {
        QString name;
        qint32 pictures = 0;
        in >> name >> pictures;
        if (in.status() != QDataStream::Ok || pictures <= 0 || pictures > mostEntries)
            return;
        QList<QImage>& kept = ofQt[name];
        for (qint32 one = 0; one < pictures; ++one) {
            std::optional picture = readPicture(in);
            if (!picture)
                return;
            kept << *std::move(picture);
        }
    }
    m_entries = std::move(entries);
    m_ofQt = std::move(ofQt);
}

} // namespace quendral
