#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Lets the user give any property of a control or form another value, which is stored for all users.
class tmqprop final : public SmallDialog {
public:
    tmqprop(QString objectPath, const std::vector<StoredProperty>& properties);

private:
    struct Entry {
        QString name;
        Value original;
        Value edited;
    };

    Layout layout() override;
    bool initvar() override;
    Entry& current() { return m_entries.at(m_position - 1); }
    Binding valueOfType(ValueType type);
    void storeChanges();

    QString m_objectPath;
    std::vector<Entry> m_entries;
    int m_position = 1;
};

/// Opens a menu of the user properties (those that begin with "_"), if there are any. Choosing one stores its
/// opposite and calls `reload`.
void offerUserProperties(tmqform& form, const QString& objectPath, const std::vector<StoredProperty>& properties,
                         const Action& reload);

} // namespace quendral
