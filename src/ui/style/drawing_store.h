#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace quendral {

/// The pictures that the theme's drawings gave at the start before, kept in the user's cache folder: reading a drawing
/// costs the start far more than taking its picture from a file. A picture is taken only while its drawing has the
/// size and time of change that it had, and while the same version of Qt draws it. Any thread may use a store.
class DrawingStore {
public:
    explicit DrawingStore(QString file);

    /// The store that the start uses.
    static DrawingStore& ofUser();

    /// The picture that `drawing` gave at `size`, if its file has not changed since.
    std::optional<QImage> find(const QString& drawing, const QSize& size);
    void add(const QString& drawing, const QSize& size, const QImage& picture);
    /// What was chosen for `key` among the files of `folders`, one a line, while none of them has changed since: a
    /// folder's time of change follows the files that come and go in it. The choices are kept in a file of their own
    /// beside the pictures.
    std::optional<QString> findChoice(const QString& key, const QString& folders);
    void addChoice(const QString& key, const QString& folders, const QString& choice);
    /// Writes the store when something was added. One that cannot be written only costs the next start its gain.
    void save();

private:
    struct Entry {
        qint64 fileSize = 0;
        qint64 changed = 0;
        QImage picture;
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
    };

    void load();
    void loadChoices();
    void saveChoices();
    bool holdSame(Folders& folders);

    const QString m_file;
    std::mutex m_mutex;
    bool m_loaded = false;
    bool m_added = false;
    QHash<QString, Entry> m_entries;
    QHash<QString, Folders> m_folders;
    QHash<QString, Choice> m_choices;
    bool m_choiceAdded = false;
};

} // namespace quendral
