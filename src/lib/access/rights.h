#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// What a user group may do with a form.
struct FormRights {
    bool open = false;
    bool edit = false;
    bool remove = false;
    bool add = false;
};

/// The group's rights row for the form, else the group's defaults; nothing when the group is unknown too.
std::optional<FormRights> rightsOf(const QString& formPath, const QString& group);

/// Gives the group rights of its own in the form.
void storeRights(const QString& formPath, const QString& group, const FormRights& rights);

} // namespace quendral
