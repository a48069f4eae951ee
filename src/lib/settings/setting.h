#pragma once

#include "platform/base/value.h"

#include <QHash>

#include <span>

namespace quendral {

/// For whom a setting of `sysvar` is stored.
enum class SettingScope { Global, User, Machine };

/// The declaration of one setting of `sysvar` or one `ms_` variable, and the way to its value.
struct Setting {
    using Storage = std::variant<bool*, int*, Decimal*, QString*, Date*>;

    QString name; ///< in lower case, with its number if it has one: "adtype2"
    ValueType type = ValueType::Null;
    Value defaultValue;
    SettingScope scope = SettingScope::Global;
    QString mask;        ///< for input: "999.99" or "!!!"; empty when there is none
    int width = 0;       ///< 0 for a text of any length; a number's counts the point and the decimals
    int decimals = 0;    ///< for input; a value is stored as it is
    bool upper = false;  ///< typed in capitals
    bool secret = false; ///< stored protected, shown masked, and unknown to expressions
    bool hashed = false; ///< holds the hash of a pass code, and is unknown to expressions
    Storage storage;

    Value get() const;
    /// Raises TypeError for a value of another type.
    void set(const Value& value) const;
};

/// All settings of `sysvar`, and all `ms_` variables.
std::span<const Setting> sysvarSettings();
std::span<const Setting> msSettings();

inline bool isMsVariable(const Setting& setting)
{
    return setting.name.startsWith(u"ms_");
}

/// The setting or `ms_` variable of that name, in any letter case; null when there is none.
const Setting* findSetting(const QString& name);

/// The declaration of a member of `sysvar` or an `ms_` variable: `settingAt(&sysvar.timeout)`. Null for anything else.
const Setting* settingAt(const void* address);

/// Describes the settings, which a start does on a worker, as it needs them only once the dossier is open. Whoever asks
/// for a setting meanwhile waits for them.
void describeSettings();

/// Gives each of the settings its default.
void applyDefaults(std::span<const Setting> settings);

/// Knows what settings held when they were last read or written; before that, their defaults.
class ChangeTracker {
public:
    void remember(const Setting& setting)
    {
        // One that holds its default needs no entry: a start remembers hundreds of them.
        if (Value value = setting.get(); value == setting.defaultValue)
            m_known.remove(&setting);
        else
            m_known.insert(&setting, std::move(value));
    }
    bool isChanged(const Setting& setting) const
    {
        return setting.get() != m_known.value(&setting, setting.defaultValue);
    }

private:
    QHash<const Setting*, Value> m_known;
};

} // namespace quendral
