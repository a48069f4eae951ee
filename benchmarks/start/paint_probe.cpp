// Preloaded into a Qt program, this ends it as soon as its main window has been painted.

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

void install()
{
    qApp->installEventFilter(new PaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
