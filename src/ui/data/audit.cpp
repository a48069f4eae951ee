#include "ui/data/audit.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "platform/db/record.h"

namespace quendral {

std::array<const Field*, 2> stamp(Record& record, Audit event)
{
    const auto fill = [&](const QString& name, const Value& value) -> const Field* {
        const Field* field = record.table().findField(name);
        if (!field || field->valueType() != value.type())
            return nullptr;
        record.set(*field, value);
        return field;
    };
    // Each line that a save writes is stamped.
    static const QString names[][2] = {{QStringLiteral("created"), QStringLiteral("created_user")},
                                       {QStringLiteral("updated"), QStringLiteral("updated_user")},
                                       {QStringLiteral("deleted"), QStringLiteral("deleted_user")}};
    const auto& [moment, user] = names[event == Audit::Created ? 0 : event == Audit::Updated ? 1 : 2];
    return {fill(moment, now()), fill(user, appl.user)};
}

} // namespace quendral
