#pragma once

#include "devices/forms/device_window.h"
#include "devices/lines/batch_terminal.h"

namespace quendral {

/// The window of a batch terminal. A site's subclass says what a record means.
class tmqcom : public DeviceWindow {
public:
    tmqcom() : DeviceWindow("Communicatie") {}

protected:
    /// The terminal has confirmed a record with this code.
    virtual void Action(const QString& /*batch*/) {}

    Layout layout() override;
    bool initvar() override;
    void unload() override { m_terminal.stop(); }

    BatchTerminal m_terminal;
};

} // namespace quendral
