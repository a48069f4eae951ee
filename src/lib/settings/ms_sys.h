#pragma once

#include "lib/settings/series.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace quendral {

struct Setting;
class Value;

// The settings variables: `ms_munt`, or by number `ms_btwN[code]`. A change holds at once.
#define SETTING(Type, name, ...) extern Type name;
#define SERIES(Type, name, count, ...) extern Series<Type, count> name;
#include "schema/settings/ms_sys.def"
#undef SETTING
#undef SERIES

/// Gives the variables their defaults, then the values in the dossier's file MS_SYS.MEM; builds the code lists that
/// depend on settings, and sets the language. A damaged file is reported and left as it is.
void DefPublic();

/// Starts reading the MS_SYS.MEM of a dossier's folder on a worker, for the first DefPublic() that reads that file, as
/// long as it has not changed since. Only a gain: whatever the worker cannot read, DefPublic() reads again.
void readMsSysAhead(const QString& folder);

/// The language that a file MS_SYS.MEM gives, without reading the rest; empty when it gives none or cannot be read.
QString storedLanguage(const QString& file);

/// "Read the system", once after log-in and sysvar.load(): DefPublic(), then the device tables.
void LeesSysteem();

/// Merges the variables that changed here into MS_SYS.MEM. Raises FileError rather than overwrite a damaged file.
void saveMsSys();

/// Gives a setting of either kind a value, and saves it where that kind is kept.
void saveSetting(const Setting& setting, const Value& value);

} // namespace quendral
