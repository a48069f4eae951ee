#pragma once

#include <QHash>
#include <QImage>
#include <QString>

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
    /// Writes the store when something was added. One that cannot be written only costs the next start its gain.
    void save();

private:
    struct Entry {
        qint64 fileSize = 0;
        qint64 changed = 0;
        QImage picture;
    };

    void load();

    const QString m_file;
    std::mutex m_mutex;
    bool m_loaded = false;
    bool m_added = false;
    QHash<QString, Entry> m_entries;
};

} // namespace quendral
