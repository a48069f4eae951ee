#pragma once

#include "platform/io/ports/byte_port.h"

class QSocketNotifier;

namespace quendral {

/// The far end of a serial line that exists only in the system: whoever opens device() talks to this port.
/// Closing it is pulling the plug.
class PseudoTerminal final : public BytePort {
public:
    PseudoTerminal();
    ~PseudoTerminal() override;

    /// For instance "/dev/pts/4"; it may be another after each open().
    QString device() const { return m_device; }

    void open() override;
    void close() override;
    bool isOpen() const override { return m_master >= 0; }
    /// As on a wire, bytes that nobody reads are lost in the end.
    void write(const QByteArray& bytes) override;

private:
    void read();

    int m_master = -1;
    /// Held open so that the line stays up while no program has the device open.
    int m_slave = -1;
    QString m_device;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quendral
