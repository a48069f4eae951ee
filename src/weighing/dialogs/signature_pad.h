#pragma once

#include "platform/base/clock.h"
#include "ui/form/tmqform.h"

#include <QPainterPath>
#include <QWidget>

namespace quendral {

/// A display of 320 by 240, drawn enlarged, that takes ink from a mouse, a pen or a finger. Above the ink's window it
/// has a spot to start over and a spot to save.
class tmqsignpad final : public QWidget {
public:
    static constexpr int zoom = 2;
    static constexpr QRect inkWindow{3, 35, 309, 200}, restartSpot{30, 20, 80, 33}, saveSpot{250, 20, 20, 33};

    tmqsignpad();

    /// Wipes the ink. Without a background the spots get plain marks.
    void start(const QImage& background);
    /// The ink alone, zoomed to the centre of a picture of the window's size.
    QImage signature() const;

    std::function<void()> onRestart, onSave;

private:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintPlainBackground(QPainter& painter) const;

    QImage m_background;
    QPainterPath m_ink;
    QPolygonF m_stroke; ///< while the pen is down
};

/// "quendral_signpad".
class SignatureForm final : public tmqform {
public:
    SignatureForm();

private:
    Layout layout() override;
    bool initvar() override;
    void start();
    void saveSoon();
    void save();

    tmqsignpad* m_pad = nullptr;
    bool issaving = false;
    Timer timerBewaren{[this] { perform([this] { save(); }); }};
};

} // namespace quendral
