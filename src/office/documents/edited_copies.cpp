#include "office/documents/edited_copies.h"

#include "lib/interaction/errors.h"
#include "office/documents/word_processor.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/io/formats/zip_archive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace quendral {
namespace {

QByteArray fingerprint(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

/// What tells one saved version of a file from the next.
struct Stamp {
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    return {file.size(), file.lastModified().toMSecsSinceEpoch()};
}

/// The main document was changed by another since the copy was made of it.
class ChangedMeanwhile : public Error {
public:
    using Error::Error;
};

/// The copy is being written, or holds no document.
class NotWhole : public Error {
public:
    using Error::Error;
};

/// A copy being edited, and how far it was taken back. Kept beside the copy too, so that what the user saves after
/// the program has closed comes back at its next run.
struct Copy {
    QString copy, main;
    QByteArray base; ///< the main document's fingerprint as this copy last agreed with it
    Stamp taken;     ///< the copy as it was last taken back, or made
    bool refused = false;
};

QString recordOf(const QString& copy)
{
    return QDir(QFileInfo(copy).absolutePath()).filePath(".taken-back");
}

void remember(const Copy& copy)
{
    const QStringList lines{QFileInfo(copy.copy).fileName(),        copy.main,
                            QString::fromLatin1(copy.base.toHex()), QString::number(copy.taken.size),
                            QString::number(copy.taken.modified),   copy.refused ? "refused" : ""};
    replaceFile(recordOf(copy.copy), lines.join('\n').toUtf8());
}

/// The copy that a folder holds, as it was last taken back; none when the folder has no record or another's.
std::optional<Copy> recalled(const QString& folder)
{
    const QString record = QDir(folder).filePath(".taken-back");
    if (!QFileInfo::exists(record))
        return {};
    const QStringList lines = readLines(record);
    if (lines.size() < 5)
        return {};
    return Copy{.copy = QDir(folder).filePath(lines[0]),
                .main = lines[1],
                .base = QByteArray::fromHex(lines[2].toLatin1()),
                .taken = {lines[3].toLongLong(), lines[4].toLongLong()},
                .refused = lines.value(5) == "refused"};
}

/// The copy in the main document's format, moved in in the main document's place. Runs on a worker.
QByteArray converted(WordProcessor& word, const QString& copy, const QString& main, const QByteArray& base)
{
    try {
        const std::vector<ArchiveFile> files = readZip(readFile(copy));
        if (std::ranges::none_of(files, [](const ArchiveFile& file) { return file.path == "content.xml"; }))
            throw NotWhole("Het document kan niet gelezen worden");
    } catch (const NotWhole&) {
        throw;
    } catch (const Error& error) {
        throw NotWhole(error.what());
    }
    QTemporaryDir work;
    if (!work.isValid())
        throw FileError(QDir::tempPath(), work.errorString());
    const QString made = word.convert(copy, QFileInfo(main).suffix().toLower(), work.path());
    const QByteArray content = readFile(made);
    if (fingerprint(readFile(main)) != base)
        throw ChangedMeanwhile(main);
    replaceFile(main, content);
    return content;
}

void sayChangedMeanwhile(const Copy& copy)
{
    reportError(FileError(copy.main, "Het document werd intussen elders gewijzigd en blijft zoals het was. Uw "
                                     "wijzigingen staan in\n" +
                                         QDir::toNativeSeparators(copy.copy)));
}

/// The copies being edited. Lives on the main thread; only the conversion runs on a worker, on copies of the names.
class EditedCopies {
public:
    void watch(const QString& copy, const QString& main, const QByteArray& mainAsCopied)
    {
        if (!m_watcher)
            startWatching();
        m_copies.push_back({.copy = copy, .main = main, .base = fingerprint(mainAsCopied), .taken = stampOf(copy)});
        remember(m_copies.back());
        m_watcher->addPath(QFileInfo(copy).absolutePath());
        m_watcher->addPath(copy);
    }

    void finish()
    {
        if (!m_watcher)
            return;
        m_settle->stop();
        m_closing = true;
        takeBackWhatChanged();
        // A conversion that is under way, and those that it leaves for after it, end before the program does.
        finishBackgroundWork();
        m_watcher.reset();
        m_settle.reset();
        m_copies.clear();
        m_closing = false;
    }

private:
    void startWatching()
    {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        // The word processor may save by writing a new file and putting it in the old one's place, which ends the
        // watch on the file: the folder says so.
        const auto changed = [this](const QString&) {
            for (const Copy& each : m_copies)
                if (QFileInfo::exists(each.copy) && !m_watcher->files().contains(each.copy))
                    m_watcher->addPath(each.copy);
            m_settle->start();
        };
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, changed);
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, changed);
        // The files' own time, not the program's clock: the writing is done by another program.
        m_settle = std::make_unique<QTimer>();
        m_settle->setSingleShot(true);
        m_settle->setInterval(settling);
        QObject::connect(m_settle.get(), &QTimer::timeout, [this] { takeBackWhatChanged(); });
    }

    /// Starts the conversion of the first copy that was saved since it was taken back; the others follow it.
    void takeBackWhatChanged()
    {
        if (m_busy)
            return;
        std::erase_if(m_copies, [](const Copy& each) { return !QFileInfo::exists(each.copy); });
        for (size_t at = 0; at < m_copies.size(); ++at) {
            Copy& each = m_copies[at];
            const Stamp now = stampOf(each.copy);
            if (now == each.taken || each.refused)
                continue;
            m_busy = true;
            if (!m_word)
                m_word = std::make_shared<WordProcessor>();
            auto made = std::make_shared<QByteArray>();
            runInBackground([word = m_word, copy = each.copy, main = each.main, base = each.base,
                             made] { *made = converted(*word, copy, main, base); },
                            [this, copy = each.copy, now, made](std::exception_ptr failure) {
                                m_busy = false;
                                taken(copy, now, *made, failure);
                                takeBackWhatChanged();
                            });
            return;
        }
    }

    void taken(const QString& path, const Stamp& stamp, const QByteArray& made, std::exception_ptr failure)
    {
        const auto found = std::ranges::find(m_copies, path, &Copy::copy);
        if (found == m_copies.end())
            return;
        Copy& copy = *found;
        try {
            try {
                if (failure)
                    std::rethrow_exception(failure);
                copy.base = fingerprint(made);
                copy.taken = stamp;
            } catch (const NotWhole&) {
                // Being written still: the end of the writing is a change of its own. At the close none is to come.
                if (!m_closing)
                    return;
                copy.taken = stamp;
            } catch (const ChangedMeanwhile&) {
                copy.refused = true;
                remember(copy);
                return sayChangedMeanwhile(copy);
            } catch (const Error&) {
                // Told once for this version; the next save tries again.
                copy.taken = stamp;
                remember(copy);
                throw;
            }
            remember(copy);
        } catch (const Error& error) {
            reportError(error);
        }
    }

    static constexpr std::chrono::milliseconds settling{1000};

    std::vector<Copy> m_copies;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::unique_ptr<QTimer> m_settle;
    std::shared_ptr<WordProcessor> m_word;
    bool m_busy = false;
    bool m_closing = false;
};

EditedCopies& editedCopies()
{
    static EditedCopies* copies = nullptr;
    if (!copies) {
        copies = new EditedCopies;
        // Its watcher must go before the application does.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QObject::destroyed, [] { delete std::exchange(copies, nullptr); });
    }
    return *copies;
}

} // namespace

void takeBackEdits(const QString& copy, const QString& mainDocument, const QByteArray& mainAsCopied)
{
    editedCopies().watch(QFileInfo(copy).absoluteFilePath(), QFileInfo(mainDocument).absoluteFilePath(), mainAsCopied);
}

void finishTakingBackEdits()
{
    editedCopies().finish();
}

void emptyEditedCopies(const QString& folder)
{
    std::unique_ptr<WordProcessor> word;
    for (const QFileInfo& each : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::optional<Copy> copy = recalled(each.absoluteFilePath());
        const Stamp now = copy ? stampOf(copy->copy) : Stamp{};
        if (copy && !copy->refused && now.size >= 0 && now != copy->taken) {
            try {
                if (!word)
                    word = std::make_unique<WordProcessor>();
                awaitInBackground([&] { converted(*word, copy->copy, copy->main, copy->base); });
            } catch (const NotWhole&) {
                // Left half written: nothing of it can be taken back.
            } catch (const Error& error) {
                // The copy stays for this run, for the user to see what it holds; the next run removes it.
                copy->taken = now;
                copy->refused = true;
                try {
                    remember(*copy);
                } catch (const Error&) {
                }
                if (dynamic_cast<const ChangedMeanwhile*>(&error))
                    sayChangedMeanwhile(*copy);
                else
                    reportError(error);
                continue;
            }
        }
        QDir(each.absoluteFilePath()).removeRecursively();
    }
}

} // namespace quendral
