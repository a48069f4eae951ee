#pragma once

#include "lib/settings/series.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace quendral {

struct Setting;

/// The system settings, declared in src/schema/settings and stored in the table F_SysVar: `sysvar.weeg_versie`, or by
/// number `sysvar.adtypeN[indicator]`. A change holds at once and is stored by the next save().
struct tmqSysVarDos {
#define SETTING(Type, name, ...) Type name{};
#define SERIES(Type, name, count, ...) Series<Type, count> name;
#include "schema/settings/sysvar.def"
#undef SETTING
#undef SERIES

    /// Reads the settings of all, of this user and of this workstation, and the customer interests. A setting that
    /// was never stored keeps its value.
    void load();
    /// Writes what changed since it was last read or written, and nothing else.
    void save();
    /// Reads one setting afresh, as another workstation may have stored it since load().
    void reload(const Setting& setting);
    /// Writes one setting at once.
    void store(const Setting& setting);
    /// Puts the customer and supplier statuses in the user's language; the main loop calls it once.
    void startup();
    /// Back to the defaults, as before the first load(): for a change of dossier.
    void reset();
};

extern tmqSysVarDos sysvar;

} // namespace quendral
