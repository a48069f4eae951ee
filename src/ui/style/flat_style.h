#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include <array>

namespace quendral {

class DrawingStore;

/// The greys of the application.
namespace colours {
inline constexpr QColor surface{0xff, 0xff, 0xff};
inline constexpr QColor window{0xf5, 0xf7, 0xf9};
inline constexpr QColor readOnly{0xed, 0xf0, 0xf3};
inline constexpr QColor rule{0xd8, 0xdd, 0xe3};
inline constexpr QColor outline{0xb4, 0xbd, 0xc7};
inline constexpr QColor faint{0x98, 0xa2, 0xad};
} // namespace colours

/// Fusion without its gradients, with more air and a clear mark on what has the focus.
class FlatStyle : public QProxyStyle {
public:
    /// What an input or a button is higher than its text.
    static constexpr int verticalPadding = 9;

    /// With a store, the style's standard icons of windows and toolbars are made of the pictures that it keeps, and
    /// those that it lacks are kept there once Qt has read them.
    explicit FlatStyle(DrawingStore* store = nullptr) : QProxyStyle("Fusion"), m_store(store) {}

    /// Whether `store` keeps the pictures of all these standard icons, for the text's direction: the style then makes
    /// them without reading a picture through Qt. Any thread may ask.
    static bool keepsPicturesOf(DrawingStore& store, const QList<StandardPixmap>& icons, bool rightToLeft);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    int keptMetric(PixelMetric metric, const QWidget* widget) const;

    DrawingStore* m_store;

    /// The icons of the extension and title bar buttons, by their direction.
    mutable QHash<std::pair<int, bool>, QIcon> m_keptIcons;
    /// The sizes of a line edit's icons, with the resolution of the main screen that they were worked out for.
    struct KeptMetric {
        int dpi = -1;
        int value = 0;
    };
    mutable std::array<KeptMetric, 3> m_keptMetrics;
};

} // namespace quendral
