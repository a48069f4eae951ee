#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>

namespace quendral {

/// The pictures that the theme's drawings gave at the start before, kept in the user's cache folder: reading a drawing
/// costs the start far more than taking its picture from a file. A picture is taken only while its drawing has the
/// size and time of change that it had, and while the same version of Qt draws it. The store also keeps pictures that
/// Qt makes of its own, under names of their own, while the same version of Qt runs. Any thread may use a store.
///
/// Each install of the program has a store of its own, so that a start reads only pictures that it can use: its
/// drawings lie in its own folder. Pictures whose drawings changed or went are dropped as the store is written, and so
/// are the stores of installs whose folder is gone.
class DrawingStore {
public:
    /// The store in `folder` of the install whose shipped files are in the folder `install`.
    DrawingStore(const QString& folder, QString install);

    /// The store that the start uses.
    static DrawingStore& ofUser();

    /// The file that holds the pictures; the choices are in the file of that name with "-choices".
    const QString& file() const { return m_file; }

    /// The picture that `drawing` gave at `size`, if its file has not changed since.
    std::optional<QImage> find(const QString& drawing, const QSize& size);
    void add(const QString& drawing, const QSize& size, const QImage& picture);
    /// The pictures kept under `name`, which Qt made of its own, in the order that they were added in.
    std::optional<QList<QImage>> findOfQt(const QString& name);
    /// Keeps pictures that Qt makes of its own, from no file of ours, under `name`: the store holds them while the same
    /// version of Qt runs. None that is empty or too large is kept.
    void addOfQt(const QString& name, const QList<QImage>& pictures);
    /// What was chosen for `key` among the files of `folders`, one a line, while none of them has changed since: a
    /// folder's time of change follows the files that come and go in it. The choices are kept in a file of their own
    /// beside the pictures.
    std::optional<QString> findChoice(const QString& key, const QString& folders);
    void addChoice(const QString& key, const QString& folders, const QString& choice);
    /// Writes the store when something was added. One that cannot be written only costs the next start its gain.
    void save();
    /// The same on a worker, for a thread that must not wait for the writing: the program waits for it as it ends
    /// (finishBackgroundWork()). What is added before the worker begins is written with it.
    void saveAside();

private:
    struct Entry {
        qint64 fileSize = 0;
        qint64 changed = 0;
        QImage picture;
        /// Found or drawn in this run: kept first when the store is full.
        bool used = false;
    };

    /// Folders that choices were made among, as they were then.
    struct Folders {
        QStringList paths;
        QList<qint64> changed;
        /// Whether they still are, once looked at in this run.
        std::optional<bool> holdSame;
    };
    struct Choice {
        QString folders; ///< their key
        QString choice;
        bool used = false; ///< found or made in this run
    };

    void load();
    void loadChoices();
    void saveChoices();
    bool holdSame(Folders& folders);
    void dropStale();
    void makeRoomForChoice();

    const QString m_install;
    const QString m_file;
    std::mutex m_mutex;
    bool m_loaded = false;
    /// Pictures were added or dropped since the store was read.
    bool m_changed = false;
    /// The stores of installs that are gone were looked for, which a run does once.
    bool m_swept = false;
    QHash<QString, Entry> m_entries;
    /// Qt's own pictures, by their name.
    QHash<QString, QList<QImage>> m_ofQt;
    QHash<QString, Folders> m_folders;
    QHash<QString, Choice> m_choices;
    bool m_choiceAdded = false;
    /// A worker is to write the store and has not begun.
    std::atomic<bool> m_saveAsked = false;
};

} // namespace quendral
