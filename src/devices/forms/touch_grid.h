#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class QGridLayout;
class QPixmap;
class QPushButton;

namespace quendral {

/// A key for a finger. A tag that begins with a backslash is a command; any other is what the key stands for.
struct TouchKey {
    QString caption;
    QString tag;
    QString picture{};
    /// Its name, in place of `btKey` and its place.
    QString name{};
    /// Its size of type, in place of the grid's.
    int points = 0;
};

/// Rows of equally large keys, named `btKey1` and on by their place.
class TouchGrid : public QWidget {
public:
    TouchGrid(QSize keySize, int spacing, const QFont& keyFont, std::function<void(const QString& tag)> pressed);

    /// Replaces the keys, row by row. One without a tag leaves a gap of a key's size.
    void setKeys(const QList<TouchKey>& keys, int columns);
    /// Takes the room of so many keys from the start, so that a window that opens without them need not grow.
    void reserve(int columns, int rows);
    /// The key with that tag can be pressed, or is greyed.
    void setKeyEnabled(const QString& tag, bool enabled);

private:
    QWidget* makeGap() const;
    QWidget* makeKey(const TouchKey& key);
    QPushButton* pictureKey(const TouchKey& key, const QPixmap& picture, const QFont& font) const;

    QSize m_keySize;
    QFont m_keyFont;
    std::function<void(const QString&)> m_pressed;
    QGridLayout* m_grid;
    QHash<QString, QPushButton*> m_keys;
};

} // namespace quendral
