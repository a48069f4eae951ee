#pragma once

#include <QEvent>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

#include <set>

namespace quendral {

/// Counts the paints of a widget.
class Paints final : public QObject {
public:
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }

    int count = 0;
};

/// Paints nothing, and notes the fonts of the texts painted on it whole: fonts that differ in anything are loaded
/// apart.
class FontsPainted final : public QPaintDevice {
public:
    using Font = QString;

    explicit FontsPainted(QSize size) : m_size(size) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::set<Font>& fonts() const { return m_engine.fonts; }

    /// A line under, over or through a text is drawn beside its glyphs, and loads no font of its own.
    static Font of(QFont font)
    {
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        return font.key();
    }

private:
    struct Engine final : QPaintEngine {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { fonts.insert(of(item.font())); }
        Type type() const override { return User; }

        std::set<Font> fonts;
    };

    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return devicePixelRatioFScale();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        default: return QPaintDevice::metric(metric);
        }
    }

    QSize m_size;
    mutable Engine m_engine;
};

} // namespace quendral
