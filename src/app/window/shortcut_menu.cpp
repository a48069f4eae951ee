/*
 * Builds the desk's popup of short cuts by matching each owner's list with the catalogue rows that
 * hold label and action, and runs the action that is chosen.
 */
#include "app/window/shortcut_menu.h"

#include "app/form_names.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/menu.h"
#include "ui/form/commands.h"
#include "ui/style/access_keys.h"
#include "ui/style/style.h"

#include <QMenu>

namespace quendral {

std::vector<Menu> shortCutsOf(const QString& owner)
{
    std::multimap<int, Menu> ordered;
    for (const Menu& entry : Cursor(Menu::menucode).range(owner)) {
        // An entry whose code the catalogue lacks is left out. Entries with equal order numbers
        // keep the order in which they were read.
        if (const auto command = find(Menu::menucode, catalogueOwner, entry.mn_code))
            ordered.emplace(entry.mn_order, *command);
    }
    std::vector<Menu> commands;
    for (const auto& [order, command] : ordered)
        commands.push_back(command);
    return commands;
}

void showshortcutmenu(QWidget& desk, const QPoint& at, const QString& lastKey)
{
    if (lastKey == " ")
        return openForm(forms::menudefine);
    if (sameName(lastKey, "A"))
        return openForm(forms::menudefine, {sharedOwner});

    // Owned here at first, so that the return for an empty menu deletes it. popup() does not wait
    // for a choice, so from there closing the menu deletes it.
    auto menu = std::make_unique<QMenu>(&desk);
    for (const QString& owner : {QString(sharedOwner), appl.user}) {
        for (const Menu& command : shortCutsOf(owner))
            menu->addAction(withoutAccessKey(translated(command.mn_label.trimmed())),
                            [action = command.mn_action] { reportingErrors([&] { runAction(action); }); });
    }
    if (menu->isEmpty())
        return;
    giveAccessKeys(menu->actions());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(at);
}

} // namespace quendral
