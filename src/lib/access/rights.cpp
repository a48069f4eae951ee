#include "lib/access/rights.h"

#include "platform/db/data.h"
#include "schema/proper.h"
#include "schema/usergrp.h"

namespace quendral {

std::optional<FormRights> rightsOf(const QString& formPath, const QString& group)
{
    if (const auto row = find(Proper::propuser, QString(), formPath, group))
        return FormRights{row->prop_open, row->prop_edit, row->prop_del, row->prop_add};
    if (const auto defaults = find(Usergrp::code, group))
        return FormRights{defaults->ug_defopen, defaults->ug_defedit, defaults->ug_defdel, defaults->ug_defadd};
    return std::nullopt;
}

std::vector<std::string> rightsReadsAhead()
{
    return {keyReadStatement(Proper::propuser), keyReadStatement(Usergrp::code)};
}

void storeRights(const QString& formPath, const QString& group, const FormRights& rights)
{
    Proper row = find(Proper::propuser, QString(), formPath, group).value_or(Proper());
    row.prop_name = formPath;
    row.prop_code = group;
    row.prop_open = rights.open;
    row.prop_edit = rights.edit;
    row.prop_del = rights.remove;
    row.prop_add = rights.add;
    save(row);
}

} // namespace quendral
