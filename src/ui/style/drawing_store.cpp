#include "ui/style/drawing_store.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace quendral {
namespace {

constexpr quint32 storeMark = 0x51445257;
constexpr quint32 storeFormat = 1;
constexpr quint32 choicesMark = 0x51434857;
constexpr quint32 choicesFormat = 1;
/// More than the start ever reads ahead; a store past it is begun anew.
constexpr qint32 mostEntries = 4096;
constexpr int largestSide = 1024;
constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

QString keyOf(const QString& drawing, const QSize& size)
{
    return QString("%1 %2x%3").arg(drawing).arg(size.width()).arg(size.height());
}

/// The size and time of change of a drawing's file, or nothing when it is gone.
std::optional<std::pair<qint64, qint64>> stampOf(const QString& drawing)
{
    const QFileInfo file(drawing);
    if (!file.isFile())
        return std::nullopt;
    return std::pair(file.size(), file.lastModified().toMSecsSinceEpoch());
}

} // namespace

DrawingStore::DrawingStore(QString file) : m_file(std::move(file)) {}

DrawingStore& DrawingStore::ofUser()
{
    static DrawingStore store([] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        return folder.isEmpty() ? QString() : folder + "/quendral/theme-drawings";
    }());
    return store;
}

std::optional<QImage> DrawingStore::find(const QString& drawing, const QSize& size)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    const auto found = m_entries.constFind(keyOf(drawing, size));
    if (found == m_entries.cend() || stampOf(drawing) != std::pair(found->fileSize, found->changed))
        return std::nullopt;
    return found->picture;
}

void DrawingStore::add(const QString& drawing, const QSize& size, const QImage& picture)
{
    const std::optional stamp = stampOf(drawing);
    if (!stamp || picture.isNull() || picture.width() > largestSide || picture.height() > largestSide)
        return;
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    if (m_entries.size() >= mostEntries)
        return;
    m_entries.insert(keyOf(drawing, size), {stamp->first, stamp->second, picture.convertToFormat(pictureFormat)});
    m_added = true;
}

std::optional<QString> DrawingStore::findChoice(const QString& key, const QString& folders)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    const auto found = m_choices.constFind(key);
    if (found == m_choices.cend() || found->folders != folders)
        return std::nullopt;
    const auto among = m_folders.find(found->folders);
    if (among == m_folders.end() || !holdSame(*among))
        return std::nullopt;
    return found->choice;
}

void DrawingStore::addChoice(const QString& key, const QString& folders, const QString& choice)
{
    const std::lock_guard lock(m_mutex);
    if (!m_loaded)
        load();
    if (m_choices.size() >= mostEntries)
        return;
    if (auto known = m_folders.find(folders); known == m_folders.end() || !holdSame(*known)) {
        // What was chosen among them before they changed no longer holds.
        m_choices.removeIf([&](const auto& made) { return made.value().folders == folders; });
        Folders now{.paths = folders.split(u'\n', Qt::SkipEmptyParts), .changed = {}, .holdSame = true};
        for (const QString& folder : std::as_const(now.paths)) {
            const QFileInfo info(folder);
            now.changed << (info.isDir() ? info.lastModified().toMSecsSinceEpoch() : -1);
        }
        m_folders.insert(folders, std::move(now));
    }
    m_choices.insert(key, {folders, choice});
    m_choiceAdded = true;
}

/// With the mutex held.
bool DrawingStore::holdSame(Folders& folders)
{
    if (!folders.holdSame) {
        folders.holdSame = true;
        for (qsizetype at = 0; at < folders.paths.size() && *folders.holdSame; ++at) {
            const QFileInfo info(folders.paths[at]);
            folders.holdSame = (info.isDir() ? info.lastModified().toMSecsSinceEpoch() : -1) == folders.changed[at];
        }
    }
    return *folders.holdSame;
}

void DrawingStore::save()
{
    const std::lock_guard lock(m_mutex);
    saveChoices();
    if (!m_added || m_file.isEmpty())
        return;
    m_added = false;
    QDir().mkpath(QFileInfo(m_file).path());
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << storeMark << storeFormat << QString(qVersion()) << qint32(m_entries.size());
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        const QImage& picture = entry->picture;
        out << entry.key() << entry->fileSize << entry->changed << qint32(picture.width()) << qint32(picture.height())
            << QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    }
    if (out.status() == QDataStream::Ok)
        file.commit();
}

/// With the mutex held.
void DrawingStore::saveChoices()
{
    if (!m_choiceAdded || m_file.isEmpty())
        return;
    m_choiceAdded = false;
    QDir().mkpath(QFileInfo(m_file).path());
    QSaveFile file(m_file + "-choices");
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << choicesMark << choicesFormat << qint32(m_folders.size());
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
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 mark = 0, format = 0;
    qint32 count = 0;
    in >> mark >> format >> count;
    if (in.status() != QDataStream::Ok || mark != choicesMark || format != choicesFormat || count < 0 ||
        count > mostEntries)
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

/// With the mutex held. A store that is missing, damaged or of another version of Qt holds nothing.
void DrawingStore::load()
{
    m_loaded = true;
    if (m_file.isEmpty())
        return;
    loadChoices();
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 mark = 0, format = 0;
    QString qt;
    qint32 count = 0;
    in >> mark >> format >> qt >> count;
    if (in.status() != QDataStream::Ok || mark != storeMark || format != storeFormat || qt != qVersion() || count < 0 ||
        count > mostEntries)
        return;
    QHash<QString, Entry> entries;
    for (qint32 each = 0; each < count; ++each) {
        QString key;
        Entry entry;
        qint32 width = 0, height = 0;
        QByteArray bits;
        in >> key >> entry.fileSize >> entry.changed >> width >> height >> bits;
        if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > largestSide || height > largestSide)
            return;
        entry.picture = QImage(width, height, pictureFormat);
        if (bits.size() != entry.picture.sizeInBytes())
            return;
        std::memcpy(entry.picture.bits(), bits.constData(), bits.size());
        entries.insert(key, std::move(entry));
    }
    m_entries = std::move(entries);
}

} // namespace quendral
