/*
 * Edits the properties of one object as name and value pairs, and offers its user properties as a
 * menu. The constructor takes the values from the given bindings, lays the stored rows over them
 * and keeps each value twice, as original and as edited. The inputs change only the edited copy of
 * the selected entry; OK then writes the entries whose copies differ. The menu has no such copies:
 * a choice is written at once.
 */
#include "ui/dialogs/property_editor.h"

#include "platform/db/transaction.h"
#include "ui/adaptation/stored_properties.h"

#include <QCursor>

namespace quendral {

tmqprop::tmqprop(QString objectPath, const std::vector<StoredProperty>& properties)
    : SmallDialog("properties", "Properties", {.modal = true, .LoadProperties = false, .preferredSize = {480, 380}}),
      m_objectPath(std::move(objectPath))
{
    for (const StoredProperty& property : properties)
        m_entries.push_back({property.name, property.value.get(), property.value.get()});
    // What is stored counts, also while stored properties are not in use.
    std::vector<StoredProperty> entries;
    // These bindings refer to the originals inside m_entries, and apply writes through them. The
    // vector must therefore be complete before this loop, and may not grow or be sorted until
    // apply is done.
    for (Entry& entry : m_entries)
        entries.push_back({entry.name, entry.original});
    StoredRows(m_objectPath).apply(m_objectPath, entries);
    for (Entry& entry : m_entries)
        entry.edited = entry.original;
    std::ranges::sort(m_entries, {}, &Entry::name);
}

Layout tmqprop::layout()
{
    const auto names = [this] {
        QStringList all;
        for (const Entry& entry : m_entries)
            all << entry.name;
        return all;
    };
    const auto is = [this](ValueType type) { return [this, type] { return current().edited.type() == type; }; };
    const auto reset = [this] {
        resetProperties(m_objectPath);
        accept();
    };
    return Column{
        listBox("", m_position, names).named("properties"),
        field("Instelling", valueOfType(ValueType::Text)).named("chrval").stretch().visibleWhen(is(ValueType::Text)),
        field("Instelling", valueOfType(ValueType::Number)).named("numval").visibleWhen(is(ValueType::Number)),
        check("True / False", valueOfType(ValueType::Logical)).named("logval").visibleWhen(is(ValueType::Logical)),
        Buttons{button("Reset", reset), okCancel([this] { storeChanges(); })}};
}

bool tmqprop::initvar()
{
    setTitle(oldcaption() + " <" + m_objectPath + '>');
    return true;
}

/// The selected property's value, for the one of the three inputs that suits its type.
Binding tmqprop::valueOfType(ValueType type)
{
    // The three inputs exist side by side over the same entry. With a logical property selected,
    // the text input reads a blank text instead of a value of the wrong type. The setter does not
    // check the type, so it counts on visibleWhen to hide the other two inputs.
    return Binding([this, type] { return current().edited.type() == type ? current().edited : Value::blank(type); },
                   [this](const Value& value) { current().edited = value; });
}

void tmqprop::storeChanges()
{
    transaction([this] {
        for (const Entry& entry : m_entries) {
            // A value changed from 10 to 12 and back to 10 equals its original, and is not
            // written.
            if (entry.edited != entry.original)
                WriteProp(m_objectPath, entry.name, entry.edited);
        }
    });
}

void offerUserProperties(tmqform& form, const QString& objectPath, const std::vector<StoredProperty>& properties,
                         const Action& reload)
{
    StoredRows(objectPath).apply(objectPath, properties);
    std::vector<MenuItem> items;
    for (const StoredProperty& property : properties) {
        if (!property.name.startsWith('_'))
            continue;
        const bool marked = property.value.get().logical();
        // Captured by copy, because the loop variable and the parameters may be gone when the item
        // is chosen. The new value is the opposite of what the menu showed, not of a fresh read.
        const auto toggle = [=] {
            WriteProp(objectPath, property.name, !marked);
            reload();
        };
        items.push_back({.caption = property.name.mid(1), .action = toggle, .ticked = marked});
    }
    if (!items.empty())
        popupMenu(form, items, QCursor::pos());
}

} // namespace quendral
