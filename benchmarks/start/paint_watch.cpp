// The paint probe's watch, which its preloaded part (probe_hook.cpp) installs as the program makes its application.
// It ends the program as soon as its main window has been painted.

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

class PaintProbe final : public QObject {
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            constexpr int painted = PAINTED_EXIT_CODE;
            QTimer::singleShot(0, [] { std::_Exit(painted); });
        }
        return false;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void installWatch()
{
    qApp->installEventFilter(new PaintProbe(qApp));
}
