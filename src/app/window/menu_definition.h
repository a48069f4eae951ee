#pragma once

#include "platform/expr/expression.h"

#include <QStringList>

#include <functional>
#include <vector>

// The menu is data; docs/development/program.md describes its files.

namespace quendral {

/// A line of the menu, or a group or submenu with the lines under it.
struct MenuEntry {
    int order = 0;
    QString caption = {}; ///< in Dutch
    QString action = {};  ///< see runAction(); empty for a group or a submenu
    QString icon = {};
    QString key = {};
    bool onToolBar = false;
    Expression condition = {}; ///< it is offered only while this holds
    std::vector<MenuEntry> entries = {};
};

/// The groups of the menu bar, with what the files have added to them.
class MenuDefinition {
public:
    /// With the entries of all modules, from data/menus.
    static MenuDefinition shipped();
    /// Starts reading what shipped() returns on a worker, since the start has to wait for the dossier. The files and
    /// their conditions need nothing but the functions that the modules have registered.
    static void readShippedAhead();
    /// The icons of the entries for the toolbar, from what readShippedAhead() reads; none without it. What it returns
    /// waits for the reading, on whichever thread calls it.
    static std::function<QStringList()> toolBarIconsAhead();

    MenuDefinition();
    /// Adds the entries of a file, or none: raises FileError with the line at fault.
    void add(const QString& path);

    /// Each in the order of its entries' numbers.
    const std::vector<MenuEntry>& groups() const { return m_groups; }

private:
    std::vector<MenuEntry> m_groups;
};

} // namespace quendral
