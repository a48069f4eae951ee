/*
 * Moves settings between memory and the rows of F_SysVar, each found by the setting's name in
 * capitals, a user and a workstation. One tracker, shared by all the methods, knows what each
 * setting held when it was last read or written. As save() writes only what differs from it, a
 * path that reads or writes a setting must tell the tracker too.
 */
#include "lib/settings/sysvar.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/interests.h"
#include "lib/settings/setting.h"
#include "lib/settings/stored_settings.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_sysvar.h"

namespace quendral {
namespace {

ChangeTracker sysvar_copy;

/// Whose row a setting is kept in.
struct Owner {
    QString user;
    QString machine;

    bool operator==(const Owner&) const = default;
};

Owner thisUserAndMachine()
{
    // The user is cut to the width of its column, so that it can equal what a row holds; blanks
    // are trimmed after the cut, which may itself leave one at the end.
    return {trimRight(appl.user.left(fieldOf(&F_sysvar::sv_user).width)), trimRight(appl.machine)};
}

/// Nothing for a per-user setting while there is no user.
std::optional<Owner> ownerOf(const Setting& setting)
{
    // Without user properties every setting belongs to the row of all, whatever its scope. With
    // them, user "JAN" on "PC1" gives {"JAN", ""} for a user's setting and {"", "PC1"} for a
    // workstation's.
    if (!appl.userproperties || setting.scope == SettingScope::Global)
        return Owner{};
    const Owner own = thisUserAndMachine();
    if (setting.scope == SettingScope::Machine)
        return Owner{.machine = own.machine};
    return own.user.isEmpty() ? std::nullopt : std::optional(Owner{.user = own.user});
}

const Field& columnOf(const Setting& setting)
{
    switch (setting.type) {
    case ValueType::Number: return fieldOf(&F_sysvar::sv_valuen);
    case ValueType::Logical: return fieldOf(&F_sysvar::sv_valuel);
    case ValueType::Date: return fieldOf(&F_sysvar::sv_valued);
    default: return fieldOf(&F_sysvar::sv_valuec);
    }
}

void read(const Setting& setting, const F_sysvar& row)
{
    if (setting.secret)
        setting.set(dossierSecrets().reveal(trimRight(row.sv_valuec)));
    else
        setting.set(setting.type == ValueType::Text ? trimRight(row.sv_valuec) : row.get(columnOf(setting)));
}

void write(const Setting& setting, const Owner& owner)
{
    const QString code = setting.name.toUpper();
    F_sysvar row = find(F_sysvar::code, code, owner.user, owner.machine).value_or(F_sysvar());
    row.sv_code = code;
    row.sv_user = owner.user;
    row.sv_machine = owner.machine;
    row.set(columnOf(setting), setting.secret ? dossierSecrets().protect(setting.get().text()) : setting.get());
    save(row);
}

void rename(CodeList& list, const QStringList& texts)
{
    // Stops at the end of the shorter list, so entries without a new text keep their own.
    for (qsizetype row = 0; row < std::min(list.size(), texts.size()); ++row)
        list[row].text = texts[row];
}

} // namespace

void tmqSysVarDos::load()
{
    const Owner own = thisUserAndMachine();
    for (const F_sysvar& row : storedSettingsOf(own.user, own.machine)) {
        // The owner must be the one that the setting has now: with user properties off, a row once
        // stored for a single user is passed over.
        const Setting* setting = findSetting(row.sv_code);
        // One value that cannot be read, such as a password whose key is lost, must not keep the site from weighing.
        if (setting && !isMsVariable(*setting) && ownerOf(*setting) == Owner{row.sv_user, row.sv_machine})
            guarded([&] { read(*setting, row); });
    }
    // Also covers settings that had no row or could not be read, so that save() leaves them alone
    // until they change.
    for (const Setting& setting : sysvarSettings())
        if (ownerOf(setting))
            sysvar_copy.remember(setting);
    loadInterests();
}

void tmqSysVarDos::save()
{
    transaction([] {
        serialize("f_sysvar");
        for (const Setting& setting : sysvarSettings()) {
            const auto owner = ownerOf(setting);
            if (!owner || !sysvar_copy.isChanged(setting))
                continue;
            write(setting, *owner);
            // Waits for the commit: after a rollback the setting still counts as changed, and the
            // next save() writes it again.
            afterCommit([&setting] { sysvar_copy.remember(setting); });
        }
    });
    saveInterests();
}

void tmqSysVarDos::reload(const Setting& setting)
{
    const auto owner = ownerOf(setting);
    if (!owner)
        return;
    // A stored value replaces one that was changed here but not yet saved.
    if (const auto row = find(F_sysvar::code, setting.name.toUpper(), owner->user, owner->machine))
        read(setting, *row);
    sysvar_copy.remember(setting);
}

void tmqSysVarDos::store(const Setting& setting)
{
    const auto owner = ownerOf(setting);
    if (!owner)
        return;
    transaction([&] {
        serialize("f_sysvar");
        // Written without asking the tracker, so even a setting that holds its default gets a row.
        write(setting, *owner);
    });
    sysvar_copy.remember(setting);
}

void tmqSysVarDos::startup()
{
    if (appl.taal != "F")
        return;
    // Texts go by position, so their order must follow that of the entries in the code list.
    rename(lists::tklstatus, {"Actif", "Prospect", "hors d'usage"});
    rename(lists::tlvstatus, {"Actif", "hors d'usage"});
}

void tmqSysVarDos::reset()
{
    applyDefaults(sysvarSettings());
    // An empty tracker takes each setting to hold its default, which it now does, so a save()
    // right after this writes nothing.
    sysvar_copy = {};
}

} // namespace quendral
