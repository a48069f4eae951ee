#include "lib/access/rights.h"

#include "platform/db/data.h"
#include "schema/proper.h"
#include "schema/usergrp.h"

#include <map>
#include <memory>
#include <thread>
#include <utility>

namespace quendral {
namespace {

/// What rightsOf() read while a RightsReadOnce lives, by form and group, and the groups' defaults.
struct ReadOnce {
    std::thread::id thread = std::this_thread::get_id();
    std::map<std::pair<QString, QString>, std::optional<FormRights>> ofForm;
    std::map<QString, std::optional<FormRights>> defaults;
};

std::unique_ptr<ReadOnce> readOnce;
int readingOnce = 0;

ReadOnce* readOnceHere()
{
    return readOnce && readOnce->thread == std::this_thread::get_id() ? readOnce.get() : nullptr;
}

std::optional<FormRights> defaultsOf(const QString& group)
{
    if (const auto defaults = find(Usergrp::code, group))
        return FormRights{defaults->ug_defopen, defaults->ug_defedit, defaults->ug_defdel, defaults->ug_defadd};
    return std::nullopt;
}

std::optional<FormRights> readRights(const QString& formPath, const QString& group, ReadOnce* once)
{
    if (const auto row = find(Proper::propuser, QString(), formPath, group))
        return FormRights{row->prop_open, row->prop_edit, row->prop_del, row->prop_add};
    if (!once)
        return defaultsOf(group);
    const auto known = once->defaults.find(group);
    return known != once->defaults.end() ? known->second
                                         : once->defaults.emplace(group, defaultsOf(group)).first->second;
}

} // namespace

std::optional<FormRights> rightsOf(const QString& formPath, const QString& group)
{
    ReadOnce* const once = readOnceHere();
    if (!once)
        return readRights(formPath, group, nullptr);
    const auto key = std::pair(formPath, group);
    if (const auto known = once->ofForm.find(key); known != once->ofForm.end())
        return known->second;
    return once->ofForm.emplace(key, readRights(formPath, group, once)).first->second;
}

RightsReadOnce::RightsReadOnce()
{
    if (readingOnce++ == 0)
        readOnce = std::make_unique<ReadOnce>();
}

RightsReadOnce::~RightsReadOnce()
{
    if (--readingOnce == 0)
        readOnce.reset();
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
    if (readOnce) {
        readOnce->ofForm.clear();
        readOnce->defaults.clear();
    }
}

} // namespace quendral
