#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quendral {

/// A local socket under a name, which any process of this machine can ring. It carries nothing and leaves no file.
/// Qt's own would bring its network library into every start.
class Doorbell {
public:
    /// Calls `rung` from the event loop. Raises Error when the name is taken.
    Doorbell(const QString& name, std::function<void()> rung);
    ~Doorbell();

    /// Never waits; false when nobody listens.
    static bool ring(const QString& name);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quendral
