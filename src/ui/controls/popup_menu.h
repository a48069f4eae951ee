#pragma once

#include "ui/form/hooks.h"

#include <optional>
#include <vector>

class QPoint;

namespace quendral {

class tmqform;

/// A line of a pop-up menu; without a caption, a separator.
struct MenuItem {
    /// Dutch text or "$code".
    QString caption;
    Action action = {};
    Predicate offeredWhen = {};
    /// The lines of its submenu.
    std::vector<MenuItem> items = {};
    std::optional<bool> ticked = {};
    /// The caption is data, and is not translated.
    bool verbatim = false;
};

/// Opens a menu at a place on the screen and returns at once; the form performs the item chosen.
void popupMenu(tmqform& form, const std::vector<MenuItem>& items, const QPoint& at);

} // namespace quendral
