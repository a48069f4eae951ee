#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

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

/// The reads of rightsOf(), for the worker that opens the dossier to prepare.
std::vector<std::string> rightsReadsAhead();

/// Gives the group rights of its own in the form.
void storeRights(const QString& formPath, const QString& group, const FormRights& rights);

/// While it lives, rightsOf() reads each form's and group's rights once on this thread: for windows that open together
/// with no turn of the event loop between them, such as the device windows, which all read the group's defaults.
/// Storing rights forgets what was read.
class RightsReadOnce {
public:
    RightsReadOnce();
    ~RightsReadOnce();
    RightsReadOnce(const RightsReadOnce&) = delete;
    RightsReadOnce& operator=(const RightsReadOnce&) = delete;
};

} // namespace quendral
