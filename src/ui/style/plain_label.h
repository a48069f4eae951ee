#pragma once

#include <QLabel>

#include <optional>

namespace quendral {

/// A label of plain text, with the sizes of a QLabel of the same text. QLabel lays a text out as often as three to five
/// times for its sizes, again after every change of its place, and once more each time a layout asks how tall it is
/// at a width; this one lays a text out once for each font and width, and asks no width twice.
class PlainLabel final : public QLabel {
public:
    explicit PlainLabel(const QString& text = {}, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    /// What the sizes follow, with the sizes measured for it.
    struct Measured {
        QString text;
        QFont font;
        int flags = 0;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        QSize least;
        QSize most;
        int dpi = 0;
        QSize size;
        QSize smallest;

        bool sameAs(const Measured& other) const
        {
            return text == other.text && font == other.font && flags == other.flags && margins == other.margins &&
                   margin == other.margin && indent == other.indent && least == other.least && most == other.most &&
                   dpi == other.dpi;
        }
    };

    /// Where the label is set to show anything but plain text, or shows an access key or a frame, QLabel measures it.
    bool isPlainText() const;
    /// What the sizes follow now.
    Measured now() const;
    /// The size of the text within `width` (less than 0: the width that QLabel would choose), as QLabel has it.
    QSize sizeFor(const Measured& with, int width) const;
    const Measured& measured() const;

    mutable std::optional<Measured> m_measured;
};

} // namespace quendral
