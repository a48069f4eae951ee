#include "lib/settings/stored_settings.h"

#include "platform/base/text.h"
#include "platform/db/data.h"

namespace quendral {

const OpeningRead& storedSettingsReadAhead()
{
    static const OpeningRead read = allRowsReadAhead(*F_sysvar::user, {&F_sysvar::sv_user, &F_sysvar::sv_machine});
    return read;
}

std::vector<F_sysvar> storedSettingsOf(const QString& givenUser, const QString& givenMachine)
{
    // As a condition takes a text.
    const QString user = trimRight(givenUser), machine = trimRight(givenMachine);
    // The read below compares the names in SQL, byte for byte. A text that another program stored in other bytes than
    // UTF-8 reads as one with the replacement character, and so equals no name that lacks it.
    const auto isPlain = [](const QString& name) {
        return name.isValidUtf16() && !name.contains(QChar::ReplacementCharacter);
    };
    const auto isOwn = [](const QString& name, const QString& owner) { return name.isEmpty() || name == owner; };
    std::vector<F_sysvar> rows;
    F_sysvar row;
    if (isPlain(user) && isPlain(machine) && takeReadAhead(storedSettingsReadAhead(), row, [&] {
            if (isOwn(row.sv_user, user) && isOwn(row.sv_machine, machine))
                rows.push_back(row);
        }))
        return rows;
    const Condition mine = col(&F_sysvar::sv_user).in({"", user}) && col(&F_sysvar::sv_machine).in({"", machine});
    // Along the index of the condition's first column, which spares counting the rows of the others, in few pages.
    return Cursor(F_sysvar::user).where(mine).all();
}

} // namespace quendral
