#pragma once

#include "sim/devices/device.h"

#include <QStringList>

namespace quendral::sim {

/// A receipt printer that knows the ESC/POS codes of the shipped driver.
class ReceiptPrinter final : public Device {
public:
    using Device::Device;

    /// The tickets that were cut off, as plain text.
    QStringList tickets;

private:
    void receive(const QByteArray& bytes) override;

    QString m_paper;
};

} // namespace quendral::sim
