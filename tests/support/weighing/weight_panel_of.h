#pragma once

#include "weighing/screen/weight_panel.h"

#include <QWidget>

namespace quendral {

/// The weights that a weighing screen's window shows, or null.
inline const WeightPanel* weightPanelOf(const QWidget& window)
{
    // It declares no meta-object of its own, so a search by its class would find any frame.
    for (const QFrame* frame : window.findChildren<QFrame*>()) {
        if (const auto* panel = dynamic_cast<const WeightPanel*>(frame))
            return panel;
    }
    return nullptr;
}

} // namespace quendral
