#pragma once

#include "ui/form/tmqform.h"

namespace quendral {

/// The base of the windows that stay open beside a device. They stack down the left edge, in further columns
/// when that is full, or open minimised.
class DeviceWindow : public tmqform {
public:
    using tmqform::tmqform;

protected:
    /// Takes the next free place on the stack (`appl.horpos`). Call it from `initvar`.
    void joinStack();
    /// Works before the window is on screen, too.
    void minimise();
    /// Takes the height that it needs now that a part has been folded in or out.
    void fitToContents();

    void presented() override;

private:
    std::optional<QPoint> m_place;
    bool m_opensMinimised = false;
    bool m_placed = false;
};

} // namespace quendral
