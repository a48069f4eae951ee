#pragma once

#include "platform/report/designer/design.h"

#include <QWidget>

namespace quendral {

/// The bands of a design below one another, each under a bar with its name, to be worked on with mouse and keys.
class DesignCanvas : public QWidget {
public:
    explicit DesignCanvas(ReportDesign& design);

    /// Shows the design as it is now.
    void refresh();
    /// Pixels per millimetre.
    double scale() const { return m_scale; }
    void setScale(double scale);

    /// In pixels.
    QRectF rectOf(int band) const;
    QRectF rectOf(ItemPlace place) const;

    /// Called for a text that is dropped in a band, at a place in millimetres; and for a double click on an item.
    std::function<void(const QString& content, int band, QPointF at)> dropped;
    std::function<void()> opened;

    static constexpr int margin = 14; ///< Pixels at each side.

private:
    /// What the mouse would take hold of.
    struct Grip {
        enum Kind { Frame, Move, Resize, BandHeight, BandBar } kind = Frame;
        ItemPlace place{};
        Qt::Edges edges;
    };

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void paintRuler(QPainter& painter) const;
    void paintBand(QPainter& painter, int band) const;
    void paintItems(QPainter& painter, int band) const;
    void paintSelection(QPainter& painter) const;

    /// The small squares of a selected item, with the edges that each moves.
    static std::vector<std::pair<QRectF, Qt::Edges>> handlesOf(const QRectF& item);
    int bandCount() const { return int(m_design.definition().bands.size()); }
    int bandAt(double y) const;
    std::vector<ItemPlace> itemsTouching(const QRectF& area) const;
    Grip gripAt(QPointF at) const;
    void drag(QPointF to);

    static constexpr int rulerHeight = 22, barHeight = 22;

    ReportDesign& m_design;
    double m_scale = 4;
    std::optional<Grip> m_grip;
    QPointF m_pressedAt;
    bool m_isDragging = false;
    QRectF m_frame;
};

} // namespace quendral
