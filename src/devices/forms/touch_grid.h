#pragma once

#include <QWidget>

#include <functional>

class QGridLayout;

namespace quendral {

/// A key for a finger. A tag that begins with a backslash is a command; any other is what the key stands for.
struct TouchKey {
    QString caption;
    QString tag;
    QString picture{};
};

/// Rows of equally large keys, named `btKey1` and on by their place.
class TouchGrid : public QWidget {
public:
    TouchGrid(QSize keySize, int spacing, const QFont& keyFont, std::function<void(const QString& tag)> pressed);

    /// Replaces the keys, row by row. One without a tag leaves a gap.
    void setKeys(const QList<TouchKey>& keys, int columns);

private:
    QWidget* makeKey(const TouchKey& key);

    QSize m_keySize;
    QFont m_keyFont;
    std::function<void(const QString&)> m_pressed;
    QGridLayout* m_grid;
};

} // namespace quendral
