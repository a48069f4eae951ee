#include "ui/data/audit.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "platform/db/record.h"

namespace quendral {

void stamp(Record& record, Audit event)
{
    const auto fill = [&](const QString& name, const Value& value) {
        if (const Field* field = record.table().findField(name); field && field->valueType() == value.type())
            record.set(*field, value);
    };
    const QString name = event == Audit::Created ? "created" : event == Audit::Updated ? "updated" : "deleted";
    fill(name, now());
    fill(name + "_user", appl.user);
}

} // namespace quendral
