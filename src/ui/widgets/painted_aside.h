#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

namespace quendral {

/// A widget's picture, made on a worker thread that all such widgets share. Qt loads a font and renders its glyphs
/// anew on each thread that paints with it: a widget whose painting costs mostly that leaves it to the worker, which
/// loads each font once for all of them, and the main thread only puts the picture on screen. The widget asks for its
/// picture as soon as what it shows changes, and takes it when it is painted.
class PaintedAside {
public:
    /// Paints the picture, on the worker: it holds copies of all that it paints, and touches no application state.
    using Paint = std::function<void(QPainter&)>;

    PaintedAside();
    /// A picture that the worker is making for it is thrown away once made.
    ~PaintedAside();
    PaintedAside(const PaintedAside&) = delete;
    PaintedAside& operator=(const PaintedAside&) = delete;

    /// Asks for a picture of `size` at the device pixel ratio `ratio` on a transparent ground, in place of the one
    /// asked before: of the pictures asked while the worker is busy, it makes only the last. False where no worker
    /// makes it, such as once the event loop has ended.
    bool ask(QSize size, qreal ratio, Paint paint);
    /// The picture last asked for, once it is made: waits for it where it is not made yet. Null where none was asked,
    /// or the worker stopped before it made it.
    const QImage* picture();

private:
    struct Slot;
    class Worker;
    struct Users;

    std::shared_ptr<Users> m_users;
    std::shared_ptr<Slot> m_slot;
};

} // namespace quendral
