#pragma once

#include <QString>

namespace quendral {

/// The value that this workstation stored under a code, such as "ATC"; empty when there is none.
QString MachineRegisterKey(const QString& code);

/// Stores a value for this workstation. An empty value changes nothing.
void MachineRegisterKey(const QString& code, const QString& value);

/// Whether the per-user register is in use.
extern bool SYS_Register;

/// The value stored for a key and a user; empty when there is none or the register is not in use.
QString RegRead(const QString& key, const QString& user);

/// Stores a value for a key and a user, unless the register is not in use.
void RegSet(const QString& key, const QString& user, const QString& value);

} // namespace quendral
