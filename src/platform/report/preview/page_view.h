#pragma once

#include "platform/report/pages/document.h"
#include "platform/report/pages/page_painter.h"

#include <QAbstractScrollArea>

namespace quendral {

/// A document's pages below one another. Only those in sight are read.
class PageView : public QAbstractScrollArea {
public:
    enum class Fit { None, Width, Page };

    explicit PageView(const ReportDocument& document);

    const ReportDocument& document() const { return m_document; }
    /// From 0.
    int currentPage() const { return m_current; }
    void goToPage(int index);

    /// 1 is the paper's true size.
    double zoom() const { return m_scale / trueScale(); }
    void zoomBy(double factor);
    /// Holds while the window is resized.
    void fit(Fit fit);

    /// Called when the page or the zoom has changed.
    std::function<void()> changed = [] {};

private:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int, int) override;

    double trueScale() const { return logicalDpiX() / 25.4; }
    void setScale(double scale);
    int pageAt(double millimetres) const;

    ReportDocument m_document;
    PagePainter m_painter;
    std::vector<double> m_tops; ///< Of the gap above each page, and of the one below the last, in millimetres.
    double m_widest = 1;
    double m_scale; ///< Pixels per millimetre.
    /// A page opens as wide as the window, so that the start of its lines shows.
    Fit m_fit = Fit::Width;
    int m_current = 0;
};

} // namespace quendral
