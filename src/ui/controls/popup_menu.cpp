/*
 * Builds a pop-up menu from a list of items and opens it without waiting for a choice. addItems
 * turns the list into menu lines and calls itself for submenus. The chosen line hands its action
 * to the form later, after popupMenu has returned.
 */
#include "ui/controls/popup_menu.h"

#include "lib/translation/translation.h"
#include "ui/form/tmqform.h"

#include <QMenu>

namespace quendral {
namespace {

void addItems(QMenu& menu, tmqform& form, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        // Conditions are asked once, while the menu is built; an item without one is offered.
        if (item.offeredWhen && !item.offeredWhen())
            continue;
        if (item.caption.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        const QString text = item.verbatim                  ? item.caption
                             : item.caption.startsWith('$') ? KiesTaal(item.caption.mid(1))
                                                            : translated(item.caption);
        if (!item.action) {
            addItems(*menu.addMenu(text), form, item.items);
            continue;
        }
        // The action is copied, since the list of items may be gone by the time a line is chosen.
        // The form may have closed meanwhile, hence the check.
        QAction* line = menu.addAction(text, &menu, [&form, action = item.action] {
            if (form.isOpen())
                form.perform(action);
        });
        line->setCheckable(item.ticked.has_value());
        line->setChecked(item.ticked.value_or(false));
    }
}

} // namespace

void popupMenu(tmqform& form, const std::vector<MenuItem>& items, const QPoint& at)
{
    // The menu lives on until the next one: the action that is chosen may run dialogs after it has closed.
    const QString menuName = "popupMenu";
    // Deleted later and not at once, because this call may come from an action of that earlier
    // menu.
    for (QMenu* earlier : form.window()->findChildren<QMenu*>(menuName, Qt::FindDirectChildrenOnly))
        earlier->deleteLater();
    auto* menu = new QMenu(form.window());
    menu->setObjectName(menuName);
    addItems(*menu, form, items);
    menu->popup(at);
}

} // namespace quendral
