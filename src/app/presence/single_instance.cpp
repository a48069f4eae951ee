/*
 * Derives one name from the temporary folder and the caption, which serves both the lock file and
 * the doorbell. The copy that gets the exclusive lock is the first and can listen; a later copy
 * rings under the same name.
 */
#include "app/presence/single_instance.h"

#include "lib/appl/appl.h"
#include "platform/base/log.h"
#include "platform/base/os/doorbell.h"

#include <QCryptographicHash>

namespace quendral {

SingleInstance::SingleInstance(QString caption) : m_caption(caption)
{
    // A digest fits in a file name and in a socket's address, whatever the firm is called.
    const QByteArray key = (appl.tempdir + caption.remove(u' ')).toUtf8();
    // Spaces do not count: "A B" and "AB" give the same name.
    m_name = "quendral-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    guarded([this] {
        // When this throws, `m_isFirst` keeps its initial true; only a lock held elsewhere makes
        // it false.
        m_lock = HeldFile::tryHold(appl.tempdir + m_name + ".lock", HeldFile::Mode::Exclusive);
        m_isFirst = m_lock != nullptr;
    });
}

// Defined here, where `Doorbell` is complete, as its `unique_ptr` needs for the deletion.
SingleInstance::~SingleInstance() = default;

void SingleInstance::whenAsked(std::function<void()> comeForward)
{
    guarded([&] { m_doorbell = std::make_unique<Doorbell>(m_name, std::move(comeForward)); });
}

bool SingleInstance::displayinstance() const
{
    if (Doorbell::ring(m_name))
        return true;
    logError("The first copy does not answer");
    return false;
}

} // namespace quendral
