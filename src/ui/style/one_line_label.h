#pragma once

#include <QLabel>

#include <optional>

namespace quendral {

/// A label of plain text on its own lines, that wraps nothing. QLabel lays such a text out three times for its sizes
/// (as it would lay out a wrapping text for three widths), and again after every change of its place; this one lays it
/// out once for each text and font that it shows.
class OneLineLabel final : public QLabel {
public:
    explicit OneLineLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    /// What the size follows, with the size measured for it.
    struct Measured {
        QString text;
        QFont font;
        QMargins margins;
        QSize least;
        int dpi = 0;
        QSize size;

        bool sameAs(const Measured& other) const
        {
            return text == other.text && font == other.font && margins == other.margins && least == other.least &&
                   dpi == other.dpi;
        }
    };

    /// Where the label is set to show anything but such a text, QLabel measures it.
    bool isOneLineText() const;

    mutable std::optional<Measured> m_measured;
};

} // namespace quendral
