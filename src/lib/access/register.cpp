#include "lib/access/register.h"

#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_usset.h"
#include "schema/register.h"

namespace quendral {
namespace {

/// The row of this workstation and code, or a new one for them.
F_usset machineRow(const QString& code)
{
    F_usset row;
    row.uss_user = appl.machine.left(fieldOf(&F_usset::uss_user).width);
    row.uss_code = UT(code).left(fieldOf(&F_usset::uss_code).width);
    return find(F_usset::code, row.uss_user, row.uss_code).value_or(row);
}

/// The row of this key and user, or a new one for them.
Register registerRow(const QString& key, const QString& user)
{
    Register row;
    row.rg_key = key.left(fieldOf(&Register::rg_key).width);
    row.rg_user = user.left(fieldOf(&Register::rg_user).width);
    return find(Register::code, row.rg_key, row.rg_user).value_or(row);
}

} // namespace

bool SYS_Register = true;

QString MachineRegisterKey(const QString& code)
{
    return trimSpaces(machineRow(code).uss_set1);
}

void MachineRegisterKey(const QString& code, const QString& value)
{
    if (isBlank(value))
        return;
    F_usset row = machineRow(code);
    row.uss_set1 = value;
    save(row);
}

QString RegRead(const QString& key, const QString& user)
{
    return SYS_Register ? trimSpaces(registerRow(key, user).rg_value) : QString();
}

void RegSet(const QString& key, const QString& user, const QString& value)
{
    if (!SYS_Register)
        return;
    Register row = registerRow(key, user);
    row.rg_value = value;
    save(row);
}

} // namespace quendral
