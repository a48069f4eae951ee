#pragma once

#include "ui/form/dock.h"
#include "ui/form/tmqform.h"

namespace quendral {

/// The base of the windows that stay open beside a device. They stack down the main window's dock, in further
/// columns when that is full and the screen has room for them beside the forms, or open minimised.
class DeviceWindow : public tmqform {
public:
    /// `inDock`: it lies in the main window's dock, which the forms do not cover.
    explicit DeviceWindow(QString caption = "Form", bool inDock = true) : tmqform(std::move(caption))
    {
        if (inDock)
            keepInDock(*this);
    }

protected:
    /// Takes the next free place on the stack (`appl.horpos`) as it is shown, measured as it shows its first values.
    /// Call it from `initvar`.
    void joinStack();
    /// The same at once, for a window that opens others on the stack before it is shown.
    void joinStackNow();
    /// It lies in the main window's dock, without a title bar, and so shows its name itself.
    bool isInDock() const { return isKeptInDock(*this) && hasDock(); }
    /// Works before the window is on screen, too.
    void minimise();
    /// Takes the height that it needs now that a part has been folded in or out.
    void fitToContents();

    void presented() override;

private:
    /// Sets it up for the stack; the gap below it.
    int prepareForStack();
    /// The next free place on the stack, for its height now, which it takes.
    QPoint takeStackPlace(int gap);

    bool m_placed = false;
};

} // namespace quendral
