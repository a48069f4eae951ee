#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

namespace quendral {

/// What a picture that a worker paints is painted on.
struct PaintedGround {
    QColor colour = Qt::transparent;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    /// The dots per inch that the paint's fonts are sized for, as on the screen where it is shown; 0 for the picture's
    /// own.
    int dpi = 0;
};

/// A widget's picture, made on a worker thread that all such widgets share. Qt loads a font and renders its glyphs
/// anew on each thread that paints with it: a widget whose painting costs mostly that leaves it to the worker, which
/// loads each font once for all of them, and the main thread only puts the picture on screen. The widget asks for its
/// picture as soon as what it shows changes, and takes it when it is painted.
class PaintedAside {
public:
    /// Paints the picture, on the worker: it holds copies of all that it paints, and touches no application state.
    using Paint = std::function<void(QPainter&)>;
    /// The part of the paint's plane that the picture shows, worked out on the worker where it depends on the fonts
    /// that the paint uses. The picture's `offset()` is its top left.
    using Area = std::function<QRect()>;

    using Ground = PaintedGround;

    PaintedAside();
    /// A picture that the worker is making for it is thrown away once made.
    ~PaintedAside();
    PaintedAside(const PaintedAside&) = delete;
    PaintedAside& operator=(const PaintedAside&) = delete;

    /// Asks for a picture of `size` at the device pixel ratio `ratio` on `ground`, in place of the one asked before: of
    /// the pictures asked while the worker is busy, it makes only the last. False where no worker makes it, such as
    /// once the event loop has ended.
    bool ask(QSize size, qreal ratio, Paint paint, const Ground& ground = {});
    /// Asks for a picture of what `paint` paints in `area`.
    bool ask(Area area, qreal ratio, Paint paint, const Ground& ground = {});
    /// The picture last asked for, once it is made: waits for it where it is not made yet. Null where none was asked,
    /// or the worker stopped before it made it.
    const QImage* picture();
    /// The picture last asked for where it is made by now; null where it is not, without waiting.
    const QImage* pictureIfMade();

private:
    struct Slot;
    class Worker;
    struct Users;

    std::shared_ptr<Users> m_users;
    std::shared_ptr<Slot> m_slot;
};

} // namespace quendral
