#pragma once

#include "platform/base/os/held_file.h"

#include <functional>

namespace quendral {

class Doorbell;

/// Keeps a second copy with the same caption off this desktop: the first holds a lock, and listens on a local socket.
class SingleInstance {
public:
    explicit SingleInstance(QString caption);
    ~SingleInstance();

    /// Also true when the lock cannot be made at all: that must not keep the site from weighing.
    bool isFirst() const { return m_isFirst; }
    /// For the first copy: what to do when another was started.
    void whenAsked(std::function<void()> comeForward);
    /// For a later copy: asks the first to come forward; false when it does not answer.
    bool displayinstance() const;
    const QString& caption() const { return m_caption; }

private:
    QString m_caption;
    QString m_name;
    bool m_isFirst = true;
    std::unique_ptr<HeldFile> m_lock;
    std::unique_ptr<Doorbell> m_doorbell;
};

} // namespace quendral
