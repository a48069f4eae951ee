#include "app/presence/single_instance.h"

#include "lib/appl/appl.h"
#include "platform/base/log.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace quendral {

SingleInstance::SingleInstance(QString caption)
{
    // A digest fits in a file name and in a socket's address, whatever the firm is called.
    const QByteArray key = (appl.tempdir + caption.remove(u' ')).toUtf8();
    m_name = "quendral-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    guarded([this] {
        m_lock = HeldFile::tryHold(appl.tempdir + m_name + ".lock", HeldFile::Mode::Exclusive);
        m_isFirst = m_lock != nullptr;
    });
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::whenAsked(std::function<void()> comeForward)
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this, comeForward] {
        delete m_server->nextPendingConnection();
        comeForward();
    });
    if (!m_server->listen(m_name))
        logError(m_server->errorString());
}

void SingleInstance::displayinstance() const
{
    constexpr int patience = 1000;
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_name);
    socket.waitForConnected(patience);
}

} // namespace quendral
